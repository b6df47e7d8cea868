/*
 * Finds a folder's apt, navaid and city files, trying for each name the gzipped form before the
 * plain one. Navaids are looked for in the order nav.dat.gz, nav.dat, earth_nav.dat.gz,
 * earth_nav.dat.
 */
#include "sim/bench/world_files.h"

#include <initializer_list>
#include <string>

namespace bench {

WorldFiles WorldFiles::InFolder(const std::filesystem::path& folder) {
  const auto find = [&](std::initializer_list<const char*> names) {
    for (const std::string name : names) {
      for (const std::string& file : {name + ".gz", name}) {
        if (std::filesystem::is_regular_file(folder / file)) return folder / file;
      }
    }
    // When nothing matches, the first gzipped name is returned, so Exist() then reports false.
    return folder / (std::string(*names.begin()) + ".gz");
  };
  const std::filesystem::path cities = find({"airports.csv"});
  // Unlike apt and nav, a missing airports.csv gives an empty cities path.
  return {find({"apt.dat"}), find({"nav.dat", "earth_nav.dat"}),
          std::filesystem::is_regular_file(cities) ? cities : std::filesystem::path()};
}

bool WorldFiles::Exist() const {
  return std::filesystem::is_regular_file(apt) && std::filesystem::is_regular_file(nav);
}

}  // namespace bench
