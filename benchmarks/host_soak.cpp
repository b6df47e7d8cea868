// The host for long runs: flies ACT legs between the airports around
// Seattle-Tacoma for many simulated hours as fast as the machine goes, and
// reports each hour's frame times (p99, worst) and the resident memory.
//
//   host_soak [--hours N] [--runs R]      (12 hours, 3 runs by default)
//
// The flight is the same in every run (the module loaded afresh, the same
// legs, the magnetic variation of a fixed date), so each frame does the same
// work each time. A frame's work is the least of its times over the runs: a
// machine shared with other processes, or a virtual machine whose host takes
// its core for a moment, stretches single frames of a run, rarely the same
// frame twice. The stretched frames of each run are reported as well.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/bench/button_places.h"
#include "sim/bench/script_runner.h"

namespace {

// The legs: each airport in turn, round and round.
constexpr const char* kAirports[] = {"KBFI", "KPAE", "KOLM", "KTIW", "KRNT", "KSEA"};
constexpr int kFramesPerHour = 18 * 3600;
constexpr double kSlowMicroseconds = 1000.0;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

long InvoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// What one run measured of one simulated hour.
struct Hour {
  int legs = 0;             // begun by the end of the hour
  double worstWall = 0.0;   // microseconds
  double worstCpu = 0.0;    // of the thread's own time
  long slow = 0;            // frames over 1 ms of wall time
  long preempted = 0;       // of them, those in which another process had the core
  double residentMb = 0.0;  // at the end of the hour
  double latitude = 0.0;    // of the aircraft at the end: the same in every run
  double longitude = 0.0;
};

// Flies the hours once from a fresh load; each frame's times go into the
// least-so-far of every frame (cpu, wall: hours * kFramesPerHour each).
// Returns false with the reason on stderr when the module cannot load.
bool Run(int hours, std::vector<double>& least_cpu, std::vector<double>& least_wall,
         std::vector<Hour>& measured, double& loaded_mb) {
  std::ostringstream out;
  std::ostringstream err;
  bench::ScriptRunner runner(SKELBOR_MODULE_FILE, bench::WorldFiles::InFolder(SKELBOR_DATA_DIR),
                             out, err);
  std::istringstream setup(
      "date 2026-12-13\nsetting Default DefaultICAO KSEA\nload\naircraft 47.2 -122.6 0 250\n"
      "wind 300 20\n");
  if (runner.Run(setup) != bench::kAllHeld) {
    std::fprintf(stderr, "host_soak: %s%s", err.str().c_str(), out.str().c_str());
    return false;
  }
  loaded_mb = ResidentMegabytes();
  sim::Panel& panel = runner.Session().Panel();
  sim::Gauge& gps = *panel.FindGauge("gps");
  const bench::ButtonPlace& act = *bench::FindButton("ACT");
  int legs = 0;
  std::size_t next_airport = 0;
  bool flying = false;
  measured.assign(static_cast<std::size_t>(hours), Hour{});
  for (int hour = 0; hour < hours; ++hour) {
    Hour& h = measured[static_cast<std::size_t>(hour)];
    for (int frame = 0; frame < kFramesPerHour; ++frame) {
      if (!flying || !panel.AircraftState().headingHold) {
        // A new leg: the next airport as another module would set it, then ACT.
        panel.CallSetIcao(kAirports[next_airport]);
        next_airport = (next_airport + 1) % std::size(kAirports);
        runner.Session().RunFrames(6);  // the facility settles
        gps.Click(act.x, act.y, sim::MouseButton::kLeft);
        flying = true;
        ++legs;
      }
      // Wall time counts the moments the machine gave the core to another
      // process; the thread's CPU time is the host's own work.
      const double cpu_before = ThreadCpuMicroseconds();
      const long switches_before = InvoluntarySwitches();
      const auto before = std::chrono::steady_clock::now();
      runner.Session().RunFrames(1);
      const auto after = std::chrono::steady_clock::now();
      const double wall = std::chrono::duration<double, std::micro>(after - before).count();
      const double cpu = ThreadCpuMicroseconds() - cpu_before;
      const std::size_t at =
          static_cast<std::size_t>(hour) * kFramesPerHour + static_cast<std::size_t>(frame);
      least_cpu[at] = std::min(least_cpu[at], cpu);
      least_wall[at] = std::min(least_wall[at], wall);
      h.worstWall = std::max(h.worstWall, wall);
      h.worstCpu = std::max(h.worstCpu, cpu);
      if (wall > kSlowMicroseconds) {
        ++h.slow;
        if (InvoluntarySwitches() != switches_before) ++h.preempted;
      }
      panel.ClearKeyEvents();  // a live bench keeps only the latest
    }
    h.legs = legs;
    h.residentMb = ResidentMegabytes();
    h.latitude = panel.AircraftState().latitude;
    h.longitude = panel.AircraftState().longitude;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int hours = 12;
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
      hours = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: host_soak [--hours N] [--runs R]\n");
      return 2;
    }
  }
  if (hours < 1 || hours > 1000 || runs < 1 || runs > 20) {
    std::fprintf(stderr, "host_soak: --hours takes 1 to 1000, --runs 1 to 20\n");
    return 2;
  }
  const std::size_t frames = static_cast<std::size_t>(hours) * kFramesPerHour;
  std::vector<double> least_cpu(frames, 1e300);
  std::vector<double> least_wall(frames, 1e300);
  std::vector<std::vector<Hour>> measured(static_cast<std::size_t>(runs));
  std::vector<double> loaded_mb(static_cast<std::size_t>(runs));

