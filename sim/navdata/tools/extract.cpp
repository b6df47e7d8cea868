/*
 * Builds a smaller copy of the airport, navaid and optional city files around one centre airport.
 * MakeExtract first refuses any output path that is one of its inputs. It then reads every airport
 * into an AirportBlock that holds its raw lines, and ChooseAirports marks the blocks to keep:
 * those within the radius of the centre, plus the top perPrefix open airports with runways for
 * each four-capital-letter ident prefix. The kept blocks are written in file order, and their
 * idents and positions then decide which navaid rows and which city rows pass. Each output has its
 * own GzipWriter, and none is committed until every file has been written.
 */
#include "sim/navdata/tools/extract.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "sim/navdata/apt_reader.h"
#include "sim/navdata/city_reader.h"
#include "sim/navdata/csv_reader.h"
#include "sim/navdata/nav_reader.h"
#include "sim/navdata/navdata_error.h"
#include "sim/navdata/row_code.h"
#include "sim/navdata/spatial_index.h"
#include "sim/navdata/text_file.h"
#include "sim/navdata/tools/gzip_writer.h"

namespace sim::navdata {

namespace {

// One input airport as the extract needs it: the values that decide whether it is kept, and its
// text so that it can be written back unchanged.
struct AirportBlock {
  std::string ident;
  bool closed = false;  // the data marks closed airports by a name beginning "[X]"
  GeoPoint position;
  // This stays 0 for an airport with no runways, which keeps that airport out of every prefix
  // group in ChooseAirports.
  double longestRunwayMetres = 0.0;
  std::string text;  // the lines the world reads, each ended by a newline
};

// Idents of four capital letters carry a nationality in their first two.
bool HasIcaoPrefix(std::string_view ident) {
  // The ident must be exactly four characters, each from A to Z. For example, "ABCD" passes, while
  // "AB1D", "abcd" and "ABC" fail.
  return ident.size() == 4 &&
         std::all_of(ident.begin(), ident.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void RefuseOverwritingInput(const std::filesystem::path& output,
                            const std::filesystem::path& input) {
  std::error_code error;
  // Both filesystem calls take an error_code, so a missing or unreadable path counts as not the
  // same file instead of throwing. equivalent is asked only once the output already exists.
  if (std::filesystem::exists(output, error) && std::filesystem::equivalent(output, input, error)) {
    throw NavDataError(output.string() + ": is the input file; choose another output folder");
  }
}

// ReadAirports calls the callback with each parsed airport and its source lines, and the callback
// turns them into one block per airport. The file's header is handed back so the apt output can
// begin with it.
std::vector<AirportBlock> ReadAirportBlocks(const ExtractOptions& options, LoadReport& report,
                                            DataHeader& header) {
  std::vector<AirportBlock> blocks;
  AirportFile file = ReadAirports(
      options.aptFile, report,
      [&blocks](const Airport& airport, const std::vector<std::string>& lines) {
        AirportBlock block{
            airport.ident, airport.name.starts_with("[X]"), airport.position, 0.0, {}};
        for (const Runway& runway : airport.runways) {
          block.longestRunwayMetres = std::max(block.longestRunwayMetres, runway.lengthMetres);
        }
        // Each source line gets its newline back, so the block can later be written out exactly as
        // it was read.
        for (const std::string& line : lines) block.text += line + "\n";
        blocks.push_back(std::move(block));
      });
  // The header is moved out because the blocks alone do not carry the origin and version lines
  // that the output must start with.
  header = std::move(file.header);
  return blocks;
}

// The blocks to keep, in file order; fills the airport counts of `summary`.
std::vector<bool> ChooseAirports(const std::vector<AirportBlock>& blocks,
                                 const ExtractOptions& options, ExtractSummary& summary,
                                 GeoPoint& centrePosition) {
  // The first block with the centre ident is the centre. A missing centre is fatal, because every
  // distance below is measured from it.
  const auto centre = std::find_if(blocks.begin(), blocks.end(), [&](const AirportBlock& b) {
    return b.ident == options.centreIdent;
  });
  if (centre == blocks.end()) {
    throw NavDataError(options.aptFile.string() + ": has no airport " + options.centreIdent +
                       " to centre the extract on");
  }
  centrePosition = centre->position;
  // A radius of 250 NM becomes 250 × kMetresPerNauticalMile metres, which is compared with
  // great-circle distances in metres.
  const double radiusMetres = options.radiusNm * kMetresPerNauticalMile;
  std::vector<bool> chosen(blocks.size(), false);
  std::map<std::string, std::vector<std::size_t>> byPrefix;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // The test is inclusive, so an airport exactly on the radius is kept. The centre itself, at
    // distance 0 from a radius that is never negative, always counts as nearby.
    if (GreatCircleMetres(centre->position, blocks[i].position) <= radiusMetres) {
      chosen[i] = true;
      ++summary.nearbyAirports;
    }
    // Prefix candidates are chosen independently of the radius test, so a nearby airport can also
    // be a candidate. Each candidate needs a four-capital ident, must not be closed, and must have
    // a longest runway above 0.
    if (HasIcaoPrefix(blocks[i].ident) && !blocks[i].closed &&
        blocks[i].longestRunwayMetres > 0.0) {
      byPrefix[blocks[i].ident.substr(0, 2)].push_back(i);
    }
  }
  // The std::map is keyed by the two-letter prefix, so its size is the number of distinct prefixes
  // among the candidates.
  summary.prefixes = byPrefix.size();
  for (auto& [prefix, members] : byPrefix) {
    // The sort puts the longest runway first. Ties go to the smaller ident, then to the earlier
    // file position, so the order is fully determined. Example: ABCD at 3000 m, ABCA at 3000 m and
    // ABCB at 2500 m order as ABCA, ABCD, ABCB.
    std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
      if (blocks[a].longestRunwayMetres != blocks[b].longestRunwayMetres) {
        return blocks[a].longestRunwayMetres > blocks[b].longestRunwayMetres;
      }
      return blocks[a].ident != blocks[b].ident ? blocks[a].ident < blocks[b].ident : a < b;
    });
    // With perPrefix 3, a prefix with five members keeps the first three and a prefix with two
    // keeps both. perPrefix 0 keeps none.
    for (std::size_t k = 0; k < std::min(options.perPrefix, members.size()); ++k) {
      // An airport is counted only when distance had not already chosen it, so nearbyAirports and
      // prefixAirports never count the same airport twice.
      if (!chosen[members[k]]) ++summary.prefixAirports;
      chosen[members[k]] = true;
    }
  }
  return chosen;
}

void WriteHeader(GzipWriter& out, const DataHeader& header) {
  // Each output starts with the origin line, the version line and then one empty line.
  out.Write(header.originLine + "\n" + header.versionLine + "\n\n");
}

// The header row and the rows that name a kept airport by gps_code, else by
// ident, as they stand.
void ExtractCities(const ExtractOptions& options, const std::set<std::string>& chosenIdents,
                   GzipWriter& out, ExtractSummary& summary, LoadReport& report) {
  CsvReader csv(options.citiesFile);
  std::vector<std::string> fields;
  // A file with no header row is an error, because the header row is needed to locate the columns.
  if (!csv.NextRow(fields)) throw NavDataError(csv.Name() + ": empty, no header row");
  const CityColumns columns = CityColumns::Find(fields, csv.Name());
  // The header row is copied unchanged before any data row, so the output keeps the input's column
  // layout.
  out.Write(csv.RowText() + "\n");
  std::set<std::string> withCity;
  while (csv.NextRow(fields)) {
    // A row with fewer fields than the found columns need is reported with its line number and
    // skipped, rather than indexed past its end.
    if (!columns.Fit(fields)) {
      report.SkipLine(csv.Name(), csv.LineNumber(), "a row too short for its columns");
      continue;
    }
    const std::string& ident = columns.Ident(fields);
    // Rows of airports that were not kept are dropped silently; they are not input faults.
    if (chosenIdents.count(ident) == 0) continue;
    out.Write(csv.RowText() + "\n");
    ++summary.cityRows;
    // withCity is a set, so an airport with several matching rows is counted once. A row with an
    // empty municipality is still written but gives no city.
    if (!fields[columns.municipality].empty()) withCity.insert(ident);
  }
  summary.airportsWithCity = withCity.size();
}

}  // namespace

