/*
 * Answers a GPS panel's named number and text reads and writes from the navigation data of one
 * world. It keeps several selections: the facility, the waypoint airport with its current runway
 * and frequency, the waypoint VOR and NDB, the direct-to target, and an airport-ident search with
 * a cursor. Selections come from padded ICAO strings: the kind letter at column 0, an ILS's
 * airport at columns 3 to 6, and the ident from column 7. The nearest VOR and NDB lists are
 * searched anew only when one of their parameters has changed and a read or a selection asks for
 * them. Their current lines also decide which of several VORs or NDBs sharing an ident a selection
 * picks.
 */
#include "sim/worldgps/world_gps.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// The column where the ident begins.
constexpr std::size_t kIdentStart = 7;
// The search cursor runs from 0 to this column, so SearchEnter takes at most five characters.
constexpr int kLastCursor = 4;  // idents of up to five characters

// Brings any finite angle into [0, 360); for example, -15 gives 345 and 725 gives 5.
double Wrap360(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The ident from character 7 up to the first blank.
std::string IdentOf(std::string_view icao) {
  // A string of seven characters or fewer has no ident and gives an empty one. Without a blank,
  // the ident runs to the end of the string.
  if (icao.size() <= kIdentStart) return {};
  std::string_view ident = icao.substr(kIdentStart);
  return std::string(ident.substr(0, ident.find(' ')));
}

// An ILS's airport field, characters 3 to 6 without blanks.
std::string AirportFieldOf(std::string_view icao) {
  std::string field;
  // For an airport or NDB ICAO these columns are blank, so the field is empty.
  for (std::size_t i = 3; i < kIdentStart && i < icao.size(); ++i) {
    if (icao[i] != ' ') field += icao[i];
  }
  return field;
}

// Builds the layout that IdentOf and AirportFieldOf read back. For example, ('A', "", "KSEA")
// gives 'A', six blanks, then "KSEA". A field longer than four characters is cut at column 6, and
// the ident is appended as given.
std::string PaddedIcao(char type, std::string_view field, std::string_view ident) {
  std::string icao(kIdentStart, ' ');
  icao[0] = type;
  for (std::size_t i = 0; i < field.size() && 3 + i < kIdentStart; ++i) icao[3 + i] = field[i];
  icao += ident;
  return icao;
}

}  // namespace

// The search begins on the first airport ident, just as after "IcaoSearchStartCursor".
WorldGps::WorldGps(const navdata::World& world) : world_(world) { SearchStart(); }

std::string WorldGps::AirportIcao(std::string_view ident) { return PaddedIcao('A', "", ident); }

std::string WorldGps::VorIcao(const navdata::Vor& vor) {
  return PaddedIcao('V', vor.kind == navdata::VorKind::Ils ? vor.airportIdent : "", vor.ident);
}

std::string WorldGps::NdbIcao(const navdata::Ndb& ndb) { return PaddedIcao('N', "", ndb.ident); }

// Only a direct-to target whose kind letter is 'A' gives an airport; VOR and NDB targets give
// null.
const navdata::Airport* WorldGps::DirectToAirport() const {
  if (directTo_.empty() || directTo_[0] != 'A') return nullptr;
  return world_.FindAirport(IdentOf(directTo_));
}

