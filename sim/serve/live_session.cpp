/*
 * Wraps a bench session so the live page can drive it. The constructor loads the module and places
 * the aircraft. RunFrames advances it one frame at a time, collecting key events and sampling the
 * aircraft's trail as it goes. State and Hover turn what the panel shows into JSON with UTF-8
 * texts, and DrawIfChanged re-encodes the two gauge faces as PNG only when a text signature of
 * their elements differs from the one last drawn. Reload resets counters, trail and signature
 * before placing the aircraft again, so the next draw always renders.
 */
#include "sim/serve/live_session.h"

#include <cmath>
#include <cstdio>

#include "sim/draw/font_files.h"
#include "sim/draw/png.h"
#include "sim/draw/text_encoding.h"
#include "sim/keys/key_events.h"
#include "sim/navdata/geo.h"

namespace serve {
namespace {

using text_encoding::Cp1252ToUtf8;

// Any cursor value other than the three named ones is reported as "none".
const char* CursorName(std::int32_t cursor) {
  switch (cursor) {
    case CURSOR_UPARROW:
      return "uparrow";
    case CURSOR_DOWNARROW:
      return "downarrow";
    case CURSOR_HAND:
      return "hand";
    default:
      return "none";
  }
}

nlohmann::json PointJson(sim::navdata::GeoPoint point) {
  return {{"lat", point.latitude}, {"lon", point.longitude}};
}

}  // namespace

LiveSession::LiveSession(const SessionOptions& options)
    : bench_(options.moduleFile, options.world),
      font_(draw::GaugeFontFile(), draw::kGaugeFontPixelsPerEm) {
  if (options.settingsFile) {
    bench_.UseSettingsFile(*options.settingsFile);
  } else {
    // Without a settings file, KSEA is written as the default airport so StartNearDefaultAirport
    // has an ident to look up.
    bench_.WriteSetting("Default", "DefaultICAO", "KSEA");
  }
  if (options.date) bench_.SetDate(*options.date);
  // The settings and date are given before Load, so they are in place when the module loads.
  bench_.Load("");
  StartNearDefaultAirport();
  // The first draw fills gpsPng_ and iconPng_, so the faces exist before any frame has run.
  DrawIfChanged();
}

LiveSession::~LiveSession() = default;

// Some 20 NM south-west of the default airport, flying toward it at 150
// knots in a breeze; at 0, 0 standing still when the world does not know it.
void LiveSession::StartNearDefaultAirport() {
  const sim::navdata::Airport* airport =
      World().FindAirport(bench::AirportIdentOf(bench_.GetIcao()));
  if (airport == nullptr) {
    bench_.PlaceAircraft(0, 0, 0, 0);
    return;
  }
  const sim::navdata::GeoPoint at = airport->position;
  // 0.24 degrees of latitude is about 14.4 NM south. Dividing the longitude offset by
  // cos(latitude) makes the westward offset about 14.4 NM too, roughly 20 NM in all. At 47.45
  // degrees, cos is about 0.676, so the longitude offset is about 0.355 degrees; heading 45 points
  // back toward the airport.
  bench_.PlaceAircraft(
      at.latitude - 0.24,
      at.longitude - 0.24 / std::cos(at.latitude * sim::navdata::kDegreesToRadians), 45, 150);
  bench_.SetWind(300, 15);
}

void LiveSession::NewTrail() {
  trail_.clear();
  ++trailSerial_;
  KeepTrail();
}

void LiveSession::PlaceAircraft(const Placement& placement) {
  const sim::Aircraft& now = bench_.Aircraft();
  // Each field left out keeps the aircraft's current value; speed falls back to airspeed, or to
  // ground speed when there is no airspeed.
  bench_.PlaceAircraft(placement.latitude.value_or(now.latitude),
                       placement.longitude.value_or(now.longitude),
                       placement.heading.value_or(now.trueHeading),
                       placement.knots.value_or(now.airspeedKnots.value_or(now.groundSpeedKnots)));
  // Placing starts a new trail with a new serial, so the page can tell the old track no longer
  // joins the new one.
  NewTrail();
}

void LiveSession::SetWind(double from, double knots) { bench_.SetWind(from, knots); }

void LiveSession::SetUnits(int units) { bench_.SetUnits(units); }

void LiveSession::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Frames run singly so key events are gathered after each frame, and the trail is sampled on
    // exact multiples of the stride.
    bench_.RunFrames(1);
    ++frame_;
    KeepKeyEvents();
    // With the initial stride of 18, a point is kept at frames 18, 36, 54 and so on; after one
    // thinning, only every 36th frame adds a point.
    if (frame_ % static_cast<std::uint64_t>(trailStride_) == 0) KeepTrail();
  }
}

