/*
 * These tests drive the bench script runner through the `BenchTest` fixture, whose `Run` takes
 * script text and fills `out_` and `err_`. They cover several behaviours. Example scripts hold. A
 * faulty line stops the run with `kBadScript` and an error prefixed "test.skb:N: ". Failed
 * expectations print FAIL lines while the run goes on. Output text is UTF-8, in JSON too. Wind,
 * magnetic variation and dates behave as the tests expect. The command-line program exits with the
 * run's status, and the README's table matches the program's own list of commands. Some tests
 * build a `ScriptRunner` directly so they can set options before running.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sim/draw/text_encoding.h"
#include "sim/magnetic/model_date.h"
#include "sim/magnetic/world_magnetic_model.h"
#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

TEST_F(BenchTest, ExampleScriptsHoldTheirExpectations) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BENCH_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".skb") continue;
    // Only `.skb` files count, and at least two must exist. One of them is expected to write
    // scripted_airport.png into `folder_`.
    ++scripts;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(Run(text.str()), bench::kAllHeld) << entry.path() << "\n" << out_.str() << err_.str();
    EXPECT_EQ(out_.str().find("FAIL"), std::string::npos) << entry.path();
  }
  EXPECT_GE(scripts, 2);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "scripted_airport.png"));
}

TEST_F(BenchTest, FaultyLinesStopTheRunWithTheirNumber) {
  struct Case {
    std::string script;
    int line;
    std::string reason;
  };
  // Each case gives a script, the line number its error must name, and a substring of the reason.
  const std::vector<Case> cases = {
      {"# comment\n\nfly away\n", 3, "\"fly\" is not a command"},
      {"world moon\n", 1, "usage: world"},
      {"world nowhere.dat nav.dat\n", 1, "no navigation data file \"nowhere.dat\""},
      {"load\nworld builtin\n", 2, "before load"},
      {"world cut.dat cut.dat\nload\n", 2, "the navigation data: "},
      {"world cut.dat cut.dat nowhere.csv\n", 1, "no navigation data file \"nowhere.csv\""},
      {"world " WORLD_DATA_DIR "/apt.dat.gz " WORLD_DATA_DIR "/nav.dat.gz cut.dat\nload\n", 2,
       "cut.dat: no column \"ident\""},
      {"date\n", 1, "usage: date YYYY-MM-DD"},
      {"date 2026-02-30\n", 1, "\"2026-02-30\" is not a date YYYY-MM-DD"},
      {"load\ndate 2030-01-01\n", 2,
       "2030-01-01 is not within the years of the World Magnetic Model WMM-2025 (2025-01-01 to "
       "2029-12-31)"},
      {"gps scripted\nload\nflightplan\n", 3, "keeps no flight plan"},
      {"aircraft 95 0 0 100\n", 1, "-90 to 90 degrees latitude"},
      {"aircraft 47 -122 0 -1\n", 1, "knots from 0 to 2000"},
      {"wind 270 -5\n", 1, "wind knots from 0 to 500"},
      {"gps sideways\n", 1, "usage: gps"},
      {"gpsset FacilityValid 1\n", 1, "needs gps scripted"},
      {"gps scripted\ngpsset FacilityValid one\n", 2, "\"one\" is not a number"},
      {"aircraft 47 -122 0\n", 1, "usage: aircraft"},
      {"units 3\n", 1, "from 0 to 2"},
      {"frames 3\n", 1, "needs the module loaded first"},
      {"load\nsetting Default DefaultICAO KSEA\n", 2, "before load"},
      {"load\ngps absent\n", 2, "before load"},
      {"load\nload\n", 2, "loaded already"},
      {"load\nframes -1\n", 2, "not a whole number"},
      {"load\nclick HELP\n", 2, "unknown button \"HELP\""},
      {"load\nclick PAGE right hold 3\n", 2, "only the left button"},
      {"load\nclick PAGE twice\n", 2, "usage: click"},
      {"load\nexpect airportColour KSEA\n", 2, "no element \"airportColour\""},
      {"load\nexpect-color airportCity white\n", 2, "not a colour"},
      {"load\nexpect-key 103CA 225\n", 2, "not a key event id"},
      {"load\npng out.png 0\n", 2, "from 1 to 16"},
      {"load\nseticao " + std::string(70000, 'K') + "\n", 2, "a line longer than 65536 bytes"},
  };
  // cut.dat exists but holds no navigation data. Loading it as navigation data fails at the `load`
  // line, and as a third world file it lacks the "ident" column.
  std::ofstream("cut.dat") << "not navigation data\n";
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), bench::kBadScript) << c.script;
    const std::string err = err_.str();
    // `rfind(prefix, 0) == 0` holds only if the error starts with that prefix.
    EXPECT_EQ(err.rfind("test.skb:" + std::to_string(c.line) + ": ", 0), 0u) << c.script << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.script << err;
  }
}

TEST_F(BenchTest, FailedExpectationsAreEachReportedAndTheRunGoesOn) {
  const std::string script =
      std::string(kSeattle) +
      "expect airportName Seattle-Tacoma Intl\n"  // 14: the text has a leading blank
      "hidden airportCity\n"                      // 15
      "expect-color airportIdentChar0 ffffff\n"   // 16
      "expect detailsIdent KSEA:\n"               // 17
      "expect-key 0x10100 0\n"                    // 18
      "expect steeringIndicator 1\n"              // 19
      "expect airportName  Seattle-Tacoma Intl\n"
      "expect-color airportIdentChar0 00FFFF\n"
      "geticao\n";
  // Failed expectations give `kExpectationFailed`, not `kBadScript`.
  EXPECT_EQ(Run(script), bench::kExpectationFailed) << err_.str();
  const std::string out = out_.str();
  for (const char* fail :
       {"FAIL test.skb:14: expect airportName Seattle-Tacoma Intl: shows \" Seattle-Tacoma "
        "Intl\"\n",
        "FAIL test.skb:15: hidden airportCity: shown with \"  City: Seattle\"\n",
        "FAIL test.skb:16: expect-color airportIdentChar0 ffffff: drawn in 00ffff\n",
        "FAIL test.skb:17: expect detailsIdent KSEA:: hidden\n",
        "FAIL test.skb:18: expect-key 0x10100 0: no key events since the last `keys`\n",
        "FAIL test.skb:19: expect steeringIndicator 1: shows 0\n"}) {
    EXPECT_NE(out.find(fail), std::string::npos) << fail << "\n" << out;
  }
  EXPECT_EQ(out.find("FAIL test.skb:2"), std::string::npos) << out;
  // The `geticao` output appears only if the run continued past every failure.
  EXPECT_NE(out.find("A      KSEA\n"), std::string::npos) << out;  // the run went on
}

TEST_F(BenchTest, ScreenKeysAndSettingsPrintAsUtf8) {
  const std::string script =
      "gps scripted\n"
      "gpstext IcaoSearchCurrentIcao A      LFPG\n"
      "gpsset FacilityValid 1\n"
      "gpstext WaypointAirportIdent LFPG\n"
      "gpstext WaypointAirportCity Orléans\n"
      "setting UserWaypoints 1234 Café\n"
      "aircraft 49.0 2.5 0 0\n"
      "load 7\n"
      "frames 3\n"
      "screen\n"
      "click CLOSE\n"
      "keys\n"
      "keys\n"
      "click ICON\n"
      "expect-key 0x103CA 7\n"
      "keys\n"
      "ini\n";
  EXPECT_EQ(Run(script), bench::kAllHeld) << out_.str() << err_.str();
  const std::string out = out_.str();
  // The scripted city, given in UTF-8, comes back unchanged in the tab-separated dump.
  EXPECT_NE(out.find("airportCity\tffffff\t  City: Orléans\n"), std::string::npos) << out;
  EXPECT_NE(out.find("airportTrack\tffffff\t0.0°\n"), std::string::npos) << out;
  EXPECT_NE(out.find("steeringIndicator\t0\n"), std::string::npos) << out;
  // The close box and the icon toggle window 7; each event printed once.
  EXPECT_NE(out.find("0x103CA\tPANEL_ID_TOGGLE\t7\n0x103CA\tPANEL_ID_TOGGLE\t7\n[UserWaypoints]"),
            std::string::npos)
      << out;
  // `ini` prints the user waypoint setting with its UTF-8 value after the `[UserWaypoints]`
  // header.
  EXPECT_NE(out.find("1234=Café\n"), std::string::npos) << out;
}

TEST_F(BenchTest, TheWorldFliesTheWindAndAFixedVariationHoldsEverywhere) {
  const std::string setup =
      "setting Default DefaultICAO KSEA\n"
      "aircraft 47.1 -122.7 0 100\n"
      "wind 270 20\n";
  const std::string pages =
      "load\n"
      "seconds 2\n"
      "aircraft?\n"
      "flightplan\n"
      "click ACT right\n"
      "flightplan\n"
      "click PAGE\n"
      "frames 3\n";
  // Heading north, the wind from the west: the track drifts right.
  ASSERT_EQ(Run(setup + "magvar -12.5\n" + pages + "expect detailsMagVar -12.5°\n"),
            bench::kAllHeld)
      << out_.str() << err_.str();
  const std::string out = out_.str();
  // Wind 20 kt from 270 across a 100 kt northbound aircraft gives a track of atan(20/100) ≈ 11.3°
  // and a groundspeed of √(100² + 20²) ≈ 102.0 kt.
  EXPECT_NE(out.find("heading 0.0 track 11.3 groundspeed 102.0 kt\n"), std::string::npos) << out;
  EXPECT_NE(out.find("no direct-to destination\ndirect to KSEA Seattle Tacoma Intl at 47.45"),
            std::string::npos)
      << out;
  // `magvar` pins the aircraft's variation to the given value.
  EXPECT_EQ(runner_->Session().Panel().AircraftState().magneticVariation, -12.5);

  // Without magvar the aircraft carries the world's variation where it flies,
  // taken again each simulated second.
  ASSERT_EQ(Run(setup + pages + "seconds 60\n"), bench::kAllHeld) << err_.str();
  const sim::Aircraft& aircraft = runner_->Session().Panel().AircraftState();
  const double here = runner_->Session().LoadedWorld()->MagneticVariationAt(
      {aircraft.latitude, aircraft.longitude});
  EXPECT_GT(here, 14.0);
  EXPECT_LT(here, 16.0);
  EXPECT_NEAR(aircraft.magneticVariation, here, 0.001);
  // The destination ident is padded with blanks after the leading letter.
  EXPECT_EQ(runner_->Session().LoadedWorldGps()->DirectToDestination(), "A      KSEA");
}

TEST_F(BenchTest, TheDateIsTheModelsBeforeAndAfterLoad) {
  // Builds the expected detailsMagVar text for a date from the bundled model at the KSEA datum,
  // with one decimal and a UTF-8 degree sign (bytes C2 B0).
  const auto shown = [](const char* date) {
    const double year = sim::magnetic::DecimalYear(*sim::magnetic::ParseDate(date));
    const sim::navdata::GeoPoint ksea{47.45019, -122.31232};  // the bundled datum
    char text[32];
    std::snprintf(text, sizeof text, "%2.1f\xC2\xB0",
                  sim::magnetic::WorldMagneticModel::Bundled().Variation(ksea.latitude,
                                                                         ksea.longitude, year));
    return std::string(text);
  };
  // The two ends of the model's span must print differently, or the test could not see the date
  // change.
  ASSERT_NE(shown("2025-01-01"), shown("2029-12-31"));
  // The second `date` comes after `load`, and the next frames must show its variation.
  EXPECT_EQ(Run("date 2025-01-01\nsetting Default DefaultICAO KSEA\nload\nclick PAGE\nframes 3\n"
                "expect detailsMagVar " +
                shown("2025-01-01") + "\ndate 2029-12-31\nframes 3\nexpect detailsMagVar " +
                shown("2029-12-31") + "\n"),
            bench::kAllHeld)
      << out_.str() << err_.str();
  // A fixed variation holds over any date.
  EXPECT_EQ(Run("magvar 3\ndate 2025-01-01\nload\nclick PAGE\nframes 3\nexpect detailsMagVar "
                "3.0\xC2\xB0\n"),
            bench::kAllHeld)
      << out_.str() << err_.str();
}

int ExitStatusOf(const std::string& command) {
  // `std::system` returns a wait status. A child that did not exit normally maps to -1, which
  // cannot be confused with an exit code.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit codes: 1 for a failed expectation, 2 for an unreadable script or an unknown subcommand, 0
// for a passing example.
TEST_F(BenchTest, TheCommandLineExitsWithTheRunsStatus) {
  const std::string bench = std::string(SKELBOR_BENCH_FILE) + " run ";
  {
    std::ofstream failing("failing.skb");
    failing << "load\nexpect airportCity Nowhere\n";
  }
  EXPECT_EQ(ExitStatusOf(bench + "failing.skb > out.txt 2>&1"), 1);
  EXPECT_EQ(ExitStatusOf(bench + "missing.skb 2> err.txt"), 2);
  std::ifstream err("err.txt");
  std::string message;
  std::getline(err, message);
  EXPECT_NE(message.find("cannot read missing.skb"), std::string::npos) << message;
  EXPECT_EQ(ExitStatusOf(bench + std::string(BENCH_EXAMPLES_DIR) + "/no_gps_module.skb > out.txt"),
            0);
  EXPECT_EQ(ExitStatusOf(std::string(SKELBOR_BENCH_FILE) + " fly 2> err.txt"), 2);
}

// The README's table of commands is the program's own, row for row.
TEST(ScriptCommands, TheReadmeListsEachWithItsUsageAndEffect) {
  std::ifstream file(BENCH_README);
  std::stringstream readme;
  readme << file.rdbuf();
  // A `|` inside a cell is escaped so it does not split the Markdown table's columns.
  const auto escaped = [](std::string_view text) {
    std::string cell;
    for (const char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
  };
  std::string rows;
  for (const bench::CommandHelp& command : bench::ScriptRunner::Commands())
    rows += "| `" + escaped(command.usage) + "` | " + escaped(command.effect) + " |\n";
  // The rows must follow the header separator directly and end at a blank line, so the README
  // lists exactly these commands in this order.
  EXPECT_NE(readme.str().find("|---|---|\n" + rows + "\n"), std::string::npos)
      << "the README's table should read:\n"
      << rows;
}

// Idents and names of every byte are printed as UTF-8, in JSON too.
TEST_F(BenchTest, TextsOfEveryBytePrintAsUtf8) {
  // The airport file holds raw single bytes (C9, E9, 80) in the ident and name. The test expects
  // them to print as É, é and €.
  std::ofstream("apt.dat", std::ios::binary)
      << "I\n1000 Version\n\n1 20 1 0 K\xC9X Caf\xE9 \x80 Field\n"
         "100 30.48 1 0 0.00 0 2 1 13L 47.53799292 -122.30746100 73.15 0.00 2 0 0 1 "
         "31R 47.52916792 -122.30000000 110.95 0.00 2 0 0 1\n99\n";
  std::ofstream("nav.dat", std::ios::binary) << "I\n810 Version\n\n99\n";
  const std::string script =
      "world apt.dat nav.dat\nsetting Default DefaultICAO K\u00c9X\nload\nseconds 1\n"
      "click ACT right\nflightplan\n";
  // Runs the same script twice, plain and then JSON, each time with cleared streams and a new
  // runner so the results do not mix.
  for (const bool json : {false, true}) {
    out_.str("");
    err_.str("");
    runner_ = std::make_unique<bench::ScriptRunner>(
        SKELBOR_MODULE_FILE, bench::WorldFiles::InFolder(WORLD_DATA_DIR), out_, err_);
    runner_->PrintJson(json);
    std::istringstream in(script);
    EXPECT_EQ(runner_->Run(in, {"test.skb", folder_}), bench::kAllHeld) << err_.str();
    const std::string printed = out_.str();
    EXPECT_NE(printed.find("K\u00c9X"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Caf\u00e9 \u20ac Field"), std::string::npos) << printed;
    // Decoding finds no replacement character, so every printed byte sequence is valid UTF-8.
    EXPECT_EQ(text_encoding::DecodeUtf8(printed).find(U'\uFFFD'), std::u32string::npos)
        << "not UTF-8: " << printed;
  }
}

}  // namespace
}  // namespace bench_test
