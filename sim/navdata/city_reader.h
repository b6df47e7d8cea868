#pragma once

// Cities of airports from an OurAirports airports.csv (plain or gzip): the
// columns "ident", "gps_code" and "municipality" found by name in the header
// row; a row names the airport of its gps_code, else of its ident. The file
// is UTF-8; the world's texts are Windows-1252.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/navdata/load_report.h"
#include "sim/navdata/model.h"

namespace sim::navdata {

// The columns of an airports.csv that give cities, by their names in the
// header row.
struct CityColumns {
  std::size_t ident = 0;
  std::size_t gpsCode = 0;
  std::size_t municipality = 0;

  // Throws NavDataError naming the file when one is missing.
  static CityColumns Find(const std::vector<std::string>& header, const std::string& fileName);
  // Whether a row reaches every one of them.
  bool Fit(const std::vector<std::string>& row) const;
  // The ident a row names: its gps_code, else its ident.
  const std::string& Ident(const std::vector<std::string>& row) const {
    return row[gpsCode].empty() ? row[ident] : row[gpsCode];
  }
};

// Gives each airport without a city the municipality of its ident's first
// row. Throws NavDataError when the file cannot be read or lacks a column;
// rows too short for the columns are skipped and counted in `report`.
void ReadCities(const std::filesystem::path& path, std::vector<Airport>& airports,
                LoadReport& report);

}  // namespace sim::navdata
