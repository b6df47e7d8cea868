// The module's one state record. Every entry into the module reads and writes
// its fields by name; it is zero-initialised static data with the named
// initial values below, never reset and never allocated.
#pragma once

#include <cstdint>

#include "sdk/gauges.h"
#include "sdk/gps_callbacks.h"

enum GpsPage : std::int32_t {
  kPageAirport = 0,
  kPageDetails = 1,
  kPageNavaids = 2,
  kPageRunways = 3,
  kPageSaved = 4,
};

// The update cycle's six phases, one per update in this order and round again
// from the first: the GPS module's facility data and nearest searches are
// refreshed a piece at a time, so no update does them all.
enum CyclePhase : std::int32_t {
  kPhaseRestAfterReaim = 0,        // nothing
  kPhaseReadListCounts = 1,        // frequency and runway index and count, pages 2 and 3
  kPhaseFollowIcaoSearch = 2,      // facilityIcao takes the ICAO search's result
  kPhaseRefreshFacility = 3,       // ident and position of the facility, when it is valid
  kPhaseRestBeforeReaim = 4,       // nothing
  kPhaseReaimNearestSearches = 5,  // the nearest searches of pages 2 and 3 centred on it
};
constexpr int kPhaseCount = 6;

constexpr int kTooltipCount = 5;  // LAST, <, >, V, ^
constexpr int kTooltipCapacity = 100;
constexpr int kSavedCount = 15;
constexpr int kGroundSpeedSampleCount = 60;
constexpr int kPathCapacity = 260;
constexpr int kIcaoCapacity = 13;
constexpr int kIdentCapacity = 5;
// Wider than every field a GPS text goes into, so that a text cut to it reads
// there as the whole text would.
constexpr int kGpsTextCapacity = kPathCapacity + 1;

using TooltipSet = char[kTooltipCount][kTooltipCapacity];

// Each field says what it holds, in which unit, and who writes it; any part
// of the module may read any field. "The cycle" is UpdateStep in
// update_cycle.cpp, "phase N" one of its phases; handlers go by their button.
struct GaugeState {
  // Module and window.
  // Instance handle the DLL entry point receives; start-up finds the module's
  // file, and so the settings file, through it.
  void* moduleHandle = nullptr;
  // Panel window that the icon gauge and the close box open and close: the
  // first icon gauge's parameter, 225 when it is empty (icon gauge callback);
  // the close box makes a 0 into 225.
  std::int32_t windowId = 0;
  // 1 once an icon gauge's parameter has set windowId: later ones keep it.
  std::int32_t iconParameterRead = 0;

  // Binding to the GPS module, made by BindGpsModule at start-up.
  IPanelCCallback* panelCallback = nullptr;        // converts property names to ids
  IAircraftCCallback* aircraftCallback = nullptr;  // made gaugeCallback
  // Reads and writes properties; null when either object above is missing, and
  // then every GPS read gives 0.0 or "" and every write is dropped.
  IGaugeCCallback* gaugeCallback = nullptr;
  // Id of the property name last converted; each GPS access converts its name
  // afresh into it.
  std::int32_t propertyId = 0;
#if SKELBOR_GPS_WIDE_TEXT
  // The last text read as UTF-16 (64-bit hosts), in the module's code page;
  // written by GetGpsString, valid until its next call.
  char gpsWideText[kGpsTextCapacity] = "";
#endif

  // Settings file and its start-up values, all written at start-up.
  char modulePath[kPathCapacity] = "";  // the module file, from GetModuleFileNameA
  // modulePath with the extension ".ini"; empty when that does not fit.
  char iniPath[kPathCapacity] = "";
  // Ident the first airport search enters: "DefaultICAO" in "Default".
  char defaultIcao[kIdentCapacity] = "";
  // Maximum distances of the Navaids page's nearest searches, metres: "VORSearch"
  // and "NDBSearch" in "Default", 20000 when missing or outside 1 to 1000000.
  std::int32_t vorSearchRadius = 20000;
  std::int32_t ndbSearchRadius = 20000;