// When `onlyKind` is nonzero, an ICAO of another kind selects nothing. An empty or unknown ICAO,
// and one without an ident, give the default Selection.
WorldGps::Selection WorldGps::Select(std::string_view icao, char onlyKind) const {
  if (icao.empty() || (onlyKind != 0 && icao[0] != onlyKind)) return {};
  const std::string ident = IdentOf(icao);
  if (ident.empty()) return {};
  switch (icao[0]) {
    case 'A': {
      // Among airports sharing an ident, the first in the index wins.
      const auto [first, last] = world_.AirportIdents().EqualRange(ident);
      if (first == last) return {};
      return {Kind::Airport, world_.AirportIdents().At(first).item};
    }
    case 'V': {
      const std::string field = AirportFieldOf(icao);
      // A VOR on the current line of the nearest list wins over others with the same ident. This
      // list is not searched anew here; SetText freshens it before selecting a VOR.
      const auto& list = nearestVors_;
      if (list.line >= 0 && static_cast<std::size_t>(list.line) < list.hits.size()) {
        const std::uint32_t item = list.hits[static_cast<std::size_t>(list.line)].item;
        const navdata::Vor& vor = world_.Vors()[item];
        // An empty field matches any VOR, so an ICAO without an airport field can also select an
        // ILS.
        if (vor.ident == ident && (field.empty() || vor.airportIdent == field)) {
          return {Kind::Vor, item};
        }
      }
      const auto [first, last] = world_.VorIdents().EqualRange(ident);
      for (std::size_t i = first; i < last; ++i) {
        const std::uint32_t item = world_.VorIdents().At(i).item;
        if (field.empty() || world_.Vors()[item].airportIdent == field) return {Kind::Vor, item};
      }
      return {};
    }
    case 'N': {
      // Duplicate NDB idents are settled the same way: first the current nearest line, then the
      // first in the index.
      const auto& list = nearestNdbs_;
      if (list.line >= 0 && static_cast<std::size_t>(list.line) < list.hits.size()) {
        const std::uint32_t item = list.hits[static_cast<std::size_t>(list.line)].item;
        if (world_.Ndbs()[item].ident == ident) return {Kind::Ndb, item};
      }
      const auto [first, last] = world_.NdbIdents().EqualRange(ident);
      if (first == last) return {};
      return {Kind::Ndb, world_.NdbIdents().At(first).item};
    }
    default:
      return {};
  }
}

// These lookups give null for a selection of another kind. For a matching kind they trust that the
// item index is in range.
const navdata::Airport* WorldGps::AirportOf(const Selection& selection) const {
  return selection.kind == Kind::Airport ? &world_.Airports()[selection.item] : nullptr;
}
const navdata::Vor* WorldGps::VorOf(const Selection& selection) const {
  return selection.kind == Kind::Vor ? &world_.Vors()[selection.item] : nullptr;
}
const navdata::Ndb* WorldGps::NdbOf(const Selection& selection) const {
  return selection.kind == Kind::Ndb ? &world_.Ndbs()[selection.item] : nullptr;
}

const navdata::Runway* WorldGps::CurrentRunway() const {
  const navdata::Airport* airport = AirportOf(airport_);
  // A runway index of -1 or past the list, which SetNumber can store, has no runway.
  if (airport == nullptr || runway_ < 0 ||
      static_cast<std::size_t>(runway_) >= airport->runways.size()) {
    return nullptr;
  }
  return &airport->runways[static_cast<std::size_t>(runway_)];
}

const navdata::Frequency* WorldGps::CurrentFrequency() const {
  const navdata::Airport* airport = AirportOf(airport_);
  if (airport == nullptr || frequency_ < 0 ||
      static_cast<std::size_t>(frequency_) >= airport->frequencies.size()) {
    return nullptr;
  }
  return &airport->frequencies[static_cast<std::size_t>(frequency_)];
}

// Only a real change marks the list for a new search, so writing the same value every frame costs
// nothing.
void WorldGps::SetParameter(NearestList& list, double& field, double value) {
  if (field != value) list.stale = true;
  field = value;
}

// Searches the list anew only when it is stale. The search also keeps the current line within the
// new hits.
WorldGps::NearestList& WorldGps::Fresh(NearestList& list, bool vors) {
  if (!list.stale) return list;
  list.stale = false;
  const navdata::GeoPoint centre{list.latitude, list.longitude};
  // A zero or negative maximum gives zero items, and a negative distance counts as zero. The
  // filter is held to 0 to 255 before it is cast to an unsigned value.
  const std::size_t maxItems = list.maxItems > 0.0 ? static_cast<std::size_t>(list.maxItems) : 0;
  const double maxMetres = std::max(list.maxMetres, 0.0);
  if (vors) {
    const double filter = std::clamp(list.filter, 0.0, 255.0);
    list.hits = world_.NearestVors(centre, maxMetres, maxItems, static_cast<std::uint32_t>(filter));
  } else {
    list.hits = world_.NearestNdbs(centre, maxMetres, maxItems);
  }
  const int count = static_cast<int>(list.hits.size());
  // With no hits the line becomes 0, which is past the end. That is why NearestVor and NearestNdb
  // check the size.
  list.line = std::clamp(list.line, 0, std::max(count - 1, 0));
  return list;
}

