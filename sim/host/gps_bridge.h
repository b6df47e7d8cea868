// The registered-callback objects the host hands out for "fs9gps", answering
// from a pluggable GpsModule. Each object is laid out as the real host's
// compiler lays out its interface, a pointer to a table of code pointers, with
// every method in the slot the binary-interface facts give (host_abi.h), not
// the slot sdk/ declares. The methods the module has no use for are traps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/gps/gps_module.h"

namespace sim {

// How the gauge object answers the module's text reads.
enum class GpsTextAnswers {
  kBoth,      // the 8-bit getter answers, and the UTF-16 one where the host has it
  kWideOnly,  // as a 64-bit host's GPS module may: the 8-bit getter answers false
};

class GpsBridge {
 public:
  explicit GpsBridge(GpsModule& gps, GpsTextAnswers text_answers = GpsTextAnswers::kBoth);
  GpsBridge(const GpsBridge&) = delete;
  GpsBridge& operator=(const GpsBridge&) = delete;

  void* PanelCallback() { return &panel_; }
  void* AircraftCallback() { return &aircraft_; }

  // One callback object as the module sees it: its table of code pointers
  // first, one a slot.
  struct Object {
    const std::uintptr_t* slots;
    GpsBridge* bridge;
  };

  // What the slots do, each entered with the object's bridge.
  bool PropertyId(const char* keyword, std::int32_t* property_id);
  void* GaugeObject() { return &gauge_; }
  bool ReadText(std::int32_t property_id, const char** value);
  bool ReadWideText(std::int32_t property_id, const char16_t** value);
  bool ReadNumber(std::int32_t property_id, double* value);
  bool WriteText(std::int32_t property_id, const char* value);
  bool WriteNumber(std::int32_t property_id, double value);

 private:
  const std::string& Name(std::int32_t property_id) const;

  Object panel_;
  Object aircraft_;
  Object gauge_;
  GpsModule& gps_;
  GpsTextAnswers textAnswers_;
  // The module converts a name on every access: found by its characters,
  // without making a string of them.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::vector<std::string> names_;  // id - 1 → name
  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> ids_;
  std::string lastText_;  // valid until the next access
  std::u16string lastWideText_;
};

}  // namespace sim
