// skelbor-navdata-extract: makes the bundled navigation data extract from the
// full world files (see data/README.md for the command that made data/).

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "sim/navdata/navdata_error.h"
#include "sim/navdata/tools/extract.h"

namespace {

constexpr const char* kUsage =
    "usage: skelbor-navdata-extract [options] FULL_APT FULL_NAV OUTPUT_DIR\n"
    "  Writes OUTPUT_DIR/apt.dat.gz and OUTPUT_DIR/nav.dat.gz: every airport and\n"
    "  navaid near the centre airport, plus the largest airports (longest runway)\n"
    "  of every two-letter ICAO prefix and their ILS rows, and every navaid near\n"
    "  any airport kept.\n"
    "  FULL_APT, FULL_NAV: X-Plane apt.dat and nav.dat, plain or gzip.\n"
    "options:\n"
    "  --centre IDENT         centre airport (default KSEA)\n"
    "  --radius NM            radius around the centre in nautical miles (default 250)\n"
    "  --per-prefix N         largest airports kept per ICAO prefix (default 3)\n"
    "  --navaid-radius NM     navaids kept round every airport kept (default 60)\n"
    "  --cities AIRPORTS_CSV  an OurAirports airports.csv: its rows of the airports\n"
    "                         kept go to OUTPUT_DIR/airports.csv.gz\n"
    "  --help                 show this text\n";

// Prints the message and the whole usage to stderr, and returns 2, the status used for every
// command-line fault.
int UsageError(const std::string& message) {
  std::cerr << "skelbor-navdata-extract: " << message << "\n" << kUsage;
  return 2;
}

// Accepts only text that strtod consumes completely and whose value is not negative. For example,
// "12.5" passes, while "12nm", "" and "-1" fail. value may be written even when false is returned,
// so callers use it only on true.
bool ParseNumberArgument(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  sim::navdata::ExtractOptions options;
  std::string positional[3];
  int positionals = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // This is checked before the value is taken, so an option given as the last argument is
    // reported instead of reading past argv.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--centre" || arg == "--radius" || arg == "--per-prefix" ||
        arg == "--navaid-radius" || arg == "--cities") {
      if (!hasValue) return UsageError(std::string(arg) + " needs a value");
      // The value is consumed here, so it is never seen again as a positional argument or an
      // option.
      const char* value = argv[++i];
      double number = 0.0;
      if (arg == "--centre") {
        options.centreIdent = value;
        // An empty centre ident is refused here, because an empty ident would match no airport
        // later.
        if (options.centreIdent.empty()) return UsageError("--centre needs an airport ident");
      } else if (arg == "--cities") {
        options.citiesFile = value;
        if (options.citiesFile.empty()) return UsageError("--cities needs a file");
      } else if (!ParseNumberArgument(value, number)) {
        return UsageError(std::string(arg) + " needs a number not below 0, not '" + value + "'");
      } else if (arg == "--radius") {
        options.radiusNm = number;
      } else if (arg == "--navaid-radius") {
        options.navaidRadiusNm = number;
      } else {
        // --per-prefix goes through the same number parse, so a fractional value such as 2.7 is
        // cut to 2 by the cast.
        options.perPrefix = static_cast<std::size_t>(number);
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + std::string(arg));
    } else if (positionals == 3) {
      return UsageError("too many arguments");
    } else {
      positional[positionals++] = std::string(arg);
    }
  }
  // All three positional arguments are required, in the fixed order apt, nav, output folder.
  if (positionals != 3) return UsageError("FULL_APT, FULL_NAV and OUTPUT_DIR are needed");
  options.aptFile = positional[0];
  options.navFile = positional[1];
  options.outputDir = positional[2];

  sim::navdata::LoadReport report;
  // MakeExtract writes its progress to stdout. Only a NavDataError is caught here, and it becomes
  // exit status 1.
  try {
    const sim::navdata::ExtractSummary summary =
        sim::navdata::MakeExtract(options, report, std::cout);
    std::cout << "Extract written to " << options.outputDir.string() << ": "
              << summary.nearbyAirports + summary.prefixAirports << " airports, "
              << summary.navaidRows << " navaid rows";
    if (!options.citiesFile.empty()) {
      std::cout << ", " << summary.cityRows << " rows of cities (a city for "
                << summary.airportsWithCity << " airports)";
    }
    std::cout << "\n";
  } catch (const sim::navdata::NavDataError& error) {
    std::cerr << "skelbor-navdata-extract: error: " << error.what() << "\n";
    return 1;
  }
  // Skipped input lines still end with status 0. They are only listed on stderr after the extract
  // has been written.
  if (report.ProblemCount() > 0) {
    std::cerr << "skelbor-navdata-extract: " << report.SkippedLines()
              << " bad input lines skipped:\n"
              << report.Summary();
  }
  return 0;
}
