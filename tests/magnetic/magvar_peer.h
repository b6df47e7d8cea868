// The npm package magvar as a peer of the World Magnetic Model: its
// declinations for the same date and places, by running node.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace magnetic_test {

struct Place {
  double latitude;
  double longitude;
};

// magvar's declinations, degrees east; throws std::runtime_error with what
// node said when the peer cannot run (scripts/install-deps all installs it).
inline std::vector<double> MagvarPeer(const std::string& date, const std::vector<Place>& places) {
  std::string command = "NODE_PATH='" MAGVAR_NODE_MODULES "' node '" MAGVAR_PEER_SCRIPT "' " + date;
  for (const Place& place : places) {
    command += " " + std::to_string(place.latitude) + "," + std::to_string(place.longitude);
  }
  command += " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run node");
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  const int status = pclose(pipe);
  std::vector<double> declinations;
  std::size_t at = 0;
  while (status == 0 && at < said.size()) {
    std::size_t used = 0;
    try {
      declinations.push_back(std::stod(said.substr(at), &used));
    } catch (const std::exception&) {
      break;
    }
    at = said.find('\n', at + used);
    at = at == std::string::npos ? said.size() : at + 1;
  }
  if (status != 0 || declinations.size() != places.size()) {
    throw std::runtime_error("the magvar peer (node with npm's magvar in " MAGVAR_NODE_MODULES
                             ", installed by scripts/install-deps all) did not answer: " +
                             said);
  }
  return declinations;
}

}  // namespace magnetic_test