  // Sim variables, each as last looked up: by the cycle unless said otherwise.
  MODULE_VAR simLatitude{.id = 71};               // metres north of the equator
  MODULE_VAR simLongitude{.id = 72};              // 48-bit angle, 2^48 = 360 degrees
  MODULE_VAR simHeading{.id = 81};                // degrees
  MODULE_VAR simGroundSpeed{.id = 832};           // metres per second
  MODULE_VAR simGroundTrack{.id = 834};           // radians
  MODULE_VAR simAutopilotMaster{.id = 103};       // 0 off
  MODULE_VAR simAutopilotHeadingHold{.id = 106};  // 0 off
  MODULE_VAR simTime{.id = 604};                  // seconds; also at pre-initialize
  MODULE_VAR simUnits{.id = 335};                 // 0 English, other metric; at pre-draw
  MODULE_VAR simMagVar{.id = 82};                 // degrees; by GreatCircle, each bearing

  // Page and cycle.
  // Page shown, which also decides what the upper-row buttons do. PAGE, STO,
  // RCL and SetICAO write it.
  GpsPage currentPage = kPageAirport;
  // The phase the last update ran, or the one before the phase a handler asked
  // for: the next update runs the phase after it. Written only through
  // ScheduleNextPhase: the cycle, ACT, RCL, LAST, SetICAO, V and ^ on page 3,
  // and a left click on V or ^ on page 0.
  CyclePhase cyclePhase = kPhaseRestAfterReaim;
  // 1: the runway refresh runs at the next update that finds page 3; the cycle
  // clears it when the refresh runs and sets it on every other update.
  std::int32_t runwayRefreshDue = 0;
  // Simulator seconds since PAGE or one of < > V ^ was last pressed; the entry
  // cursor's mark shows while it is below 120. The cycle adds each update's
  // time; PAGE and the four arrows set it to 0.
  double inputIdleTime = 0.0;

  // ICAO entry and the current facility.
  // ICAO of the current facility in the GPS module's 12-character form: byte 0
  // the type ('A' airport), bytes 7 to 10 the ident. Start-up, SetICAO, phase 2,
  // RCL, LAST and V and ^ on page 0 write it.
  char facilityIcao[kIcaoCapacity] = "";
  // The entry line's four cells: bytes 7 to 10 of facilityIcao, copied by each
  // writer of facilityIcao after its store (LAST only as many as its ident has;
  // "_" before start-up's first search).
  char icaoChar0[2] = "_";
  char icaoChar1[2] = "_";
  char icaoChar2[2] = "_";
  char icaoChar3[2] = "_";
  // Cell the entry cursor is on, 0 to 3: < and > on page 0; start-up and RCL
  // set it to 0.
  std::int32_t icaoCursorPos = 0;
  // 1: phase 2 copies the ICAO search's result into facilityIcao. A left click
  // on V or ^ on page 0 sets it, a right click on ^ clears it.
  std::int32_t icaoFollowSearch = 1;
  // 1: phase 2 copies nothing, whatever icaoFollowSearch says. A left click on V
  // and any right click on V or ^ on page 0 set it, a left click on ^ clears it.
  std::int32_t icaoSearchHold = 0;
  // The four entry cells when all are digits, the name of a user waypoint (the
  // cycle's user-waypoint lookup).
  char typedIdent[kIdentCapacity] = "";
  // Ident of the current valid facility ("FacilityIdent", phase 3), or the
  // digits of a valid user waypoint (the user-waypoint lookup).
  char facilityIdent[kIdentCapacity] = "";
  // Position of the current valid facility, degrees: phase 3 and RCL.
  double facilityLat = 0.0;
  double facilityLon = 0.0;
  // LAST's ident: "LastICAO" in "Default", which ACT writes; read by LAST.
  char lastIcaoBuf[kIdentCapacity] = "";
  // GetICAO's answer: "FacilityICAO" copied, so that a caller gets at most an
  // ICAO's 12 characters (GetICAO).
  char exportedIcao[kIcaoCapacity] = "";