const navdata::Vor* WorldGps::NearestVor() {
  const NearestList& list = Fresh(nearestVors_, true);
  if (static_cast<std::size_t>(list.line) >= list.hits.size()) return nullptr;
  return &world_.Vors()[list.hits[static_cast<std::size_t>(list.line)].item];
}

const navdata::Ndb* WorldGps::NearestNdb() {
  const NearestList& list = Fresh(nearestNdbs_, false);
  if (static_cast<std::size_t>(list.line) >= list.hits.size()) return nullptr;
  return &world_.Ndbs()[list.hits[static_cast<std::size_t>(list.line)].item];
}

// Every answer is 0 when nothing is selected, so "Valid" is 1 only when the facility ICAO selected
// something.
double WorldGps::FacilityNumber(std::string_view what) const {
  navdata::GeoPoint position;
  const navdata::Airport* airport = AirportOf(facility_);
  const navdata::Vor* vor = VorOf(facility_);
  if (airport != nullptr) {
    position = airport->position;
  } else if (vor != nullptr) {
    position = vor->position;
  } else if (const navdata::Ndb* ndb = NdbOf(facility_)) {
    position = ndb->position;
  } else {
    return 0.0;
  }
  if (what == "Valid") return 1.0;
  if (what == "Latitude") return position.latitude;
  if (what == "Longitude") return position.longitude;
  if (what == "MagneticVariation") {
    // An airport's from the model at its place, asked only when wanted; a
    // VOR's is its row's slaved variation; an NDB has none.
    if (airport != nullptr) return Wrap360(world_.MagneticVariationAt(position));
    return vor != nullptr ? Wrap360(vor->magneticVariation) : 0.0;
  }
  return 0.0;
}

std::string WorldGps::FacilityText(std::string_view what) const {
  // The ICAO is returned as it was written, even when it selected nothing.
  if (what == "ICAO") return facilityIcao_;
  if (const navdata::Airport* airport = AirportOf(facility_)) {
    if (what == "Ident") return airport->ident;
    if (what == "Name") return airport->name;
  } else if (const navdata::Vor* vor = VorOf(facility_)) {
    if (what == "Ident") return vor->ident;
    if (what == "Name") return vor->name;
  } else if (const navdata::Ndb* ndb = NdbOf(facility_)) {
    if (what == "Ident") return ndb->ident;
    if (what == "Name") return ndb->name;
  }
  return {};
}

double WorldGps::AirportNumber(std::string_view what) const {
  const navdata::Airport* airport = AirportOf(airport_);
  if (airport == nullptr) return 0.0;
  if (what == "Latitude") return airport->position.latitude;
  if (what == "Longitude") return airport->position.longitude;
  if (what == "Elevation") return airport->elevationMetres;
  if (what == "MagneticVariation") return Wrap360(world_.MagneticVariationAt(airport->position));
  if (what == "RunwaysNumber") return static_cast<double>(airport->runways.size());
  // Runway and frequency indices are returned as stored, even when they point past their lists.
  if (what == "CurrentRunway") return runway_;
  if (what == "FrequenciesNumber") return static_cast<double>(airport->frequencies.size());
  if (what == "CurrentFrequency") return frequency_;
  if (const navdata::Runway* runway = CurrentRunway()) {
    if (what == "RunwayDirection") {
      // The true heading is turned into a magnetic one at the airport. For example, a true heading
      // of 163 with a variation of 15 gives 148.
      return Wrap360(runway->trueHeading - world_.MagneticVariationAt(airport->position));
    }
    if (what == "RunwayLength") return runway->lengthMetres;
    if (what == "RunwayWidth") return runway->widthMetres;
    if (what == "RunwaySurface") return runway->surface;
    if (what == "RunwayLighting") return runway->lighting;
  }
  if (const navdata::Frequency* frequency = CurrentFrequency()) {
    if (what == "FrequencyType") return static_cast<double>(frequency->type);
    if (what == "FrequencyValue") return frequency->hertz;
  }
  return 0.0;
}

