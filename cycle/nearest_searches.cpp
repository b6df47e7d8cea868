/*
 * Points the GPS module's nearest-VOR search (centre, cap of 20 entries, radius, filter) and
 * nearest-NDB search (centre, cap, radius, no filter) at facilityLat and facilityLon as last
 * stored in gaugeState.
 */
#include "cycle/nearest_searches.h"

#include "cycle/gauge_state.h"
#include "module/gps_properties.h"

namespace {
constexpr double kMaxItems = 20.0;
}

void AimNearestVorSearch(double maxDistance, double filter) {
  SetGpsNumber("NearestVorCurrentLatitude", gaugeState.facilityLat);
  SetGpsNumber("NearestVorCurrentLongitude", gaugeState.facilityLon);
  SetGpsNumber("NearestVorMaximumItems", kMaxItems);
  SetGpsNumber("NearestVorMaximumDistance", maxDistance);
  SetGpsNumber("NearestVorCurrentFilter", filter);
}

void AimNavaidSearches() {
  // The VOR half reuses AimNearestVorSearch, so both lists share the same centre and cap.
  AimNearestVorSearch(gaugeState.vorSearchRadius, kVorFilterAllButIls);
  SetGpsNumber("NearestNdbCurrentLatitude", gaugeState.facilityLat);
  SetGpsNumber("NearestNdbCurrentLongitude", gaugeState.facilityLon);
  SetGpsNumber("NearestNdbMaximumItems", kMaxItems);
  SetGpsNumber("NearestNdbMaximumDistance", gaugeState.ndbSearchRadius);
}