  // User waypoints, all written by the cycle's user-waypoint lookup; the name,
  // position, elevation and variation as the line parser reads them.
  char lastUserWaypointIdent[kIdentCapacity] = "";  // typedIdent last looked up
  char userWaypointLine[kPathCapacity] = "";        // its value in "UserWaypoints"
  // 1: that value parsed as a user waypoint, which the pages then show where
  // the GPS module has no valid facility and which ACT can steer to.
  std::int32_t userWaypointValid = 0;
  char userWaypointName[30] = "";  // its name field
  // Its position, degrees.
  double userWaypointLat = 0.0;
  double userWaypointLon = 0.0;
  double userWaypointElevation = 0.0;  // its elevation field, shown as it stands
  double userWaypointMagVar = 0.0;     // its magnetic variation, degrees

  // Aircraft motion and time, all written by the cycle.
  double groundTrackDeg = 0.0;     // ground track, degrees (simGroundTrack converted)
  double headingMinusTrack = 0.0;  // heading minus ground track, degrees: the drift angle
  // simTime at the previous update, or at pre-initialize before the first.
  double lastSimTime = 0.0;
  // Simulator seconds since the previous update; 0 when the clock went back or
  // is not a number.
  double deltaTime = 0.0;
  // Ring of simGroundSpeed, one sample per update, metres per second.
  double groundSpeedSamples[kGroundSpeedSampleCount] = {};
  std::int32_t groundSpeedSampleIndex = 0;  // slot of the newest sample, 0 to 59
  // Mean of the 60 samples (unfilled ones count as 0), metres per second.
  double averageGroundSpeed = 0.0;
  // simUnits as taken at pre-draw: 0 English units, any other metric, 2 also
  // metres for elevations. Written by the callback's pre-draw service.
  double unitsOfMeasure = 0.0;

  // Heading steering, engaged and ended by ACT.
  // 1: the module steers the autopilot's heading toward the target, and the
  // lamp is red. ACT sets and clears it; the cycle clears it within 2 NM.
  std::int32_t steeringActive = 0;
  char steeringIdent[kIdentCapacity] = "";  // ident of the target (ACT)
  // Position of the target, degrees (ACT).
  double steeringTargetLat = 0.0;
  double steeringTargetLon = 0.0;
  // From the aircraft to the target: bearing, degrees magnetic 0 to 360, and
  // distance, nautical miles. ACT and the steering step.
  double steeringBearing = 0.0;
  double steeringDistance = 0.0;
  // Heading to fly, degrees 0 to 360: steeringBearing plus the drift angle, and
  // rounded to whole degrees (the steering step).
  double steeringHeading = 0.0;
  std::int32_t steeringHeadingInt = 0;
  // Heading the steering step last sent to the heading bug; 400, none, so that
  // its first is always sent.
  std::int32_t lastHeadingBugSent = 400;
  // Simulator seconds toward the next steering step, which runs past 10: the
  // cycle adds each update's time and puts it back to 5 past 10; ACT starts it
  // at 9.5 for a facility, -10 for a user waypoint.
  double steerTimer = 0.0;

  // Navaids page.
  // List shown on page 2: 0 VORs, 1 NDBs, 2 the facility's frequencies (V and ^
  // on page 2).
  std::int32_t navaidFilter = 0;
  // Current line and number of lines of the nearest-VOR list: the list label at
  // each update (both), < and > on page 2 and PAGE (the line).
  std::int32_t vorIndex = 0;
  std::int32_t vorCount = 0;
  // The same for the nearest-NDB list; < and > read its count too.
  std::int32_t ndbIndex = 0;
  std::int32_t ndbCount = 0;
  // Current entry ("WaypointAirportCurrentFrequency") and number of the
  // facility's frequencies: phase 1 (both), PAGE, < and > on page 2 and the
  // list label (the entry).
  std::int32_t frequencyIndex = 0;
  std::int32_t frequencyCount = 0;
  // +1 after > and -1 after < on the frequency list: the way the list label
  // steps past frequencies it skips.
  std::int32_t frequencyStepDirection = -1;

