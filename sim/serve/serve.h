// skelbor-bench serve: the live bench in a web page.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sim/bench/world_files.h"
#include "sim/magnetic/model_date.h"

namespace serve {

struct ServeOptions {
  std::filesystem::path moduleFile;
  bench::WorldFiles world;
  std::optional<sim::magnetic::Date> date;  // of the magnetic variation; none: today
  std::string listen = "127.0.0.1";
  int port = 8018;  // 0: any free port
  bool open = false;
  // The module's settings file: the module reads it and writes its keys
  // into it as it runs (made naming KSEA the default airport when missing);
  // none: such a file, forgotten at the end.
  std::optional<std::filesystem::path> settingsFile;
};

// Serves until SIGINT or SIGTERM. Prints the page's address on stdout once
// it listens. Returns 0 after a clean stop, 1 when the port cannot be had or
// the module not loaded, 2 for faulty options.
int Serve(const ServeOptions& options);

}  // namespace serve