void LiveSession::KeepKeyEvents() {
  for (const sim::KeyEvent& event : bench_.KeyEvents()) {
    keyEvents_.push_back({++keySerial_, event.id, event.value});
    // Only the newest kKeyEventsKept events stay, but keySerial_ keeps counting, so a reader can
    // tell which events it has not yet seen.
    if (keyEvents_.size() > kKeyEventsKept) keyEvents_.pop_front();
  }
  bench_.ClearKeyEvents();
}

void LiveSession::KeepTrail() {
  const sim::Aircraft& aircraft = bench_.Aircraft();
  // When 4096 points are held, indices 0, 2, …, 4094 survive as 2048 points, the new point makes
  // 2049, and the stride doubles.
  if (trail_.size() == kTrailPoints) {
    // Every other point goes and the rest come half as often: the whole
    // flight stays, ever coarser, in bounded memory.
    for (std::size_t i = 0; i < kTrailPoints / 2; ++i) trail_[i] = trail_[2 * i];
    trail_.resize(kTrailPoints / 2);
    trailStride_ *= 2;
  }
  trail_.push_back({aircraft.latitude, aircraft.longitude});
}

bool LiveSession::Click(const std::string& gauge, int x, int y, sim::MouseButton button) {
  return bench_.Click(gauge, x, y, button);
}

void LiveSession::Press(const std::string& gauge, int x, int y) { bench_.Press(gauge, x, y); }

void LiveSession::Release() { bench_.Release(); }

nlohmann::json LiveSession::Hover(const std::string& gauge, int x, int y) {
  const sim::TooltipView tooltip = bench_.Tooltip(gauge, x, y);
  return {{"cursor", CursorName(bench_.CursorAt(gauge, x, y))},
          {"tooltip", Cp1252ToUtf8(tooltip.text)},
          {"helpId", tooltip.helpId}};
}

std::string LiveSession::SetIcao(const std::string& utf8) {
  const std::string cp1252 = text_encoding::Utf8ToCp1252(utf8);
  // The 64-character limit applies to the CP1252 text, after conversion, and the throw comes
  // before the bench is touched.
  if (cp1252.size() > 64) throw RequestError("an ICAO text of more than 64 characters is none");
  bench_.SetIcao(cp1252);
  // The answer is what GetIcao reports after the call, not an echo of the input.
  return Cp1252ToUtf8(bench_.GetIcao());
}

void LiveSession::Reload(const bench::WorldFiles& world) {
  bench_.Reload(world);
  frame_ = 0;
  keyEvents_.clear();
  trail_.clear();
  // The stride returns to its starting value, matching the member's initializer.
  trailStride_ = 18;
  trailSerial_ = 0;
  StartNearDefaultAirport();
  // Clearing the signature forces DrawIfChanged to render, since a signature never equals the
  // empty string.
  drawnSignature_.clear();
  DrawIfChanged();
}

