// The gps gauge's callback: the module's clock. Each pre-update call runs one
// step of the six-phase cycle that keeps the module in step with the GPS
// module and the aircraft.
//
// One frame, as the host runs it on its panel thread:
//
//   gps callback, PANEL_SERVICE_PRE_UPDATE -> UpdateStep()
//   |- LookupVar: position, heading, ground speed and track, autopilot, time
//   |- groundTrackDeg, headingMinusTrack; deltaTime -> steerTimer, inputIdleTime
//   |- phase = PhaseAfter(cyclePhase); ScheduleNextPhase(PhaseAfter(phase))
//   |- FollowEntryCursor()          GPS search cursor one step toward icaoCursorPos
//   |- RunPhase(phase)              1 ReadListCounts     2 FollowIcaoSearch
//   |                               3 RefreshFacility    5 ReaimNearestSearches
//   |                               0, 4 nothing
//   |- RefreshRunway()              on page 3, every second update (runwayRefreshDue)
//   |- LookUpUserWaypoint()         four typed digits, read from the settings once
//   |- SteeringStep()               while steeringActive; steerTimer back to 5 s past 10 s
//   |- AverageGroundSpeed()         ring of the last 60 updates' ground speeds
//   `- arrival within 2 NM          heading hold off, steeringActive = 0
//   gps update routine -> element_list_update: the host calls every element's
//   |  callback in chain order (element_tree.cpp); each shows its line on its
//   |  own page and hides it on the others
//   |- background, page 4 (saved grid), page 3 (runway lines)
//   |- page 2, navaid lines; two of them write GPS properties:
//   |    ShowNavaidName        WaypointVorICAO or WaypointNdbICAO = the entry's ICAO,
//   |                          which the range and bearing lines read next frame
//   |    ShowNavaidListLabel   last of page 2: counts and current line; a line
//   |                          outside its list back to 0 (NearestVorCurrentLine,
//   |                          NearestNdbCurrentLine, WaypointAirportCurrentFrequency);
//   |                          frequencies of the skipped type stepped past;
//   |                          on the VOR list NearestVorCurrentFilter =
//   |                          kVorFilterAllButIls
//   |- page 1 (details; keeps cachedMagVar), page 0 (airport lines, ident cells)
//   `- steering indicator (steeringActive)
//   gps callback, PANEL_SERVICE_PRE_DRAW -> unitsOfMeasure = simUnits, which
//      the next frame's lines use (only while the panel window is open)
//   gps draw routine -> element_list_plot: the host draws what is shown
//
// Between frames, the host's mouse system calls the mouse table's handlers
// (button_handlers.h) and other modules of the panel call SetICAO and GetICAO.
// A handler changes GaugeState and writes GPS properties at once; one that
// wants fresh GPS data soon names the next phase with ScheduleNextPhase:
// ACT, RCL and LAST kPhaseReadListCounts; SetICAO and runway V and ^
// kPhaseRefreshFacility; a left click on ICAO character V or ^
// kPhaseRestAfterReaim. The callback's other services are not part of a
// frame: pre-initialize once (lastSimTime), connect-to-window each time the
// panel window opens (blankTooltip).
#include <cstring>

#include "controls/icao_entry.h"
#include "cycle/cycle_steps.h"
#include "cycle/gauge_state.h"
#include "cycle/nearest_searches.h"
#include "cycle/phase_schedule.h"
#include "module/bounded_text.h"
#include "module/checked_integer.h"
#include "module/gauges.h"
#include "module/gps_properties.h"
#include "module/panel_services.h"
#include "module/settings_file.h"
#include "module/user_waypoint_line.h"

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

