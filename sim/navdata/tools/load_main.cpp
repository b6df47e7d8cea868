// skelbor-navdata-load: loads a world from apt.dat, nav.dat and, when given,
// an OurAirports airports.csv as the substitute simulator does, and reports
// what it holds, what was skipped and how long the load took.

#include <chrono>
#include <iostream>

#include "sim/navdata/navdata_error.h"
#include "sim/navdata/world.h"

int main(int argc, char** argv) {
  // The program takes two or three arguments after its name. Anything else prints the usage and
  // exits with 2, which is kept apart from 1 for a failed load.
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: skelbor-navdata-load APT_DAT NAV_DAT [AIRPORTS_CSV]\n"
                 "  loads the files (plain or gzip) with their indexes and the cities of\n"
                 "  an OurAirports airports.csv, and reports the counts, the skipped\n"
                 "  lines and the load time\n";
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  sim::navdata::LoadReport report;
  // The clock starts before World::Load, so the reported time covers reading, parsing and building
  // every index.
  const Clock::time_point start = Clock::now();
  sim::navdata::World world;
  try {
    // An empty path as the third file means that no cities are read.
    world = sim::navdata::World::Load(argv[1], argv[2], report, argc == 4 ? argv[3] : "");
  } catch (const sim::navdata::NavDataError& error) {
    std::cerr << "skelbor-navdata-load: error: " << error.what() << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::size_t runways = 0;
  std::size_t frequencies = 0;
  std::size_t cities = 0;
  // Runways, frequencies and cities are summed across all airports after the load. An airport
  // counts as having a city when its city text is not empty.
  for (const sim::navdata::Airport& airport : world.Airports()) {
    runways += airport.runways.size();
    frequencies += airport.frequencies.size();
    cities += airport.city.empty() ? 0 : 1;
  }
  std::cout << world.Airports().size() << " airports (" << cities << " with a city), " << runways
            << " runways, " << frequencies << " frequencies, " << world.Vors().size()
            << " VOR-list navaids, " << world.Ndbs().size() << " NDBs\n"
            << report.SkippedLines() << " lines skipped, " << report.ProblemCount() << " problems\n"
            << report.Summary() << "loaded in " << seconds << " s\n";
  return 0;
}