  std::printf("run  hour  legs   worst frame (CPU)      over 1 ms (preempted)   resident MB\n");
  for (int run = 0; run < runs; ++run) {
    std::vector<Hour>& hours_of_run = measured[static_cast<std::size_t>(run)];
    double& loaded = loaded_mb[static_cast<std::size_t>(run)];
    if (!Run(hours, least_cpu, least_wall, hours_of_run, loaded)) return 1;
    std::printf("%3d  loaded                                                 %8.2f\n", run + 1,
                loaded);
    for (int hour = 0; hour < hours; ++hour) {
      const Hour& h = hours_of_run[static_cast<std::size_t>(hour)];
      std::printf("%3d  %4d  %4d  %8.1f us (%8.1f us)  %4ld (%4ld)             %8.2f\n", run + 1,
                  hour + 1, h.legs, h.worstWall, h.worstCpu, h.slow, h.preempted, h.residentMb);
      const Hour& first = measured[0][static_cast<std::size_t>(hour)];
      if (h.latitude != first.latitude || h.longitude != first.longitude || h.legs != first.legs) {
        std::fprintf(stderr,
                     "host_soak: run %d flew otherwise than run 1 in hour %d: the frames cannot "
                     "be compared\n",
                     run + 1, hour + 1);
        return 1;
      }
    }
    std::fflush(stdout);
  }

  std::printf("\nthe host's work, each frame's least time over %d runs:\n", runs);
  std::printf("hour  p99 frame (CPU)   worst frame (CPU)   worst frame (wall)\n");
  double worst_cpu = 0.0;
  double worst_wall = 0.0;
  for (int hour = 0; hour < hours; ++hour) {
    const auto first = static_cast<std::ptrdiff_t>(hour) * kFramesPerHour;
    const std::vector<double> cpu(least_cpu.begin() + first,
                                  least_cpu.begin() + first + kFramesPerHour);
    const std::vector<double> wall(least_wall.begin() + first,
                                   least_wall.begin() + first + kFramesPerHour);
    const double hour_cpu = *std::max_element(cpu.begin(), cpu.end());
    const double hour_wall = *std::max_element(wall.begin(), wall.end());
    worst_cpu = std::max(worst_cpu, hour_cpu);
    worst_wall = std::max(worst_wall, hour_wall);
    std::printf("%4d  %10.1f us     %10.1f us       %10.1f us\n", hour + 1, Percentile(cpu, 0.99),
                hour_cpu, hour_wall);
  }
  // Memory: within a run from the first hour on, and from one load to the next.
  double growth = 0.0;
  for (const std::vector<Hour>& run : measured) {
    growth = std::max(growth, run.back().residentMb - run.front().residentMb);
  }
  std::printf(
      "worst frame over %d simulated hours (%d legs): %.1f us of the thread's CPU, %.1f us wall\n"
      "resident memory: at most %+.2f MB from the first hour to the last of a run; %.2f MB after "
      "the first load, %.2f MB after the last\n",
      hours, measured.back().back().legs, worst_cpu, worst_wall, growth, loaded_mb.front(),
      loaded_mb.back());
  return 0;
}
