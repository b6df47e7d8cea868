#pragma once

// The substitute world as the GPS module asks it: airports, the nearest-VOR
// list's members (VOR, DME, TACAN, VORTAC, ILS) and NDBs, with the ident
// indexes and the spatial indexes built once when the world is made.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "sim/navdata/ident_index.h"
#include "sim/navdata/load_report.h"
#include "sim/navdata/model.h"
#include "sim/navdata/spatial_index.h"

namespace sim::navdata {

// Every nearest-VOR kind.
inline constexpr std::uint32_t kAllVorKinds = 0xff;

// The magnetic variation at a place, degrees east positive.
using VariationField = std::function<double(GeoPoint place)>;

class World {
 public:
  World() = default;
  // Takes the collections as they are and builds the indexes.
  World(std::vector<Airport> airports, std::vector<Vor> vors, std::vector<Ndb> ndbs);

  // Reads both files (plain or gzip) and, when one is named, the airports'
  // cities from an OurAirports airports.csv. Throws NavDataError when a file
  // cannot be read; bad lines are skipped and counted in `report`.
  static World Load(const std::filesystem::path& aptFile, const std::filesystem::path& navFile,
                    LoadReport& report, const std::filesystem::path& citiesFile = {});

  const std::vector<Airport>& Airports() const { return airports_; }
  const std::vector<Vor>& Vors() const { return vors_; }
  const std::vector<Ndb>& Ndbs() const { return ndbs_; }

  // The magnetic variation at a place (an airport's, the aircraft's), east
  // positive: the fixed one, else the field's; 0 without either. VORs keep
  // the slaved variation of their rows.
  double MagneticVariationAt(GeoPoint place) const;
  // Where the variation comes from: the bench gives the World Magnetic Model
  // on its date.
  void SetVariationField(VariationField field) { variationField_ = std::move(field); }
  // One variation everywhere instead of the field's: at every place and of
  // every variation-carrying VOR.
  void FixMagneticVariation(double degrees);

  // Items are indexes into Airports(), Vors() and Ndbs().
  const IdentIndex& AirportIdents() const { return airportIdents_; }
  const IdentIndex& VorIdents() const { return vorIdents_; }
  const IdentIndex& NdbIdents() const { return ndbIdents_; }

  // The first airport (in index order) with exactly this ident, or none.
  const Airport* FindAirport(std::string_view ident) const;

  // Up to `maxItems` within `maxMetres` of `centre`, nearest first; items
  // index the matching collection.
  std::vector<NearestHit> NearestAirports(GeoPoint centre, double maxMetres,
                                          std::size_t maxItems) const;
  // `kindFilter` has bit (1 << kind) set for every VorKind accepted.
  std::vector<NearestHit> NearestVors(GeoPoint centre, double maxMetres, std::size_t maxItems,
                                      std::uint32_t kindFilter) const;
  std::vector<NearestHit> NearestNdbs(GeoPoint centre, double maxMetres,
                                      std::size_t maxItems) const;

 private:
  std::vector<Airport> airports_;
  std::vector<Vor> vors_;
  std::vector<Ndb> ndbs_;
  IdentIndex airportIdents_;
  IdentIndex vorIdents_;
  IdentIndex ndbIdents_;
  SpatialIndex airportPlaces_;
  SpatialIndex vorPlaces_;
  SpatialIndex ndbPlaces_;
  VariationField variationField_;
  std::optional<double> fixedVariation_;
};

}  // namespace sim::navdata
