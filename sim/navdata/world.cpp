/*
 * Holds the loaded airports, VOR-list navaids and NDBs, and answers lookups by ident and by
 * distance. The constructor takes the three collections and builds one ident index and one spatial
 * index for each. Every item number in those indexes is a position in the stored vector, so the
 * vectors must keep their order after construction. Magnetic variation comes from the fixed value
 * when one is set, otherwise from the installed field, otherwise it is 0.
 */
#include "sim/navdata/world.h"

#include <utility>

#include "sim/navdata/apt_reader.h"
#include "sim/navdata/city_reader.h"
#include "sim/navdata/nav_reader.h"
#include "sim/navdata/world_conventions.h"

namespace sim::navdata {

namespace {

// Pairs each item's ident with its position in the vector. Positions are narrowed to 32 bits.
template <class Item>
IdentIndex MakeIdentIndex(const std::vector<Item>& items) {
  std::vector<IdentIndex::Entry> entries;
  entries.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    entries.push_back({items[i].ident, static_cast<std::uint32_t>(i)});
  }
  return IdentIndex(std::move(entries));
}

template <class Item, class PositionOf>
SpatialIndex MakeSpatialIndex(const std::vector<Item>& items, PositionOf positionOf) {
  std::vector<GeoPoint> points;
  points.reserve(items.size());
  for (const Item& item : items) points.push_back(positionOf(item));
  return SpatialIndex(points);
}

}  // namespace

World::World(std::vector<Airport> airports, std::vector<Vor> vors, std::vector<Ndb> ndbs)
    : airports_(std::move(airports)), vors_(std::move(vors)), ndbs_(std::move(ndbs)) {
  // The indexes are built from the members after the move, so their item numbers refer to the
  // vectors the World actually keeps.
  airportIdents_ = MakeIdentIndex(airports_);
  vorIdents_ = MakeIdentIndex(vors_);
  ndbIdents_ = MakeIdentIndex(ndbs_);
  airportPlaces_ = MakeSpatialIndex(airports_, [](const Airport& a) { return a.position; });
  vorPlaces_ = MakeSpatialIndex(vors_, [](const Vor& v) { return v.position; });
  ndbPlaces_ = MakeSpatialIndex(ndbs_, [](const Ndb& n) { return n.position; });
}

double World::MagneticVariationAt(GeoPoint place) const {
  // A fixed variation takes precedence over any field, including a field installed after it.
  if (fixedVariation_) return *fixedVariation_;
  return variationField_ ? variationField_(place) : 0.0;
}

void World::FixMagneticVariation(double degrees) {
  fixedVariation_ = degrees;
  // Only the VOR kinds that CarriesVariation accepts take the fixed value. Other VOR-list members
  // keep the values they already had.
  for (Vor& vor : vors_) {
    if (CarriesVariation(vor.kind)) vor.magneticVariation = degrees;
  }
}

World World::Load(const std::filesystem::path& aptFile, const std::filesystem::path& navFile,
                  LoadReport& report, const std::filesystem::path& citiesFile) {
  AirportFile airports = ReadAirports(aptFile, report);
  // Cities are merged into the airports before the World is built, so the indexes are made from
  // the final airports.
  if (!citiesFile.empty()) ReadCities(citiesFile, airports.airports, report);
  NavaidFile navaids = ReadNavaids(navFile, report);
  return World(std::move(airports.airports), std::move(navaids.vors), std::move(navaids.ndbs));
}

const Airport* World::FindAirport(std::string_view ident) const {
  const auto [first, last] = airportIdents_.EqualRange(ident);
  // EqualRange yields the entries with this ident. The item of the first entry is returned, and an
  // empty range gives nullptr.
  return first == last ? nullptr : &airports_[airportIdents_.At(first).item];
}

std::vector<NearestHit> World::NearestAirports(GeoPoint centre, double maxMetres,
                                               std::size_t maxItems) const {
  return airportPlaces_.Nearest(centre, maxMetres, maxItems);
}

std::vector<NearestHit> World::NearestVors(GeoPoint centre, double maxMetres, std::size_t maxItems,
                                           std::uint32_t kindFilter) const {
  // When every kind bit is set, the unfiltered query runs and skips the per-item kind test.
  if ((kindFilter & kAllVorKinds) == kAllVorKinds) {
    return vorPlaces_.Nearest(centre, maxMetres, maxItems);
  }
  return vorPlaces_.Nearest(centre, maxMetres, maxItems, [&](std::uint32_t item) {
    return (kindFilter & VorFilterBit(vors_[item].kind)) != 0;
  });
}

std::vector<NearestHit> World::NearestNdbs(GeoPoint centre, double maxMetres,
                                           std::size_t maxItems) const {
  return ndbPlaces_.Nearest(centre, maxMetres, maxItems);
}

}  // namespace sim::navdata
