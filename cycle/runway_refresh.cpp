// The runway page's ILS search: each refresh examines the VOR that the last
// one named, if the GPS module still reports it at the current line, then
// names the VOR at the (new) current line for the next refresh.
#include <cstring>

#include "cycle/cycle_steps.h"
#include "cycle/gauge_state.h"
#include "cycle/nearest_searches.h"
#include "module/bounded_text.h"
#include "module/checked_integer.h"
#include "module/gps_properties.h"
#include "tables/runway_attribute_names.h"

namespace {

// Splits at the last dash, so "09-27" gives "09" and "27". Without a dash the whole designation is
// end 1 and end 2 is empty. If the part before the dash does not fit runwayEnd1, end 1 is left
// empty.
void SplitDesignation() {
  const char* const dash = std::strrchr(gaugeState.runwayDesignation, '-');
  if (dash == nullptr) {
    CopyText(gaugeState.runwayEnd1, gaugeState.runwayDesignation);
    gaugeState.runwayEnd2[0] = '\0';
    return;
  }
  const std::size_t before = static_cast<std::size_t>(dash - gaugeState.runwayDesignation);
  if (before < sizeof gaugeState.runwayEnd1) {
    CopyTextCut(gaugeState.runwayEnd1, gaugeState.runwayDesignation, before);
  } else {
    gaugeState.runwayEnd1[0] = '\0';
  }
  CopyText(gaugeState.runwayEnd2, dash + 1);
}

// An empty end matches nothing. Without a match, the end's stored name and frequency stay as they
// were.
void MatchRunwayEnd(const char* end, char (&ilsName)[30], double& ilsFreq) {
  if (end[0] == '\0') return;
  char vorName[64];
  CopyText(vorName, GetGpsString("WaypointVorName"));
  if (std::strstr(vorName, end) == nullptr) return;
  char vorIcao[64];
  CopyText(vorIcao, GetGpsString("WaypointVorICAO"));
  char airportIdent[64];
  CopyText(airportIdent, GetGpsString("WaypointAirportIdent"));
  // The VOR counts as this end's ILS only if its ICAO also contains the airport ident.
  if (std::strstr(vorIcao, airportIdent) == nullptr) return;
  CopyText(ilsName, GetGpsString("WaypointVorName"));
  ilsFreq = GetGpsNumber("NearestVorCurrentFrequency");
}

void ExamineVor() {
  MatchRunwayEnd(gaugeState.runwayEnd1, gaugeState.runwayEnd1IlsName, gaugeState.runwayEnd1IlsFreq);
  MatchRunwayEnd(gaugeState.runwayEnd2, gaugeState.runwayEnd2IlsName, gaugeState.runwayEnd2IlsFreq);
  gaugeState.ilsScanLine -= 1.0;
  if (gaugeState.ilsScanLine < 0)
    gaugeState.ilsScanLine = GetGpsNumber("NearestVorItemsNumber") - 1.0;
  SetGpsNumber("NearestVorCurrentLine", gaugeState.ilsScanLine);
}

// Hz to MHz: 110300000 shows as "110.30". A frequency of 0 leaves the line empty.
void ComposeIlsLine(char (&line)[50], const char* name, double freq) {
  line[0] = '\0';
  if (freq > 0) FormatField(line, "%s %3.2f", name, freq / 1000000.0);
}

}  // namespace

void RefreshRunway() {
  if (gaugeState.frequencyIndex >= gaugeState.frequencyCount) {
    SetGpsNumber("WaypointAirportCurrentFrequency", 0.0);
  }
  SetGpsNumber("NearestVorCurrentFilter", kVorFilterIlsOnly);
  CopyText(gaugeState.runwayDesignation, GetGpsString("WaypointAirportRunwayDesignation"));
  SplitDesignation();
  CopyText(gaugeState.nearestVorIcao, GetGpsString("NearestVorCurrentICAO"));
  CopyText(gaugeState.waypointVorIcao, GetGpsString("WaypointVorICAO"));
  CopyText(gaugeState.blankTooltip, GetGpsString("WaypointVorICAO"));

  // The waypoint VOR's data belongs to the current line only when both ICAOs agree. The line must
  // also still lie inside the list.
  if (std::strcmp(gaugeState.nearestVorIcao, gaugeState.waypointVorIcao) == 0 &&
      GetGpsNumber("NearestVorItemsNumber") > gaugeState.ilsScanLine) {
    ExamineVor();
  }
  // Names the VOR at the current line as the waypoint VOR, for the next refresh to examine.
  PassGpsIcao("WaypointVorICAO", "NearestVorCurrentICAO");

  ComposeIlsLine(gaugeState.runwayLine1Text, gaugeState.runwayEnd1IlsName,
                 gaugeState.runwayEnd1IlsFreq);
  ComposeIlsLine(gaugeState.runwayLine2Text, gaugeState.runwayEnd2IlsName,
                 gaugeState.runwayEnd2IlsFreq);

  const double lighting = GetGpsNumber("WaypointAirportRunwayLighting");
  if (lighting > 0) {
    char(&target)[50] =
        std::strlen(gaugeState.runwayLine2Text) >= std::strlen(gaugeState.runwayLine1Text)
            ? gaugeState.runwayLine1Text
            : gaugeState.runwayLine2Text;
    if (target[0] != '\0') AppendText(target, "   ");
    // A line already longer than 25 characters gets the short label.
    AppendText(target, std::strlen(target) > 25 ? "Lts: " : "Lights: ");
    AppendText(target, RunwayLightingName(TruncateToInt32(lighting)));
  }
}