void ReadListCounts() {
  if (gaugeState.currentPage == kPageNavaids) {
    gaugeState.frequencyIndex = TruncateToInt32(GetGpsNumber("WaypointAirportCurrentFrequency"));
    gaugeState.frequencyCount = TruncateToInt32(GetGpsNumber("WaypointAirportFrequenciesNumber"));
  }
  if (gaugeState.currentPage == kPageRunways) {
    gaugeState.runwayIndex = TruncateToInt32(GetGpsNumber("WaypointAirportCurrentRunway"));
    gaugeState.runwayCount = TruncateToInt32(GetGpsNumber("WaypointAirportRunwaysNumber"));
    if (gaugeState.runwayIndex >= gaugeState.runwayCount) {
      SetGpsNumber("WaypointAirportCurrentRunway", 0.0);
    }
    gaugeState.frequencyIndex = TruncateToInt32(GetGpsNumber("WaypointAirportCurrentFrequency"));
    gaugeState.frequencyCount = TruncateToInt32(GetGpsNumber("WaypointAirportFrequenciesNumber"));
  }
}

void FollowIcaoSearch() {
  if (gaugeState.icaoFollowSearch != 1 || gaugeState.icaoSearchHold != 0) return;
  SetGpsNumber("IcaoSearchMatchedIcao", 0.0);
  TakeSearchIcao();
  PublishFacilityIcao();
  ShowIcaoCells();
}

void RefreshFacility() {
  if (!FacilityValid()) return;
  CopyText(gaugeState.facilityIdent, GetGpsString("FacilityIdent"));
  gaugeState.facilityLat = GetGpsNumber("FacilityLatitude");
  gaugeState.facilityLon = GetGpsNumber("FacilityLongitude");
}

void ReaimNearestSearches() {
  if (!FacilityValid()) return;
  if (gaugeState.currentPage == kPageRunways) {
    // Wider than the 10000 m that PAGE gives on landing on the page.
    AimNearestVorSearch(15000.0, kVorFilterIlsOnly);
  } else if (gaugeState.currentPage == kPageNavaids) {
    AimNavaidSearches();
  }
}

void RunPhase(CyclePhase phase) {
  switch (phase) {
    case kPhaseReadListCounts:
      ReadListCounts();
      break;
    case kPhaseFollowIcaoSearch:
      FollowIcaoSearch();
      break;
    case kPhaseRefreshFacility:
      RefreshFacility();
      break;
    case kPhaseReaimNearestSearches:
      ReaimNearestSearches();
      break;
    case kPhaseRestAfterReaim:
    case kPhaseRestBeforeReaim:
      break;
  }
}