std::string WorldGps::AirportText(std::string_view what) const {
  const navdata::Airport* airport = AirportOf(airport_);
  if (airport == nullptr) return {};
  if (what == "Ident") return airport->ident;
  if (what == "Name") return airport->name;
  if (what == "City") return airport->city;
  if (what == "Fuel1") return airport->fuel1;
  if (what == "Fuel2") return airport->fuel2;
  if (what == "RunwayDesignation") {
    const navdata::Runway* runway = CurrentRunway();
    return runway != nullptr ? runway->designation : std::string();
  }
  if (what == "FrequencyName") {
    const navdata::Frequency* frequency = CurrentFrequency();
    return frequency != nullptr ? frequency->name : std::string();
  }
  return {};
}

double WorldGps::GetNumber(const std::string& name) {
  const std::string_view n = name;
  // The part after the prefix ("Facility" is 8 characters, "WaypointAirport" is 15) is passed on,
  // so "FacilityLatitude" asks FacilityNumber for "Latitude".
  if (n.starts_with("Facility")) return FacilityNumber(n.substr(8));
  if (n.starts_with("WaypointAirport")) return AirportNumber(n.substr(15));
  if (n == "WaypointVorLatitude" || n == "WaypointVorLongitude") {
    const navdata::Vor* vor = VorOf(vor_);
    if (vor == nullptr) return 0.0;
    return n.ends_with("Latitude") ? vor->position.latitude : vor->position.longitude;
  }
  if (n == "WaypointNdbLatitude" || n == "WaypointNdbLongitude") {
    const navdata::Ndb* ndb = NdbOf(ndb_);
    if (ndb == nullptr) return 0.0;
    return n.ends_with("Latitude") ? ndb->position.latitude : ndb->position.longitude;
  }
  if (n == "NearestVorItemsNumber") {
    // Reading the count, the line or the frequency freshens the list, so parameters written just
    // before take effect here.
    return static_cast<double>(Fresh(nearestVors_, true).hits.size());
  }
  if (n == "NearestVorCurrentLine") return Fresh(nearestVors_, true).line;
  if (n == "NearestVorCurrentFrequency") {
    const navdata::Vor* vor = NearestVor();
    return vor != nullptr ? vor->hertz : 0.0;
  }
  if (n == "NearestNdbItemsNumber") {
    return static_cast<double>(Fresh(nearestNdbs_, false).hits.size());
  }
  if (n == "NearestNdbCurrentLine") return Fresh(nearestNdbs_, false).line;
  if (n == "NearestNdbCurrentFrequency") {
    const navdata::Ndb* ndb = NearestNdb();
    return ndb != nullptr ? ndb->hertz : 0.0;
  }
  if (n == "IcaoSearchCursorPosition") return cursor_;
  return 0.0;
}

std::string WorldGps::GetText(const std::string& name) {
  const std::string_view n = name;
  if (n.starts_with("Facility")) return FacilityText(n.substr(8));
  if (n.starts_with("WaypointAirport")) return AirportText(n.substr(15));
  if (n == "WaypointVorICAO") return vorIcao_;
  if (n == "WaypointVorName" || n == "WaypointVorIdent") {
    const navdata::Vor* vor = VorOf(vor_);
    if (vor == nullptr) return {};
    return n.ends_with("Name") ? vor->name : vor->ident;
  }
  if (n == "WaypointNdbName" || n == "WaypointNdbIdent") {
    const navdata::Ndb* ndb = NdbOf(ndb_);
    if (ndb == nullptr) return {};
    return n.ends_with("Name") ? ndb->name : ndb->ident;
  }
  if (n == "NearestVorCurrentICAO" || n == "NearestVorCurrentIdent") {
    const navdata::Vor* vor = NearestVor();
    if (vor == nullptr) return {};
    return n.ends_with("ICAO") ? VorIcao(*vor) : vor->ident;
  }
  if (n == "NearestNdbCurrentICAO" || n == "NearestNdbCurrentIdent") {
    const navdata::Ndb* ndb = NearestNdb();
    if (ndb == nullptr) return {};
    return n.ends_with("ICAO") ? NdbIcao(*ndb) : ndb->ident;
  }
  if (n == "IcaoSearchCurrentIcao") {
    // The text is empty when the entered prefix matches no airport.
    return searchCurrent_ ? AirportIcao(SearchIdent()) : std::string();
  }
  return {};
}

