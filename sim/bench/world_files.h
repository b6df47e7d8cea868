// The navigation data a bench session reads: an apt.dat and a nav.dat, each
// plain or gzipped, and the airports' cities from an OurAirports airports.csv.
#pragma once

#include <filesystem>

namespace bench {

struct WorldFiles {
  std::filesystem::path apt;
  std::filesystem::path nav;
  std::filesystem::path cities;  // none: no cities
  // Each file gzipped or plain in the folder, the navaids as nav.dat or as
  // X-Plane's earth_nav.dat; the gzipped names when none is there; the
  // cities when airports.csv is there.
  static WorldFiles InFolder(const std::filesystem::path& folder);
  bool Exist() const;
};

}  // namespace bench