ExtractSummary MakeExtract(const ExtractOptions& options, LoadReport& report,
                           std::ostream& progress) {
  // Both radii are checked before any file is read or written.
  if (options.radiusNm < 0.0 || options.navaidRadiusNm < 0.0) {
    throw NavDataError("the radius must not be negative");
  }
  const std::filesystem::path aptOut = options.outputDir / "apt.dat.gz";
  const std::filesystem::path navOut = options.outputDir / "nav.dat.gz";
  const std::filesystem::path citiesOut = options.outputDir / "airports.csv.gz";
  // Every output path is compared with every named input before anything is read or written, so a
  // run cannot truncate one of its own inputs. An empty cities path names no file and is skipped.
  for (const std::filesystem::path& out : {aptOut, navOut, citiesOut}) {
    for (const std::filesystem::path& in : {options.aptFile, options.navFile, options.citiesFile}) {
      if (!in.empty()) RefuseOverwritingInput(out, in);
    }
  }

  ExtractSummary summary;
  progress << "Reading airports from " << options.aptFile.string() << " ..." << std::endl;
  DataHeader aptHeader;
  const std::vector<AirportBlock> blocks = ReadAirportBlocks(options, report, aptHeader);
  summary.airportsRead = blocks.size();
  progress << "  " << blocks.size() << " airports read" << std::endl;

  GeoPoint centre;
  // ChooseAirports throws when the centre is missing, and this happens before the output folder is
  // created.
  const std::vector<bool> chosen = ChooseAirports(blocks, options, summary, centre);
  progress << "  " << summary.nearbyAirports << " airports within " << options.radiusNm << " NM of "
           << options.centreIdent << ", " << summary.prefixAirports << " more as the largest of "
           << summary.prefixes << " ICAO prefixes" << std::endl;

  std::error_code error;
  // create_directories reports no error when the folder already exists as a directory, so reruns
  // into the same folder go ahead.
  std::filesystem::create_directories(options.outputDir, error);
  if (error) {
    throw NavDataError(options.outputDir.string() + ": cannot create: " + error.message());
  }

  progress << "Writing " << aptOut.string() << " ..." << std::endl;
  GzipWriter aptWriter(aptOut);
  WriteHeader(aptWriter, aptHeader);
  std::set<std::string> chosenIdents;
  std::vector<GeoPoint> chosenPlaces;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!chosen[i]) continue;
    // Each kept block is followed by an empty line that separates airports. The row "99" written
    // after the loop ends the file.
    aptWriter.Write(blocks[i].text + "\n");
    chosenIdents.insert(blocks[i].ident);
    chosenPlaces.push_back(blocks[i].position);
  }
  aptWriter.Write("99\n");
  // This index holds the kept airports' positions. It later answers whether a navaid lies within
  // the navaid radius of any kept airport.
  const SpatialIndex nearChosen(chosenPlaces);
  const double navaidRadiusMetres = options.navaidRadiusNm * kMetresPerNauticalMile;

  progress << "Reading navaids from " << options.navFile.string() << " ..." << std::endl;
  TextFile navFile(options.navFile);
  // The nav header must carry one of the listed versions. The version read is then passed to
  // ParseNavRow for every row.
  const DataHeader navHeader =
      ReadDataHeader(navFile, "nav.dat", IsReadableNavVersion, "810, 1100, 1150, 1200");
  progress << "Writing " << navOut.string() << " ..." << std::endl;
  GzipWriter navWriter(navOut);
  WriteHeader(navWriter, navHeader);
  const double radiusMetres = options.radiusNm * kMetresPerNauticalMile;
  std::string_view line;
  NavRow row;
  while (navFile.NextLine(line)) {
    // Lines without a row code are skipped, and code 99 ends the reading just as the end of the
    // file would.
    const int code = RowCode(line);
    if (code == -1) continue;
    if (code == 99) break;
    // ParseNavRow returns an empty text on success, otherwise the reason. The reason goes to the
    // report along with the line number.
    const std::string fault = ParseNavRow(line, navHeader.version, row);
    if (!fault.empty()) {
      report.SkipLine(navFile.Name(), navFile.LineNumber(), fault);
      continue;
    }
    // A navaid passes any one of three tests: it is within the main radius of the centre, its
    // airport field names a kept airport, or it is within navaidRadiusNm of any kept airport. The
    // spatial query runs last and asks for a single hit, since only whether the result is empty
    // matters.
    const bool nearby = GreatCircleMetres(centre, row.position) <= radiusMetres;
    const bool ofChosenAirport =
        !row.airport.empty() && chosenIdents.count(std::string(row.airport)) > 0;
    if (!nearby && !ofChosenAirport &&
        nearChosen.Nearest(row.position, navaidRadiusMetres, 1).empty()) {
      continue;
    }
    // The raw line is written, not the parsed row, so kept rows stay byte for byte as they were in
    // the input.
    navWriter.Write(std::string(line) + "\n");
    ++summary.navaidRows;
  }
  navWriter.Write("99\n");
  progress << "  " << summary.navaidRows << " navaid rows" << std::endl;

  // The writer is optional, so no cities output is created when there is no cities input.
  std::optional<GzipWriter> citiesWriter;
  if (!options.citiesFile.empty()) {
    progress << "Reading cities from " << options.citiesFile.string() << " ..." << std::endl;
    citiesWriter.emplace(citiesOut);
    ExtractCities(options, chosenIdents, *citiesWriter, summary, report);
    progress << "  " << summary.cityRows << " rows, a city for " << summary.airportsWithCity
             << " of the airports" << std::endl;
  }

  // Nothing is moved into place before every file is complete.
  aptWriter.Commit();
  navWriter.Commit();
  if (citiesWriter) citiesWriter->Commit();
  return summary;
}

}  // namespace sim::navdata
