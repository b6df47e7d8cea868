// The host for long runs: flies ACT legs between the airports around
// Seattle-Tacoma for many simulated hours as fast as the machine goes, and
// reports each hour's frame times (p99, worst) and the resident memory.
//
//   host_soak [--hours N]      (12 by default)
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

}  // namespace

int main(int argc, char** argv) {
  int hours = 12;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
      hours = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: host_soak [--hours N]\n");
      return 2;
    }
  }
  if (hours < 1 || hours > 1000) {
    std::fprintf(stderr, "host_soak: --hours takes 1 to 1000\n");
    return 2;
  }
  std::ostringstream out;
  std::ostringstream err;
  bench::ScriptRunner runner(SKELBOR_MODULE_FILE, bench::WorldFiles::InFolder(SKELBOR_DATA_DIR),
                             out, err);
  std::istringstream setup(
      "setting Default DefaultICAO KSEA\nload\naircraft 47.2 -122.6 0 250\nwind 300 20\n");
  if (runner.Run(setup) != bench::kAllHeld) {
    std::fprintf(stderr, "host_soak: %s%s", err.str().c_str(), out.str().c_str());
    return 1;
  }
  sim::Panel& panel = runner.Session().Panel();
  sim::Gauge& gps = *panel.FindGauge("gps");
  const bench::ButtonPlace& act = *bench::FindButton("ACT");

  std::printf(
      "hour  legs  frames   p99 frame   worst frame (CPU)      over 1 ms (preempted)   resident "
      "MB\n");
  const double start_mb = ResidentMegabytes();
  std::printf("start                                                      %8.2f\n", start_mb);
  std::vector<double> frame_us(kFramesPerHour);
  // Wall time counts the moments the machine gave the core to another
  // process; the thread's CPU time is the host's own work.
  std::vector<double> cpu_us(kFramesPerHour);
  double worst_cpu_overall = 0.0;
  long preempted = 0;  // frames over 1 ms in which another process had the core
  double worst_overall = 0.0;
  int legs = 0;
  std::size_t next_airport = 0;
  bool flying = false;
  for (int hour = 1; hour <= hours; ++hour) {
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
      const double cpu_before = ThreadCpuMicroseconds();
      const long switches_before = InvoluntarySwitches();
      const auto before = std::chrono::steady_clock::now();
      runner.Session().RunFrames(1);
      const auto after = std::chrono::steady_clock::now();
      const double us = std::chrono::duration<double, std::micro>(after - before).count();
      frame_us[static_cast<std::size_t>(frame)] = us;
      cpu_us[static_cast<std::size_t>(frame)] = ThreadCpuMicroseconds() - cpu_before;
      if (us > 1000.0 && InvoluntarySwitches() != switches_before) ++preempted;
      panel.ClearKeyEvents();  // a live bench keeps only the latest
    }
    const double worst = *std::max_element(frame_us.begin(), frame_us.end());
    const double worst_cpu = *std::max_element(cpu_us.begin(), cpu_us.end());
    worst_overall = std::max(worst_overall, worst);
    worst_cpu_overall = std::max(worst_cpu_overall, worst_cpu);
    const auto slow =
        std::count_if(frame_us.begin(), frame_us.end(), [](double us) { return us > 1000.0; });
    std::printf("%4d  %4d  %6d  %8.1f us  %8.1f us (%6.1f us)  %4ld (%4ld)   %8.2f\n", hour, legs,
                kFramesPerHour, Percentile(frame_us, 0.99), worst, worst_cpu,
                static_cast<long>(slow), preempted, ResidentMegabytes());
    preempted = 0;
    std::fflush(stdout);
  }
  std::printf(
      "worst frame over %d simulated hours: %.1f us wall, %.1f us of the thread's CPU; "
      "resident memory %+.2f MB since the start\n",
      hours, worst_overall, worst_cpu_overall, ResidentMegabytes() - start_mb);
  return 0;
}
