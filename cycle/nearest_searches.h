// The GPS module's nearest-VOR and nearest-NDB searches around the current
// facility: PAGE sets them up on landing on page 2 or 3, and the update cycle
// renews them every sixth update (kPhaseReaimNearestSearches).
#pragma once

// Kinds of entry the nearest-VOR list accepts, one bit a kind (bit 6 the ILS
// localizer).
constexpr double kVorFilterAllButIls = 191.0;  // the Navaids page's VOR list
constexpr double kVorFilterIlsOnly = 64.0;     // the runway page's ILS search

// The nearest-VOR search centred on the facility: at most 20 entries within
// `maxDistance` metres, of the kinds `filter` accepts.
void AimNearestVorSearch(double maxDistance, double filter);

// The Navaids page's lists: VORs but ILS within vorSearchRadius, NDBs within
// ndbSearchRadius, each centred on the facility.
void AimNavaidSearches();
