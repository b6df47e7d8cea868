// One bench session, typed: the GPS module, the world, the settings file, the
// aircraft and the loaded panel, with the calls that set them up, run the
// module and read what it shows. Bench scripts and the live page both drive
// the module through it. Texts are the module's own (Windows-1252).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/bench/gauge_face.h"
#include "sim/bench/world_files.h"
#include "sim/gps/scripted_gps.h"
#include "sim/host/aircraft.h"
#include "sim/host/panel.h"
#include "sim/magnetic/model_date.h"
#include "sim/navdata/world.h"
#include "sim/worldgps/world_gps.h"

namespace bench {

// A call that cannot be made as asked; it changed nothing.
struct SessionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class GpsKind { kAbsent, kScripted, kWorld };

// One shown string element of the gps gauge.
struct ScreenLine {
  std::string_view element;
  COLORREF color;
  std::string text;
};

// The direct-to destination a right click on ACT handed over.
struct DirectTo {
  std::string destination;                         // as the module named it
  const sim::navdata::Airport* airport = nullptr;  // where the world knows it
  double distanceNm = 0.0;                         // from the aircraft, with an airport
  double trueCourse = 0.0;
};

// "RRGGBB" of a colour the module gives.
std::string HexColor(COLORREF color);

// The ident of an airport ICAO text ("A      KSEA" gives "KSEA"); empty for
// another kind of facility.
std::string AirportIdentOf(std::string_view icao);

class BenchSession {
 public:
  // `builtin` is the world read unless another is chosen.
  BenchSession(std::filesystem::path module_file, WorldFiles builtin);
  ~BenchSession();
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  // Set-up. Those that only make sense before Load throw SessionError after.
  void ChooseGps(GpsKind kind);
  void ChooseWorld(const WorldFiles& files);  // SessionError when a file is missing
  void ChooseBuiltinWorld();
  void SetGpsNumber(const std::string& name, double value);  // gps scripted
  void SetGpsText(const std::string& name, const std::string& text);
  // A line of the settings file written at Load.
  void WriteSetting(const std::string& section, const std::string& key, const std::string& value);
  // The module reads and writes this very file as its settings file: only
  // the keys it writes change. It must exist.
  void UseSettingsFile(const std::filesystem::path& file);
  // Also after Load. The speed is through the air; the wind makes the rest.
  void PlaceAircraft(double latitude, double longitude, double heading, double knots);
  void SetWind(double from, double knots);
  void FixVariation(double degrees);
  // The day of the world's magnetic variation (the World Magnetic Model's),
  // also after Load; today's (UTC) unless set. SessionError for a day the
  // model is not made for.
  void SetDate(sim::magnetic::Date date);
  void SetUnits(int units);
  // Loads the module, creates `gps` in its window (open) and `icon`.
  void Load(const std::string& icon_parameter);
  // The module loaded anew over another world with the settings file as it
  // is now; the aircraft stays. When anything of it fails, the session goes
  // on as it was and SessionError (or the loader's error) says why.
  void Reload(const WorldFiles& files);

  bool Loaded() const { return panel_ != nullptr; }
  // What the last load found wrong in the navigation data; empty when nothing.
  const std::string& WorldProblems() const { return worldProblems_; }
  // What the last load has to say of the variation's day (today beyond the
  // model's years: extrapolated); empty when nothing.
  const std::string& VariationNotice() const { return variationNotice_; }
  GpsKind Gps() const { return gpsKind_; }

  // Running; SessionError before Load.
  void RunFrames(long frames);
  // The mouse at a gauge pixel ("gps" or "icon"); SessionError off the gauge.
  bool Click(const std::string& gauge, int x, int y, sim::MouseButton button);
  void Press(const std::string& gauge, int x, int y);
  void Release();
  void SetIcao(const std::string& icao);
  std::string GetIcao();

  // Reading; SessionError before Load.
  std::vector<ScreenLine> Screen();
  int Lamp();  // the steering indicator's icon, 0 or 1
  sim::ElementView GpsElement(int index);
  const std::vector<sim::KeyEvent>& KeyEvents();
  void ClearKeyEvents();
  sim::TooltipView Tooltip(const std::string& gauge, int x, int y);
  std::int32_t CursorAt(const std::string& gauge, int x, int y);
  // SessionError for a scripted GPS module, which keeps none.
  std::optional<DirectTo> FlightPlan();
  std::string SettingsText();
  const sim::Aircraft& Aircraft() const;
  sim::Panel& Panel();
  const sim::navdata::World* LoadedWorld() const { return world_.get(); }
  const sim::WorldGps* LoadedWorldGps() const { return worldGps_.get(); }
  BitmapFolder& Bitmaps();
  // Both faces side by side, enlarged by scale (1 to 16), as a PNG.
  void WritePicture(const std::filesystem::path& file, int scale);

 private:
  struct Prepared;
  Prepared Prepare(const WorldFiles& files, const std::string& settings);
  void Start(Prepared prepared, const std::string& icon_parameter);
  sim::Aircraft& MutableAircraft();
  void BeforeLoad(const char* what) const;
  sim::Panel& LoadedPanel();
  sim::Gauge& GaugeAt(const std::string& gauge, int x, int y);
  void FollowVariation();
  void UseModelOnDate(sim::navdata::World& world);

  std::filesystem::path moduleFile_;
  WorldFiles builtin_;
  WorldFiles worldFiles_;
  GpsKind gpsKind_ = GpsKind::kWorld;
  sim::ScriptedGps scriptedGps_;
  std::optional<double> fixedVariation_;
  std::optional<sim::magnetic::Date> date_;
  // section -> key -> value, in the order first written.
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> settings_;
  std::optional<std::filesystem::path> settingsFile_;
  std::string iconParameter_;
  std::string worldProblems_;
  std::string variationNotice_;
  sim::Aircraft aircraft_;  // until the load
  std::unique_ptr<sim::navdata::World> world_;
  std::unique_ptr<sim::WorldGps> worldGps_;
  std::unique_ptr<sim::Panel> panel_;
  std::unique_ptr<BitmapFolder> bitmaps_;
};

}  // namespace bench
