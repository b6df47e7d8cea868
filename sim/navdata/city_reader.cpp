/*
 * Fills in airports' empty cities from an OurAirports CSV. The header row fixes the three columns,
 * and each data row is matched against the airports still waiting by its gps_code, else its ident.
 * The first row with a municipality settles that airport, and later rows of the same ident are
 * ignored.
 */
#include "sim/navdata/city_reader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sim/draw/text_encoding.h"
#include "sim/navdata/csv_reader.h"
#include "sim/navdata/navdata_error.h"

namespace sim::navdata {

CityColumns CityColumns::Find(const std::vector<std::string>& header, const std::string& fileName) {
  const auto column = [&](std::string_view name) {
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) {
      throw NavDataError(fileName + ": no column \"" + std::string(name) +
                         "\" in the header row: not an OurAirports airports.csv");
    }
    // The index of the first header cell carrying that name.
    return static_cast<std::size_t>(found - header.begin());
  };
  return {column("ident"), column("gps_code"), column("municipality")};
}

bool CityColumns::Fit(const std::vector<std::string>& row) const {
  // The row must reach the highest of the three indices. With municipality at column 10, a row of
  // 10 fields fails.
  return row.size() > std::max({ident, gpsCode, municipality});
}

void ReadCities(const std::filesystem::path& path, std::vector<Airport>& airports,
                LoadReport& report) {
  CsvReader csv(path);
  std::vector<std::string> fields;
  if (!csv.NextRow(fields)) throw NavDataError(csv.Name() + ": empty, no header row");
  const CityColumns columns = CityColumns::Find(fields, csv.Name());

  // Airports still without a city, by ident; the first of equal idents.
  std::unordered_map<std::string_view, Airport*> waiting;
  waiting.reserve(airports.size());
  for (Airport& airport : airports) {
    // Keys point into the airports' idents, so the vector must not change during the read. With
    // equal idents, emplace keeps the first airport and later ones get no city.
    if (airport.city.empty()) waiting.emplace(airport.ident, &airport);
  }
  while (csv.NextRow(fields)) {
    if (!columns.Fit(fields)) {
      report.SkipLine(csv.Name(), csv.LineNumber(), "a row too short for its columns");
      continue;
    }
    const auto airport = waiting.find(columns.Ident(fields));
    // A row with an empty municipality leaves the airport waiting, so a later row may still fill
    // it.
    if (airport == waiting.end() || fields[columns.municipality].empty()) continue;
    airport->second->city = text_encoding::Utf8ToCp1252(fields[columns.municipality]);
    waiting.erase(airport);
  }
}

}  // namespace sim::navdata