  // Runways page.
  // Current runway ("WaypointAirportCurrentRunway") and number of runways:
  // phase 1 (both), PAGE and the arrows on page 3 (the runway).
  std::int32_t runwayIndex = 0;
  std::int32_t runwayCount = 0;
  // The current runway's designation, both ends joined by '-', and the ends
  // before and after its last '-' (the runway refresh).
  char runwayDesignation[30] = "";
  char runwayEnd1[15] = "";
  char runwayEnd2[15] = "";
  // "NearestVorCurrentICAO" and "WaypointVorICAO" at the last runway refresh,
  // which examines the VOR only when the two agree; V and ^ on page 3 make them
  // differ.
  char nearestVorIcao[40] = "";
  char waypointVorIcao[40] = "";
  // Line of the nearest-VOR list that the runway refresh examines next,
  // counting down and wrapping to the last; PAGE and the arrows on page 3 set
  // it to 0.
  double ilsScanLine = 0.0;
  // Name and frequency (Hz; 0 none found) of the ILS found for each runway end:
  // the runway refresh; PAGE and the arrows on page 3 clear the frequencies.
  char runwayEnd1IlsName[30] = "";
  char runwayEnd2IlsName[30] = "";
  double runwayEnd1IlsFreq = 0.0;
  double runwayEnd2IlsFreq = 0.0;
  // The runway page's ILS and lighting lines, built by the runway refresh.
  char runwayLine1Text[50] = "";
  char runwayLine2Text[50] = "";

  // Saved airports (settings section "Saved").
  // 1 while the saved list is open on page 4: STO and RCL; PAGE closes it.
  std::int32_t savedListOpen = 0;
  std::int32_t savedSelection = 0;  // selected slot, 0 to 14 (the arrows on page 4)
  // The 15 saved idents, read each time STO or RCL opens the list.
  char savedIdents[kSavedCount][kIdentCapacity] = {};
  // Settings key of one slot, its number as two digits "00" to "14" (STO, RCL).
  char savedKey[3] = "";

  // Tooltips.
  // Tooltips of LAST, <, >, V and ^, which the mouse table points at: start-up,
  // PAGE, STO, RCL, V and ^ on page 2.
  TooltipSet tooltipText = {};
  // The three sets filled at start-up; a page change copies one over
  // tooltipText.
  TooltipSet entryTooltips = {};
  TooltipSet navaidTooltips = {};
  TooltipSet runwayTooltips = {};
  // Tooltip of the blank lower-row button: "qov" whenever the panel window
  // connects, then the VOR the runway refresh last named ("WaypointVorICAO").
  char blankTooltip[kPathCapacity] = "";

  // Working copies of the display lines, written while the element chain is
  // walked.
  // Distance (nautical miles) and bearing (degrees magnetic) of the last line
  // that measured one, on page 0 or 2; page 2's aircraft bearing leaves its
  // relative bearing in lineBearing.
  double lineDistance = 0.0;
  double lineBearing = 0.0;
  // The facility's bearing relative to the ground track, -180 to 180 degrees
  // (page 0); the time en route reads it at the next update.
  double relativeBearing = 0.0;
  // The facility's magnetic variation as page 1 last showed it, degrees; the
  // runway page adds it to runway directions.
  double cachedMagVar = 0.0;
  char cityText[32] = "";         // the city line: page 0, and page 1 adds the country
  char airportNameText[32] = "";  // the airport's name as page 0 cuts it
  char navaidNameText[32] = "";   // the navaid or frequency name as page 2 cuts it
};

extern GaugeState gaugeState;
