// The bench's panel, live: the module loaded over the world by a bench
// session exactly as a bench script's `load` loads it, run a few frames at a
// time by the one thread that owns it, with everything a page shows of it.
//
// Not thread-safe: the module is single-threaded, so every member is called
// from the owning thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sim/bench/bench_session.h"
#include "sim/draw/font.h"
#include "sim/magnetic/model_date.h"

namespace serve {

struct SessionOptions {
  std::filesystem::path moduleFile;
  bench::WorldFiles world;
  std::optional<sim::magnetic::Date> date;  // of the magnetic variation; none: today
  // The module reads and writes this very file; none: a settings file that
  // names KSEA as the default airport, forgotten at the end.
  std::optional<std::filesystem::path> settingsFile;
};

// A fault of a request: it changed nothing.
using RequestError = bench::SessionError;

// Where the aircraft goes; a field left out keeps its value.
struct Placement {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> heading;
  std::optional<double> knots;
};

class LiveSession {
 public:
  // Loads the module; throws RequestError when the world or the settings
  // file is faulty and std::runtime_error when the module cannot be loaded.
  explicit LiveSession(const SessionOptions& options);
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  void RunFrames(int frames);

  // As the bench's commands of the same names; RequestError with the reason
  // when they cannot be made.
  void PlaceAircraft(const Placement& placement);
  void SetWind(double from, double knots);
  void SetUnits(int units);

  // The mouse at a gauge pixel, as the panel gives it. Throw RequestError
  // for an unknown gauge or a pixel off it.
  bool Click(const std::string& gauge, int x, int y, sim::MouseButton button);
  void Press(const std::string& gauge, int x, int y);
  void Release();
  nlohmann::json Hover(const std::string& gauge, int x, int y);

  // Calls SetICAO with a UTF-8 text; what GetICAO answers then, in UTF-8.
  std::string SetIcao(const std::string& utf8);
  // Frames run since the module was loaded.
  std::uint64_t Frame() const { return frame_; }

  // The module loaded anew over another world, with the settings file as it
  // is now; the aircraft starts again near the default airport. When that
  // fails the session goes on as it was, and the fault is thrown.
  void Reload(const bench::WorldFiles& world);

  // The page's view of everything but the faces, every text in UTF-8;
  // `withTrail` adds the aircraft's track so far.
  nlohmann::json State(bool withTrail);

  // Draws both faces, pixel for pixel as the host draws them (the page
  // enlarges them without smoothing), when what they show changed since the
  // last drawing; false when nothing changed.
  bool DrawIfChanged();
  const std::vector<std::uint8_t>& GpsPng() const { return gpsPng_; }
  const std::vector<std::uint8_t>& IconPng() const { return iconPng_; }

  const sim::navdata::World& World() const { return *bench_.LoadedWorld(); }

 private:
  struct TrailPoint {
    double latitude;
    double longitude;
  };
  void StartNearDefaultAirport();
  void NewTrail();
  void KeepKeyEvents();
  void KeepTrail();
  std::string Signature();

  bench::BenchSession bench_;
  draw::Font font_;
  std::string drawnSignature_;
  std::vector<std::uint8_t> gpsPng_;
  std::vector<std::uint8_t> iconPng_;
  std::uint64_t frame_ = 0;
  struct NamedKeyEvent {
    std::uint64_t serial;
    std::uint32_t id;
    std::uint32_t value;
  };
  std::deque<NamedKeyEvent> keyEvents_;  // the most recent, oldest first
  std::uint64_t keySerial_ = 0;
  std::vector<TrailPoint> trail_;  // thinned to half when full
  int trailStride_ = 18;           // frames between trail points
  std::uint64_t trailSerial_ = 0;  // a new trail begins where the aircraft is placed
  static constexpr std::size_t kKeyEventsKept = 40;
  static constexpr std::size_t kTrailPoints = 4096;
};

}  // namespace serve