void WorldGps::SetNumber(const std::string& name, double value) {
  const std::string_view n = name;
  // Turns a written value into an index. The value is held to -1 to 1e6 and truncated toward zero,
  // so 2.7 gives 2 and -5 gives -1; NaN and infinities give 0.
  const auto index = [value] {
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0, 1e6)) : 0;
  };
  if (n == "WaypointAirportCurrentRunway") {
    runway_ = index();
  } else if (n == "WaypointAirportCurrentFrequency") {
    frequency_ = index();
  } else if (n == "NearestVorCurrentLatitude") {
    SetParameter(nearestVors_, nearestVors_.latitude, value);
  } else if (n == "NearestVorCurrentLongitude") {
    SetParameter(nearestVors_, nearestVors_.longitude, value);
  } else if (n == "NearestVorMaximumItems") {
    SetParameter(nearestVors_, nearestVors_.maxItems, value);
  } else if (n == "NearestVorMaximumDistance") {
    SetParameter(nearestVors_, nearestVors_.maxMetres, value);
  } else if (n == "NearestVorCurrentFilter") {
    SetParameter(nearestVors_, nearestVors_.filter, value);
  } else if (n == "NearestVorCurrentLine") {
    // The list is freshened first so that the line is clamped against the hits of the current
    // parameters.
    Fresh(nearestVors_, true);
    nearestVors_.line = std::clamp(index(), 0, std::max<int>(nearestVors_.hits.size() - 1, 0));
  } else if (n == "NearestNdbCurrentLatitude") {
    SetParameter(nearestNdbs_, nearestNdbs_.latitude, value);
  } else if (n == "NearestNdbCurrentLongitude") {
    SetParameter(nearestNdbs_, nearestNdbs_.longitude, value);
  } else if (n == "NearestNdbMaximumItems") {
    SetParameter(nearestNdbs_, nearestNdbs_.maxItems, value);
  } else if (n == "NearestNdbMaximumDistance") {
    SetParameter(nearestNdbs_, nearestNdbs_.maxMetres, value);
  } else if (n == "NearestNdbCurrentLine") {
    Fresh(nearestNdbs_, false);
    nearestNdbs_.line = std::clamp(index(), 0, std::max<int>(nearestNdbs_.hits.size() - 1, 0));
  } else if (n == "IcaoSearchAdvanceCharacter") {
    SearchAdvanceCharacter(value);
  } else if (n == "IcaoSearchAdvanceCursor") {
    SearchAdvanceCursor(value);
  } else if (n == "IcaoSearchMatchedIcao") {
    // Runs the prefix search again on the characters entered so far.
    searchCurrent_ = world_.AirportIdents().FirstWithPrefix(entered_);
  } else if (n == "FlightPlanDirectToDestination") {
    // Only a value of exactly 1, with a new-waypoint ICAO that selects something, sets the target.
    // Otherwise the previous target stays.
    if (value == 1.0 && Select(newWaypoint_, 0).kind != Kind::None) directTo_ = newWaypoint_;
  }
}