CyclePhase PhaseAfter(CyclePhase phase) {
  const int next = phase + 1;
  return next >= kPhaseCount ? kPhaseRestAfterReaim : static_cast<CyclePhase>(next);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Four typed digits name a user waypoint; each ident is looked up once, when
// it is first typed.
void LookUpUserWaypoint() {
  const char typed[kIdentCapacity] = {gaugeState.icaoChar0[0], gaugeState.icaoChar1[0],
                                      gaugeState.icaoChar2[0], gaugeState.icaoChar3[0], '\0'};
  for (int k = 0; k < 4; ++k) {
    if (!IsDigit(typed[k])) return;
  }
  CopyText(gaugeState.typedIdent, typed);
  if (std::strcmp(gaugeState.typedIdent, gaugeState.lastUserWaypointIdent) == 0) return;
  CopyText(gaugeState.lastUserWaypointIdent, gaugeState.typedIdent);
  ReadSetting("UserWaypoints", gaugeState.typedIdent, gaugeState.userWaypointLine,
              sizeof gaugeState.userWaypointLine);

  UserWaypoint waypoint{};
  CopyText(waypoint.name, gaugeState.userWaypointName);
  waypoint.lat = gaugeState.userWaypointLat;
  waypoint.lon = gaugeState.userWaypointLon;
  waypoint.elevation = gaugeState.userWaypointElevation;
  waypoint.magVar = gaugeState.userWaypointMagVar;
  gaugeState.userWaypointValid = ParseUserWaypointLine(gaugeState.userWaypointLine, waypoint);
  CopyText(gaugeState.userWaypointName, waypoint.name);
  gaugeState.userWaypointLat = waypoint.lat;
  gaugeState.userWaypointLon = waypoint.lon;
  gaugeState.userWaypointElevation = waypoint.elevation;
  gaugeState.userWaypointMagVar = waypoint.magVar;

  if (gaugeState.userWaypointValid == 1) CopyText(gaugeState.facilityIdent, gaugeState.typedIdent);
}

void AverageGroundSpeed() {
  gaugeState.groundSpeedSampleIndex += 1;
  if (gaugeState.groundSpeedSampleIndex > kGroundSpeedSampleCount - 1) {
    gaugeState.groundSpeedSampleIndex = 0;
  }
  gaugeState.groundSpeedSamples[gaugeState.groundSpeedSampleIndex] =
      gaugeState.simGroundSpeed.var_value.n;
  double sum = 0.0;
  for (double sample : gaugeState.groundSpeedSamples) sum += sample;
  gaugeState.averageGroundSpeed = sum / 60.0;
}

void UpdateStep() {
  LookupVar(gaugeState.simLatitude);
  LookupVar(gaugeState.simLongitude);
  LookupVar(gaugeState.simHeading);
  LookupVar(gaugeState.simGroundSpeed);
  LookupVar(gaugeState.simGroundTrack);
  LookupVar(gaugeState.simAutopilotHeadingHold);
  LookupVar(gaugeState.simAutopilotMaster);
  LookupVar(gaugeState.simTime);

  gaugeState.groundTrackDeg = gaugeState.simGroundTrack.var_value.n * kRadiansToDegrees;
  gaugeState.headingMinusTrack = gaugeState.simHeading.var_value.n - gaugeState.groundTrackDeg;

  gaugeState.deltaTime = gaugeState.simTime.var_value.n - gaugeState.lastSimTime;
  gaugeState.lastSimTime = gaugeState.simTime.var_value.n;
  // A clock that went back, or is not a number, counts as no time: one bad
  // reading must not stop the steering and idle timers for good.
  if (!(gaugeState.deltaTime >= 0)) gaugeState.deltaTime = 0;

  gaugeState.steerTimer += gaugeState.deltaTime;
  gaugeState.inputIdleTime += gaugeState.deltaTime;

  const CyclePhase phase = PhaseAfter(gaugeState.cyclePhase);
  ScheduleNextPhase(PhaseAfter(phase));

  FollowEntryCursor();
  RunPhase(phase);

  if (gaugeState.currentPage == kPageRunways && gaugeState.runwayRefreshDue != 0) {
    gaugeState.runwayRefreshDue = 0;
    RefreshRunway();
  } else {
    gaugeState.runwayRefreshDue = 1;
  }

  LookUpUserWaypoint();

  if (gaugeState.steeringActive == 1) SteeringStep();
  if (gaugeState.steerTimer > 10.0) gaugeState.steerTimer = 5.0;

  AverageGroundSpeed();

  if (gaugeState.steeringDistance < 2.0 && gaugeState.steeringActive == 1) {
    SendKeyEvent(kKeyHeadingHoldOff, 0);
    gaugeState.steeringActive = 0;
  }
}

}  // namespace

// cyclePhase holds the phase before the one due: each update runs the phase
// after it and stores the phase it runs.
void ScheduleNextPhase(CyclePhase phase) {
  gaugeState.cyclePhase = phase == kPhaseRestAfterReaim ? kPhaseReaimNearestSearches
                                                        : static_cast<CyclePhase>(phase - 1);
}

void FSAPI GpsGaugeCallback(GAUGEHDR* /*gauge*/, SINT32 service_id, UINT_PTR /*extra_data*/) {
  switch (service_id) {
    case PANEL_SERVICE_PRE_INITIALIZE:
      LookupVar(gaugeState.simTime);
      gaugeState.lastSimTime = gaugeState.simTime.var_value.n;
      break;
    case PANEL_SERVICE_PRE_UPDATE:
      UpdateStep();
      break;
    case PANEL_SERVICE_PRE_DRAW:
      LookupVar(gaugeState.simUnits);
      gaugeState.unitsOfMeasure = gaugeState.simUnits.var_value.n;
      break;
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
      CopyText(gaugeState.blankTooltip, "qov");
      break;
    default:
      break;
  }
}