nlohmann::json LiveSession::State(bool withTrail) {
  const sim::Aircraft& aircraft = bench_.Aircraft();
  const std::string icao = bench_.GetIcao();
  nlohmann::json state = {
      {"frame", frame_},
      {"simTime", bench_.Panel().SimTime()},
      {"aircraft",
       {{"lat", aircraft.latitude},
        {"lon", aircraft.longitude},
        {"heading", aircraft.trueHeading},
        {"track", aircraft.TrueTrack()},
        {"groundSpeed", aircraft.groundSpeedKnots},
        {"airspeed", aircraft.airspeedKnots.value_or(aircraft.groundSpeedKnots)},
        {"magVar", aircraft.magneticVariation},
        {"autopilot", aircraft.autopilotMaster},
        {"headingHold", aircraft.headingHold},
        {"selectedHeading", aircraft.selectedHeading}}},
      {"wind", {{"from", aircraft.windFromDegrees}, {"knots", aircraft.windKnots}}},
      {"units", aircraft.units},
      {"steering", bench_.Lamp() == 1},
      {"windowOpen", bench_.Panel().WindowOpen(sim::Panel::kGpsWindow)},
      {"getIcao", Cp1252ToUtf8(icao)},
      {"settings", Cp1252ToUtf8(bench_.SettingsText())},
      {"trailSerial", trailSerial_},
  };
  // What the display shows, element by element, as a bench script's `screen`.
  nlohmann::json screen = nlohmann::json::object();
  // Elements are keyed by name, so a later line with the same element name replaces an earlier
  // one.
  for (const bench::ScreenLine& shown : bench_.Screen()) {
    screen[std::string(shown.element)] = {{"text", Cp1252ToUtf8(shown.text)},
                                          {"color", bench::HexColor(shown.color)}};
  }
  state["screen"] = std::move(screen);
  // The current facility, where the world knows it as an airport.
  state["facility"] = nullptr;
  // "facility" stays null when the world has no airport for the current ICAO text.
  if (const sim::navdata::Airport* airport = World().FindAirport(bench::AirportIdentOf(icao))) {
    state["facility"] = PointJson(airport->position);
    state["facility"]["ident"] = Cp1252ToUtf8(airport->ident);
    state["facility"]["name"] = Cp1252ToUtf8(airport->name);
  }
  state["directTo"] = nullptr;
  if (const std::optional<bench::DirectTo> plan = bench_.FlightPlan()) {
    state["directTo"] = {{"icao", Cp1252ToUtf8(plan->destination)}};
    if (plan->airport != nullptr) {
      state["directTo"].update(PointJson(plan->airport->position));
      state["directTo"]["ident"] = Cp1252ToUtf8(plan->airport->ident);
    }
  }
  nlohmann::json keys = nlohmann::json::array();
  for (const NamedKeyEvent& event : keyEvents_) {
    char id[16];
    // The key id is written as uppercase hex, e.g. 0x1A; 16 bytes hold "0x", 8 hex digits and the
    // terminator.
    std::snprintf(id, sizeof id, "0x%X", event.id);
    keys.push_back({{"serial", event.serial},
                    {"id", id},
                    {"name", sim::KeyEventName(event.id)},
                    {"value", event.value}});
  }
  state["keyEvents"] = std::move(keys);
  if (withTrail) {
    nlohmann::json trail = nlohmann::json::array();
    for (const TrailPoint& point : trail_) trail.push_back({point.latitude, point.longitude});
    state["trail"] = std::move(trail);
  }
  return state;
}

std::string LiveSession::Signature() {
  sim::Panel& panel = bench_.Panel();
  std::string signature = panel.WindowOpen(sim::Panel::kGpsWindow) ? "open" : "closed";
  // Each element adds a 0x1f separator even when hidden, so hiding or showing an element changes
  // the signature.
  for (const char* name : {"gps", "icon"}) {
    for (const sim::ElementView& element : panel.FindGauge(name)->Elements()) {
      signature += '\x1f';
      if (element.hidden) continue;
      signature += std::to_string(element.image) + ',' + std::to_string(element.color) + ',' +
                   std::to_string(element.align) + ',' + element.text;
    }
  }
  return signature;
}

bool LiveSession::DrawIfChanged() {
  std::string signature = Signature();
  // An unchanged signature skips the costly rendering and PNG encoding.
  if (signature == drawnSignature_) return false;
  drawnSignature_ = std::move(signature);
  sim::Panel& panel = bench_.Panel();
  gpsPng_ = draw::EncodePngFast(
      draw::RenderFace(bench::FaceOf(*panel.FindGauge("gps"), bench_.Bitmaps()), font_, 1));
  iconPng_ = draw::EncodePngFast(
      draw::RenderFace(bench::FaceOf(*panel.FindGauge("icon"), bench_.Bitmaps()), font_, 1));
  return true;
}

}  // namespace serve