void WorldGps::SetText(const std::string& name, const std::string& value) {
  const std::string_view n = name;
  if (n == "FacilityICAO") {
    facilityIcao_ = value;
    facility_ = Select(value, 0);
  } else if (n == "WaypointAirportICAO") {
    const Selection selection = Select(value, 'A');
    // A different airport starts again at its first runway and frequency; selecting the same
    // airport keeps them.
    if (selection.kind != airport_.kind || selection.item != airport_.item) {
      runway_ = 0;
      frequency_ = 0;
    }
    airport_ = selection;
  } else if (n == "WaypointVorICAO") {
    // The nearest list is freshened before Select, so a duplicate ident settles on the VOR now
    // shown on the current line.
    Fresh(nearestVors_, true);
    vorIcao_ = value;
    vor_ = Select(value, 'V');
  } else if (n == "WaypointNdbICAO") {
    Fresh(nearestNdbs_, false);
    ndb_ = Select(value, 'N');
  } else if (n == "IcaoSearchStartCursor") {
    SearchStart();
  } else if (n == "IcaoSearchEnterChar") {
    SearchEnter(value);
  } else if (n == "FlightPlanNewWaypointICAO") {
    newWaypoint_ = value;
  }
}

// Empty when the last prefix search matched nothing.
std::string WorldGps::SearchIdent() const {
  return searchCurrent_ ? world_.AirportIdents().At(*searchCurrent_).ident : std::string();
}

void WorldGps::SearchStart() {
  entered_.clear();
  cursor_ = 0;
  searchCurrent_ = world_.AirportIdents().FirstWithPrefix("");
}

void WorldGps::SearchEnter(std::string_view characters) {
  // Each character goes in at the cursor, and the cursor then moves on to the next place. The
  // cursor itself is left on the last character written.
  if (characters.empty()) return;
  const std::string current = SearchIdent();
  int at = cursor_;
  for (char c : characters) {
    if (at > kLastCursor) break;
    // Characters before the cursor that were not entered come from the current ident.
    while (entered_.size() < static_cast<std::size_t>(at)) {
      const std::size_t i = entered_.size();
      entered_ += i < current.size() ? current[i] : ' ';
    }
    // Anything entered after the cursor is dropped.
    entered_.resize(static_cast<std::size_t>(at));
    entered_ += c;
    cursor_ = at++;
  }
  // No match leaves the search without a current ident, and SearchIdent then gives an empty
  // string.
  searchCurrent_ = world_.AirportIdents().FirstWithPrefix(entered_);
}

void WorldGps::SearchAdvanceCharacter(double direction) {
  if (direction == 0.0 || !std::isfinite(direction)) return;
  const std::size_t at = static_cast<std::size_t>(cursor_);
  // The character under the cursor comes from what was entered, if that reaches the cursor, or
  // else from the current ident. The cursor cannot pass that character when neither is long
  // enough.
  const std::string base = entered_.size() > at ? entered_ : SearchIdent();
  if (base.size() < at) return;
  const std::string leading = base.substr(0, at);
  const navdata::IdentIndex& idents = world_.AirportIdents();
  std::optional<unsigned char> next;
  if (direction > 0.0) {
    const int now = base.size() > at ? static_cast<unsigned char>(base[at]) : -1;
    next = idents.NextCharacter(leading, now);
    // Past the last candidate, it asks again from -1, below every byte value, and so wraps to the
    // first. Going backward, 256 plays the same part from above.
    if (!next) next = idents.NextCharacter(leading, -1);
  } else {
    const int now = base.size() > at ? static_cast<unsigned char>(base[at]) : 256;
    next = idents.PreviousCharacter(leading, now);
    if (!next) next = idents.PreviousCharacter(leading, 256);
  }
  if (!next) return;
  // Everything after the cursor is cut off, so the match then depends only on the characters up to
  // the cursor.
  entered_ = leading + static_cast<char>(*next);
  searchCurrent_ = idents.FirstWithPrefix(entered_);
}

void WorldGps::SearchAdvanceCursor(double direction) {
  if (direction > 0.0 && cursor_ < kLastCursor) {
    // Moving right over the current ident takes its character as entered.
    const std::string current = SearchIdent();
    const std::size_t at = static_cast<std::size_t>(cursor_);
    // A character is entered only when nothing has been entered at the cursor yet. The cursor
    // stays put when neither the entry nor the current ident has a character there.
    if (entered_.size() == at && at < current.size()) entered_ += current[at];
    if (entered_.size() > at) ++cursor_;
  } else if (direction < 0.0 && cursor_ > 0) {
    // Moving left keeps what was entered; the next entry or change at the cursor cuts off what
    // follows.
    --cursor_;
  }
}

}  // namespace sim
