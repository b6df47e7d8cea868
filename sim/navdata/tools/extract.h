#pragma once

// The bundled world: from the full apt.dat and nav.dat, every airport and
// navaid near a centre airport, plus the largest airports (longest runway) of
// every two-letter ICAO prefix (closed ones aside), with the ILS rows of
// those airports and every navaid near any airport kept; from an OurAirports
// airports.csv, the rows of the airports kept. Lines are copied as they
// stand, limited to the rows the world reads.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

#include "sim/navdata/load_report.h"

namespace sim::navdata {

struct ExtractOptions {
  std::filesystem::path aptFile;
  std::filesystem::path navFile;
  std::filesystem::path citiesFile;  // an OurAirports airports.csv; none: no cities
  std::filesystem::path outputDir;   // receives apt.dat.gz, nav.dat.gz, airports.csv.gz
  std::string centreIdent = "KSEA";
  double radiusNm = 250.0;
  std::size_t perPrefix = 3;
  double navaidRadiusNm = 60.0;  // round every airport kept
};

struct ExtractSummary {
  std::size_t airportsRead = 0;
  std::size_t nearbyAirports = 0;
  std::size_t prefixes = 0;
  std::size_t prefixAirports = 0;  // chosen by prefix and not already nearby
  std::size_t navaidRows = 0;
  std::size_t cityRows = 0;          // rows of airports.csv kept
  std::size_t airportsWithCity = 0;  // of the airports kept, those a kept row gives a city
};

// Throws NavDataError when an input cannot be read, the centre airport is
// missing, or an output cannot be written; bad input lines go to `report`.
ExtractSummary MakeExtract(const ExtractOptions& options, LoadReport& report,
                           std::ostream& progress);

}  // namespace sim::navdata
