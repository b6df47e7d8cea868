/*
 * Tests MakeExtract, which writes smaller apt, nav and airports.csv files from larger ones. The
 * main test extracts the bundled data around KSEA, reloads the result and checks it against the
 * full world. Every airport within the radius must be kept with all its runways and frequencies,
 * along with the largest airport of each two-letter ICAO prefix. City rows are kept only for kept
 * airports, and navaids survive only near kept airports. The second test checks that refusals
 * leave neither a partial output nor a changed input.
 */
#include "sim/navdata/tools/extract.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "sim/navdata/navdata_error.h"
#include "sim/navdata/world.h"
#include "test_files.h"

namespace {

using namespace sim::navdata;

// Loads the bundled apt and nav files into a World, ignoring the load report.
World LoadBundled() {
  LoadReport report;
  return World::Load(navdata_test::BundledApt(), navdata_test::BundledNav(), report);
}

// Gives 0 for an airport with no runways, which the prefix selection below then skips.
double LongestRunway(const Airport& airport) {
  double longest = 0.0;
  for (const Runway& runway : airport.runways) longest = std::max(longest, runway.lengthMetres);
  return longest;
}

// An extract of the bundled extract, small radius and one airport per
// prefix, checked against the bundled world it came from.
TEST(Extract, KeepsTheNearbyWorldAndTheLargestAirportPerPrefix) {
  ExtractOptions options;
  options.aptFile = navdata_test::BundledApt();
  options.navFile = navdata_test::BundledNav();
  options.outputDir = navdata_test::ScratchPath("extract");
  options.radiusNm = 15.0;
  options.perPrefix = 1;
  options.navaidRadiusNm = 20.0;
  // OurAirports rows: by gps_code, by ident without one, of an airport not
  // kept, quoted with a comma and a line end.
  options.citiesFile =
      navdata_test::WritePlain("extract-airports.csv",
                               "\"id\",\"ident\",\"name\",\"municipality\",\"gps_code\"\n"
                               "1,\"US-0001\",\"Seattle Tacoma\",\"Seattle\",\"KSEA\"\n"
                               "2,\"EGLL\",\"Heathrow, \"\"LHR\"\"\nLondon\",\"London\",\"\"\n"
                               "3,\"XXXX\",\"Nowhere\",\"Nowhere\",\"\"\n");
  LoadReport extractReport;
  std::ostringstream progress;
  // No centre is set here, and the checks below take KSEA as the centre of the extract.
  const ExtractSummary summary = MakeExtract(options, extractReport, progress);
  EXPECT_EQ(extractReport.ProblemCount(), 0u) << extractReport.Summary();
  EXPECT_NE(progress.str().find("Writing"), std::string::npos);

  const World full = LoadBundled();
  LoadReport report;
  const World extract =
      World::Load(options.outputDir / "apt.dat.gz", options.outputDir / "nav.dat.gz", report,
                  options.outputDir / "airports.csv.gz");
  EXPECT_EQ(report.ProblemCount(), 0u) << report.Summary();
  // Only two of the three city rows stay, because XXXX is not in the extract. EGLL's quoted comma,
  // doubled quotes and line end are written back unchanged.
  EXPECT_EQ(summary.cityRows, 2u);
  EXPECT_EQ(summary.airportsWithCity, 2u);
  EXPECT_EQ(navdata_test::ReadText(options.outputDir / "airports.csv.gz"),
            "\"id\",\"ident\",\"name\",\"municipality\",\"gps_code\"\n"
            "1,\"US-0001\",\"Seattle Tacoma\",\"Seattle\",\"KSEA\"\n"
            "2,\"EGLL\",\"Heathrow, \"\"LHR\"\"\nLondon\",\"London\",\"\"\n");
  // Every airport in the extract counts either as nearby or as a prefix pick, never as both and
  // never as neither.
  EXPECT_EQ(extract.Airports().size(), summary.nearbyAirports + summary.prefixAirports);

  const Airport* ksea = full.FindAirport("KSEA");
  const double radius = options.radiusNm * kMetresPerNauticalMile;
  std::map<std::string, const Airport*> largest;
  for (const Airport& airport : full.Airports()) {
    // The radius test is inclusive: an airport exactly 15 nautical miles from KSEA must be kept.
    if (GreatCircleMetres(ksea->position, airport.position) <= radius) {
      const Airport* copy = extract.FindAirport(airport.ident);
      ASSERT_NE(copy, nullptr) << airport.ident;
      EXPECT_EQ(copy->runways.size(), airport.runways.size());
      EXPECT_EQ(copy->frequencies.size(), airport.frequencies.size());
      EXPECT_DOUBLE_EQ(copy->position.latitude, airport.position.latitude);
    }
    const std::string& id = airport.ident;
    // This recomputes the prefix rule. Only four capital letters qualify, with a runway of nonzero
    // length and no "[X]" name. Within each two-letter prefix the longest runway wins, and ties go
    // to the alphabetically smaller ident.
    const bool icao = id.size() == 4 && std::all_of(id.begin(), id.end(),
                                                    [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!icao || LongestRunway(airport) == 0.0 || airport.name.starts_with("[X]")) continue;
    const Airport*& best = largest[id.substr(0, 2)];
    if (best == nullptr || LongestRunway(airport) > LongestRunway(*best) ||
        (LongestRunway(airport) == LongestRunway(*best) && id < best->ident)) {
      best = &airport;
    }
  }
  // The number of prefixes MakeExtract reports must equal the number found here.
  EXPECT_EQ(summary.prefixes, largest.size());
  for (const auto& [prefix, airport] : largest) {
    EXPECT_NE(extract.FindAirport(airport->ident), nullptr) << prefix << " " << airport->ident;
  }
  const Airport* egll = extract.FindAirport("EGLL");
  ASSERT_NE(egll, nullptr);
  EXPECT_EQ(egll->city, "London");
  EXPECT_EQ(extract.FindAirport("KSEA")->city, "Seattle");

  // Far from Seattle, a chosen airport keeps its ILS and the navaids round
  // it; navaids near no airport kept are gone.
  const auto ils = extract.NearestVors(egll->position, 10000.0, 20, VorFilterBit(VorKind::Ils));
  EXPECT_FALSE(ils.empty());
  const double navaidRadius = options.navaidRadiusNm * kMetresPerNauticalMile;
  const auto nearEgll = [&](const World& world) {
    return world.NearestVors(egll->position, navaidRadius, 1000, kAllVorKinds).size() +
           world.NearestNdbs(egll->position, navaidRadius, 1000).size();
  };
  // There are more navaids near EGLL than its ILS entries alone, and the extract has exactly as
  // many there as the full world.
  EXPECT_GT(nearEgll(extract), ils.size());
  EXPECT_EQ(nearEgll(extract), nearEgll(full));
  const auto nearAnAirport = [&](GeoPoint place) {
    return !extract.NearestAirports(place, navaidRadius, 1).empty();
  };
  // Every kept VOR that is not an ILS, and every kept NDB, must lie within the navaid radius of
  // some kept airport.
  for (const Vor& vor : extract.Vors()) {
    if (vor.kind != VorKind::Ils) {
      EXPECT_TRUE(nearAnAirport(vor.position)) << vor.ident;
    }
  }
  for (const Ndb& ndb : extract.Ndbs()) EXPECT_TRUE(nearAnAirport(ndb.position)) << ndb.ident;
  // At least one navaid must have been dropped.
  EXPECT_LT(extract.Vors().size() + extract.Ndbs().size(), full.Vors().size() + full.Ndbs().size());
}

TEST(Extract, RefusesAMissingCentreAndOverwritingItsInput) {
  const std::filesystem::path dir = navdata_test::ScratchPath("extract-self");
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(navdata_test::BundledApt(), dir / "apt.dat.gz");
  std::filesystem::copy_file(navdata_test::BundledNav(), dir / "nav.dat.gz");
  const std::string before = navdata_test::ReadBytes(dir / "apt.dat.gz");
  struct Case {
    const char* centre;
    std::filesystem::path output;
    const char* message;
  };
  // The first case writes into the input's own directory, so its apt.dat.gz would overwrite the
  // input. The second names a centre that is not in the data.
  const Case cases[] = {
      {"KSEA", dir, "is the input file"},
      {"XNONE", navdata_test::ScratchPath("extract-none"), "has no airport XNONE"},
  };
  for (const Case& c : cases) {
    ExtractOptions options;
    options.aptFile = dir / "apt.dat.gz";
    options.navFile = dir / "nav.dat.gz";
    options.outputDir = c.output;
    options.centreIdent = c.centre;
    LoadReport report;
    std::ostringstream progress;
    try {
      MakeExtract(options, report, progress);
      ADD_FAILURE() << c.message;
    } catch (const NavDataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // After a refusal, the test expects no leftover nav.dat.gz.part in the output directory.
    EXPECT_FALSE(std::filesystem::exists(c.output / "nav.dat.gz.part"));
  }
  // The input apt.dat.gz must be byte for byte what it was before both attempts.
  EXPECT_EQ(navdata_test::ReadBytes(dir / "apt.dat.gz"), before);
}

}  // namespace
