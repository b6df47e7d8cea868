// skelbor-bench as people and programs use it: its arguments, a script piped
// in one command at a time, the conventions of script files, JSON output and
// the reasons a module cannot load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/magnetic/model_date.h"
#include "sim/magnetic/world_magnetic_model.h"
#include "tests/bench/bench_fixture.h"
#include "tests/bench/bench_process.h"

namespace bench_test {
namespace {

namespace fs = std::filesystem;

// What one finished bench process left: its exit status and all it wrote to stdout and stderr.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The bench executable becomes argv[0]. The whole input is sent before Finish waits for the exit
// and collects both streams. With the default empty input the process reads nothing.
Outcome Bench(std::vector<std::string> arguments, const std::string& input = "") {
  arguments.insert(arguments.begin(), SKELBOR_BENCH_FILE);
  BenchProcess bench(arguments);
  bench.Send(input);
  Outcome outcome{};
  outcome.status = bench.Finish(&outcome.out, &outcome.err);
  return outcome;
}

// Each case starts a fresh process. Status 0 means the text is looked for on stdout and stderr
// must be empty. Any other status means the text is on stderr and stdout must be empty.
TEST_F(BenchTest, ArgumentsAreParsedAndEveryWrongOneIsNamed) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;  // on stdout for status 0, on stderr otherwise
  };
  // The folder exists but holds no world files, so the --world case fails on the missing apt.dat
  // and nav.dat.
  fs::create_directories("empty");
  const std::vector<Case> cases = {
      {{"--help"}, 0, "Usage: skelbor-bench [OPTIONS] SUBCOMMAND"},
      {{"-h"}, 0, "demo"},
      {{"--version"}, 0, std::string("skelbor-bench ") + SKELBOR_VERSION + "\n"},
      {{"demo", "--help"}, 0, "--airport ICAO"},
      {{"demo", "--airport", "ksea", "--out", "lower case"}, 0, "default airport KSEA"},
      {{"run", "--help"}, 0, "--json"},
      {{}, 2, "A subcommand is required"},
      {{"fly"}, 2, "\"fly\" is not a command (demo, run, serve)"},
      {{"demo", "--bogus"}, 2, "--bogus"},
      {{"demo", "--out"}, 2, "--out"},
      {{"demo", "--start", "30"}, 2, "--start: \"30\" is not NM/BEARING"},
      {{"demo", "--wind", "300/-5"}, 2, "--wind: \"300/-5\" is not FROM/KNOTS"},
      {{"demo", "--units", "3"}, 2, "--units: Value 3 not in range 0 to 2"},
      {{"demo", "--airport", "SEATTLE"}, 2, "--airport: \"SEATTLE\" is not an airport ident"},
      {{"demo", "--world", "empty"}, 2, "--world: no apt.dat(.gz) and nav.dat(.gz)"},
      {{"serve", "--help"}, 0, "--date YYYY-MM-DD"},
      {{"demo", "--date", "2026-13-01"}, 2, "--date: \"2026-13-01\" is not a date YYYY-MM-DD"},
      {{"run", "x.skb", "--date", "2031-06-01"},
       2,
       "2031-06-01 is not within the years of the World Magnetic Model WMM-2025"},
      {{"run"}, 2, "SCRIPT is required"},
      {{"run", "a.skb", "b.skb"}, 2, "b.skb"},
      {{"run", "missing.skb"}, 2, "cannot read missing.skb"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Bench(c.arguments);
    std::string command;
    // The command line is rebuilt only to name the failing case in messages.
    for (const std::string& argument : c.arguments) command += " " + argument;
    EXPECT_EQ(outcome.status, c.status) << command << "\n" << outcome.err;
    const std::string& said = c.status == 0 ? outcome.out : outcome.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << command << "\n" << said;
    // The stream not searched must stay empty, so help never goes to stderr and errors never go to
    // stdout.
    EXPECT_EQ(c.status == 0 ? outcome.err : outcome.out, "") << command;
  }
}

// `run --date`: the Details page shows the model's variation of that day.
TEST_F(BenchTest, RunOnADateShowsThatDaysVariation) {
  const sim::navdata::GeoPoint ksea{47.45019, -122.31232};  // the bundled datum
  char shown[32];
  // One decimal and a degree sign in UTF-8, as the page draws it. A variation of 15.26, for
  // example, becomes "15.3°".
  std::snprintf(shown, sizeof shown, "%2.1f\xC2\xB0",
                sim::magnetic::WorldMagneticModel::Bundled().Variation(
                    ksea.latitude, ksea.longitude,
                    sim::magnetic::DecimalYear(*sim::magnetic::ParseDate("2029-12-31"))));
  // "-" reads the script from stdin. The bench must use the same date as the expected value above,
  // or the expect line fails.
  const Outcome outcome =
      Bench({"run", "-", "--date", "2029-12-31"},
            std::string("setting Default DefaultICAO KSEA\nload\nclick PAGE\nframes 3\n"
                        "expect detailsMagVar ") +
                shown + "\n");
  EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

TEST_F(BenchTest, RunFromStandardInputAnswersEachCommandAsItComes) {
  // The process stays open. ReadLine blocks until the bench writes its next stdout line.
  BenchProcess bench({SKELBOR_BENCH_FILE, "run", "-"});
  // Each answer must come before the next command is sent: a bench that
  // buffered its output would leave the test waiting here.
  bench.Send(kSeattle);
  bench.Send("tooltip PAGE\n");
  EXPECT_EQ(bench.ReadLine(), "Next Page");
  bench.Send("geticao\n");
  EXPECT_EQ(bench.ReadLine(), "A      KSEA");
  bench.Send("click CLOSE\nkeys\n");
  // keys lists each key event sent since load as id, name and value, separated by tabs.
  EXPECT_EQ(bench.ReadLine(), "0x103CA\tPANEL_ID_TOGGLE\t225");
  bench.Send("expect airportCity Nowhere\n");
  // Line numbers count stdin lines: kSeattle has 13, so tooltip is 14, geticao 15, click 16, keys
  // 17 and this expect 18.
  const auto fail = bench.ReadLine();
  ASSERT_TRUE(fail.has_value());
  EXPECT_EQ(fail->rfind("FAIL stdin:18: expect airportCity Nowhere: shows ", 0), 0u) << *fail;
  // expect-key is the one expectation that holds in the summary below. It prints nothing, so
  // nothing is read here.
  bench.Send("click ACT\nexpect-key AUTOPILOT_ON 0\n");
  // A typing error is reported, and the session goes on.
  bench.Send("clikc PAGE\n");
  bench.Send("geticao\n");
  // The command after the typing error is still answered.
  EXPECT_EQ(bench.ReadLine(), "A      KSEA");
  std::string out;
  std::string err;
  // A command error together with a failed expectation gives 2; a failed expectation alone gives
  // 1, as the script-file test shows.
  EXPECT_EQ(bench.Finish(&out, &err), 2);
  EXPECT_NE(err.find("stdin:21: \"clikc\" is not a command\n"), std::string::npos) << err;
  EXPECT_NE(err.find("1 expectation held, 1 failed\n"), std::string::npos) << err;
}

TEST_F(BenchTest, AScriptFileIsReadAsItsAuthorMeantIt) {
  // A BOM, Windows line ends, paths beside the script, messages naming it.
  fs::create_directories("flights/data");
  fs::copy_file(fs::path(WORLD_DATA_DIR) / "apt.dat.gz", "flights/data/apt.dat.gz");
  // The navaids go under the X-Plane name earth_nav.dat.gz, and the world line names both files
  // relative to the script.
  fs::copy_file(fs::path(WORLD_DATA_DIR) / "nav.dat.gz", "flights/data/earth_nav.dat.gz");
  // Binary mode keeps the BOM and the \r\n line ends exactly as written.
  std::ofstream("flights/flight.skb", std::ios::binary)
      << "\xEF\xBB\xBFworld data/apt.dat.gz data/earth_nav.dat.gz\r\n"
         "setting Default DefaultICAO KSEA\r\n"
         "load\r\n"
         "seconds 2\r\n"
         "expect airportName  Seattle Tacoma Intl\r\n"
         "expect-color airportIdentChar0 00ffff\r\n"
         "png face.png\r\n"
         "expect airportName  Somewhere Else\r\n";
  const Outcome outcome = Bench({"run", "flights/flight.skb"});
  // Status 1 means expectations failed but every command ran.
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  // The picture path is taken beside the script, not in the current folder.
  EXPECT_TRUE(fs::is_regular_file("flights/face.png"));
  EXPECT_FALSE(fs::exists("face.png"));
  // The reported line number is 8 although the file starts with a BOM and ends lines with \r\n.
  EXPECT_NE(outcome.out.find("FAIL flights/flight.skb:8: expect airportName  Somewhere Else: "),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(outcome.err, "2 expectations held, 1 failed\n");

  std::ofstream("flights/broken.skb") << "load\nframes many\n";
  const Outcome broken = Bench({"run", "flights/broken.skb"});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err.rfind("flights/broken.skb:2: \"many\" is not a whole number", 0), 0u)
      << broken.err;
}

TEST_F(BenchTest, JsonLinesForPrograms) {
  // With --json every reply is one JSON object on its own line.
  const Outcome outcome = Bench({"run", "--json", "-"}, std::string(kSeattle) +
                                                            "tooltip PAGE\n"
                                                            "tooltip CLOSE\n"
                                                            "click CLOSE\n"
                                                            "keys\n"
                                                            "aircraft?\n"
                                                            "screen\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream lines(outcome.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(line.starts_with("{") && line.ends_with("}")) << line;
    all.push_back(line);
  }
  // Two tooltips, keys and aircraft? give four lines, and screen gives at least two elements.
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(all[0], R"({"button":"PAGE","tooltip":"Next Page"})");
  // CLOSE's reply carries a helpId field in place of tooltip text.
  EXPECT_EQ(all[1], R"({"button":"CLOSE","helpId":43911})");
  EXPECT_EQ(all[2], R"({"id":"0x103CA","name":"PANEL_ID_TOGGLE","value":225})");
  // The aircraft was placed at 47.0 -122.0, heading 0, 120 knots by the aircraft line in kSeattle.
  EXPECT_EQ(all[3].rfind(R"({"lat":47.00)", 0), 0u) << all[3];
  EXPECT_TRUE(all[3].ends_with(R"(,"heading":0.0,"track":0.0,"groundspeedKnots":120.0})"))
      << all[3];
  EXPECT_NE(
      outcome.out.find(R"({"element":"airportCity","color":"ffffff","text":"  City: Seattle"})"),
      std::string::npos)
      << outcome.out;
  EXPECT_EQ(all.back(), R"({"element":"steeringIndicator","icon":0})");

  // Without a direct-to the flight plan reply is null.
  const Outcome plan = Bench({"run", "--json", "-"}, "load\nflightplan\n");
  EXPECT_EQ(plan.out, "{\"directTo\":null}\n") << plan.err;
}

TEST_F(BenchTest, AModuleThatCannotLoadIsNamedWithTheReasonAndLeavesNothingBehind) {
  // "MZ" is the start of a Windows executable; the zeros only pad the file.
  std::ofstream("windows.gau", std::ios::binary) << "MZ\x90" << std::string(200, '\0');
  fs::create_directories("alone");
  // The real module, copied alone, is missing the 256.bmp it needs beside it.
  fs::copy_file(SKELBOR_MODULE_FILE, "alone/skelbor.gau");
  std::ofstream("text.gau") << "not a module at all\n";
  struct Case {
    std::string module;
    std::string reason;
  };
  // The bench gets a temporary folder of its own: other programs' leftovers in
  // the shared one (a process killed elsewhere, a reused process id) are not its.
  const fs::path scratch = fs::absolute("tmp");
  fs::create_directories(scratch);
  const char* shared = std::getenv("TMPDIR");
  const std::string restore = shared != nullptr ? shared : "";
  // The bench's temporary files go to scratch, so anything left there after a failed load is the
  // bench's own.
  setenv("TMPDIR", scratch.c_str(), 1);
  for (const Case& c : std::vector<Case>{
           {"windows.gau", "windows.gau: a Windows DLL: the bench loads the native build"},
           {"alone/skelbor.gau", "alone/skelbor.gau: 256.bmp must be beside the module"},
           {"missing.gau", "missing.gau: no such file"},
           {"text.gau", "text.gau: not a shared object"},
       }) {
    BenchProcess bench({SKELBOR_BENCH_FILE, "run", "--module", c.module, "-"});
    bench.Send("load\n");
    std::string err;
    EXPECT_EQ(bench.Finish(nullptr, &err), 2) << c.module;
    EXPECT_NE(err.find("stdin:1: cannot load the module " + c.reason), std::string::npos) << err;
    // Each entry left in scratch after a failed load is a test failure.
    for (const auto& entry : fs::directory_iterator(scratch)) ADD_FAILURE() << entry.path();
  }
  // TMPDIR is restored, or unset if it was unset before, so later tests see the shared one.
  if (shared != nullptr)
    setenv("TMPDIR", restore.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(BenchTest, TheNavaidsMayBeNamedAsXPlaneNamesThem) {
  struct Case {
    std::vector<std::string> files;
    std::string apt;
    std::string nav;
  };
  // Case 2 shows a .gz file chosen over the plain one. Case 5 shows nav.dat chosen over
  // earth_nav.dat.
  const std::vector<Case> cases = {
      {{"apt.dat", "nav.dat"}, "apt.dat", "nav.dat"},
      {{"apt.dat.gz", "nav.dat.gz", "nav.dat"}, "apt.dat.gz", "nav.dat.gz"},
      {{"apt.dat", "earth_nav.dat"}, "apt.dat", "earth_nav.dat"},
      {{"apt.dat.gz", "earth_nav.dat.gz"}, "apt.dat.gz", "earth_nav.dat.gz"},
      {{"apt.dat", "nav.dat", "earth_nav.dat"}, "apt.dat", "nav.dat"},
  };
  for (const Case& c : cases) {
    fs::remove_all("world");
    fs::create_directories("world");
    // The contents are no valid world, so the choice and Exist rest on file names alone.
    for (const std::string& file : c.files) std::ofstream("world/" + file) << "x";
    const auto world = bench::WorldFiles::InFolder("world");
    EXPECT_TRUE(world.Exist());
    EXPECT_EQ(world.apt.filename(), c.apt);
    EXPECT_EQ(world.nav.filename(), c.nav);
  }
  // With nav.dat and earth_nav.dat still present but no apt.dat, Exist is false.
  fs::remove("world/apt.dat");
  EXPECT_FALSE(bench::WorldFiles::InFolder("world").Exist());
}

}  // namespace
}  // namespace bench_test
