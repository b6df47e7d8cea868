/*
 * Holds a bench's choices of GPS kind, navigation data, settings, date and fixed variation, then
 * turns them into one loaded panel through Prepare and Start. Prepare builds everything that can
 * fail, and only then does Start destroy the old panel and put the new one in its place. Before
 * the load the aircraft lives in aircraft_, and afterwards in the panel, and Start carries it
 * across. The choices that shape a load throw once a panel exists, through BeforeLoad, and every
 * method that needs the panel throws SessionError through LoadedPanel. While frames run, the
 * magnetic variation keeps following the aircraft's position.
 */
#include "sim/bench/bench_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "sim/draw/font.h"
#include "sim/draw/font_files.h"
#include "sim/draw/png.h"
#include "sim/host/element_names.h"
#include "sim/magnetic/world_magnetic_model.h"
#include "sim/navdata/geo.h"
#include "sim/navdata/navdata_error.h"

namespace bench {

// COLORREF keeps red in its low byte, then green, then blue, so 0x00FF0000 prints as "0000ff".
// Eight chars fit the six digits and the NUL.
std::string HexColor(COLORREF color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", color & 0xFFu, (color >> 8) & 0xFFu,
                (color >> 16) & 0xFFu);
  return text;
}

std::string AirportIdentOf(std::string_view icao) {
  // Text of 7 characters or fewer, or text that does not start with 'A', gives an empty ident.
  if (icao.size() <= 7 || icao[0] != 'A') return "";
  std::string ident(icao.substr(7));
  // Trailing spaces go. If every character after the seventh is a space, find_last_not_of gives
  // npos, npos + 1 wraps to 0, and the ident comes back empty.
  ident.erase(ident.find_last_not_of(' ') + 1);
  return ident;
}

// Everything a load needs that can fail, made before the panel it replaces
// goes: one panel is loaded at a time.
struct BenchSession::Prepared {
  std::unique_ptr<sim::navdata::World> world;
  // Built over *world, and like world it stays null unless the GPS kind is kWorld.
  std::unique_ptr<sim::WorldGps> worldGps;
  std::unique_ptr<sim::ModuleLibrary> library;
};

// worldFiles_ is copied from the member builtin_, which needs builtin_ to be declared before
// worldFiles_.
BenchSession::BenchSession(std::filesystem::path module_file, WorldFiles builtin)
    : moduleFile_(std::move(module_file)), builtin_(std::move(builtin)), worldFiles_(builtin_) {}

BenchSession::~BenchSession() = default;

void BenchSession::BeforeLoad(const char* what) const {
  if (panel_) throw SessionError(std::string(what) + " before load");
}

sim::Panel& BenchSession::LoadedPanel() {
  if (!panel_) throw SessionError("the module is not loaded yet");
  return *panel_;
}

sim::Panel& BenchSession::Panel() { return LoadedPanel(); }

void BenchSession::ChooseGps(GpsKind kind) {
  BeforeLoad("the GPS module is chosen");
  gpsKind_ = kind;
}

void BenchSession::ChooseWorld(const WorldFiles& files) {
  BeforeLoad("the navigation data is chosen");
  // Empty paths are skipped. Every path is checked before worldFiles_ changes, so a throw leaves
  // the earlier choice in place.
  for (const std::filesystem::path& file : {files.apt, files.nav, files.cities}) {
    if (!file.empty() && !std::filesystem::is_regular_file(file))
      throw SessionError("no navigation data file \"" + file.string() + "\"");
  }
  worldFiles_ = files;
}

void BenchSession::ChooseBuiltinWorld() {
  BeforeLoad("the navigation data is chosen");
  worldFiles_ = builtin_;
}

void BenchSession::SetGpsNumber(const std::string& name, double value) {
  // scriptedGps_ is only handed to the panel for kScripted, so numbers stored for any other kind
  // would never be read.
  if (gpsKind_ != GpsKind::kScripted) throw SessionError("a stored number needs gps scripted");
  scriptedGps_.SetStoredNumber(name, value);
}

void BenchSession::SetGpsText(const std::string& name, const std::string& text) {
  if (gpsKind_ != GpsKind::kScripted) throw SessionError("a stored text needs gps scripted");
  scriptedGps_.SetStoredText(name, text);
}

void BenchSession::WriteSetting(const std::string& section, const std::string& key,
                                const std::string& value) {
  // settings_ becomes the module's settings text at Load, so it can change only before the load
  // and only when no user file is in use.
  BeforeLoad("settings are written");
  if (settingsFile_) throw SessionError("the settings file is the user's own: it is not written");
  // Linear searches keep sections and keys in the order they first appear; writing a key that is
  // already there replaces its value.
  auto entries = settings_.begin();
  while (entries != settings_.end() && entries->first != section) ++entries;
  if (entries == settings_.end()) entries = settings_.insert(entries, {section, {}});
  auto entry = entries->second.begin();
  while (entry != entries->second.end() && entry->first != key) ++entry;
  if (entry == entries->second.end()) {
    entries->second.emplace_back(key, value);
  } else {
    entry->second = value;
  }
}

void BenchSession::UseSettingsFile(const std::filesystem::path& file) {
  BeforeLoad("the settings file is chosen");
  std::error_code error;
  // The error_code overload returns false for a missing path instead of throwing.
  if (!std::filesystem::is_regular_file(file, error))
    throw SessionError(file.string() + " is not a settings file");
  if (!std::ifstream(file, std::ios::binary)) throw SessionError("cannot read " + file.string());
  // Stored absolute, so a later change of the current folder does not move it.
  settingsFile_ = std::filesystem::absolute(file);
}

sim::Aircraft& BenchSession::MutableAircraft() {
  // The aircraft held before the load, or the panel's own after it.
  return panel_ ? panel_->AircraftState() : aircraft_;
}

const sim::Aircraft& BenchSession::Aircraft() const {
  return panel_ ? panel_->AircraftState() : aircraft_;
}

void BenchSession::PlaceAircraft(double latitude, double longitude, double heading, double knots) {
  // Every check comes before any field is written, so a throw leaves the aircraft as it was. NaN
  // fails the negated range tests.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90.0 ||
      std::abs(longitude) > 180.0)
    throw SessionError("a position is -90 to 90 degrees latitude, -180 to 180 longitude");
  if (!std::isfinite(heading)) throw SessionError("a heading is a number of degrees");
  if (!(knots >= 0.0 && knots <= 2000.0)) throw SessionError("knots from 0 to 2000");
  sim::Aircraft& aircraft = MutableAircraft();
  aircraft.latitude = latitude;
  aircraft.longitude = longitude;
  aircraft.trueHeading = heading;
  // The track is cleared because the one from the old position no longer applies.
  aircraft.trueTrack.reset();
  // Flown at that airspeed: the wind makes ground speed and track.
  aircraft.airspeedKnots = knots;
  aircraft.groundSpeedKnots = knots;
  // Before a load, Start sets the variation instead.
  if (panel_) FollowVariation();
}

void BenchSession::SetWind(double from, double knots) {
  if (!std::isfinite(from)) throw SessionError("the wind comes from a number of degrees");
  if (!(knots >= 0.0 && knots <= 500.0)) throw SessionError("wind knots from 0 to 500");
  sim::Aircraft& aircraft = MutableAircraft();
  aircraft.windFromDegrees = from;
  aircraft.windKnots = knots;
}

void BenchSession::FixVariation(double degrees) {
  if (!std::isfinite(degrees)) throw SessionError("a variation is a number of degrees");
  // Kept so that later loads apply it too, through Prepare.
  fixedVariation_ = degrees;
  if (world_) world_->FixMagneticVariation(degrees);
  if (panel_) FollowVariation();
}

void BenchSession::SetDate(sim::magnetic::Date date) {
  const sim::magnetic::WorldMagneticModel& model = sim::magnetic::WorldMagneticModel::Bundled();
  // The same check as the --date option: a date set here is always within the model.
  if (!model.Covers(sim::magnetic::DecimalYear(date))) {
    throw SessionError(sim::magnetic::DateText(date) +
                       " is not within the years of the World Magnetic Model " + model.Years());
  }
  date_ = date;
  if (world_) UseModelOnDate(*world_);
  if (panel_) FollowVariation();
}

void BenchSession::UseModelOnDate(sim::navdata::World& world) {
  // Only today's date, used when none was set, can fall outside the model. It is then
  // extrapolated, and the notice says so.
  const sim::magnetic::Date date = date_.value_or(sim::magnetic::Today());
  const double year = sim::magnetic::DecimalYear(date);
  const sim::magnetic::WorldMagneticModel& model = sim::magnetic::WorldMagneticModel::Bundled();
  variationNotice_ = model.Covers(year) ? ""
                                        : "today, " + sim::magnetic::DateText(date) +
                                              ", is not within the years of the World Magnetic "
                                              "Model " +
                                              model.Years() + ": it is extrapolated";
  // model is captured by reference to the bundled model, and year by value.
  world.SetVariationField([&model, year](sim::navdata::GeoPoint place) {
    return model.Variation(place.latitude, place.longitude, year);
  });
}

void BenchSession::SetUnits(int units) {
  if (units < 0 || units > 2) throw SessionError("units from 0 to 2");
  MutableAircraft().units = units;
}

// Everything that can throw happens here, before Start touches the current panel.
BenchSession::Prepared BenchSession::Prepare(const WorldFiles& files, const std::string& settings) {
  Prepared prepared;
  if (gpsKind_ == GpsKind::kWorld) {
    if (!files.Exist()) {
      throw SessionError("no navigation data: " + files.apt.string() + " and " +
                         files.nav.string() + " are needed");
    }
    sim::navdata::LoadReport report;
    try {
      prepared.world = std::make_unique<sim::navdata::World>(
          sim::navdata::World::Load(files.apt, files.nav, report, files.cities));
    } catch (const sim::navdata::NavDataError& error) {
      throw SessionError(std::string("the navigation data: ") + error.what());
    }
    // The summary is kept only when the load reported problems; otherwise the text is empty.
    worldProblems_ = report.ProblemCount() != 0 ? report.Summary() : "";
    UseModelOnDate(*prepared.world);
    // Applied after the model's field, so a fixed variation wins over it.
    if (fixedVariation_) prepared.world->FixMagneticVariation(*fixedVariation_);
    prepared.worldGps = std::make_unique<sim::WorldGps>(*prepared.world);
  }
  // With no user settings file, the library gets an empty path and the settings text.
  prepared.library = std::make_unique<sim::ModuleLibrary>(
      moduleFile_, settings, settingsFile_.value_or(std::filesystem::path()));
  // A module that lacks either export fails here, before the old panel goes.
  for (const char* name : {"Linkage", "ImportTable"}) {
    if (prepared.library->Symbol(name) == nullptr)
      throw SessionError("the module file exports no " + std::string(name));
  }
  return prepared;
}

void BenchSession::Start(Prepared prepared, const std::string& icon_parameter) {
  // Copied before panel_.reset(), because Aircraft() reads the panel that is about to go.
  const sim::Aircraft aircraft = Aircraft();
  // The old panel goes before the new one comes; the world it used with it.
  bitmaps_.reset();
  panel_.reset();
  worldGps_ = std::move(prepared.worldGps);
  world_ = std::move(prepared.world);
  sim::PanelOptions options;
  options.moduleFile = moduleFile_;
  if (gpsKind_ == GpsKind::kScripted) options.gps = &scriptedGps_;
  // A world GPS takes precedence; with neither kind set, options.gps keeps its default.
  if (worldGps_) options.gps = worldGps_.get();
  panel_ = std::make_unique<sim::Panel>(options, std::move(prepared.library));
  // The carried aircraft goes in before FollowVariation, so the variation is taken at its position
  // from the new world.
  panel_->AircraftState() = aircraft;
  FollowVariation();
  panel_->CreateGauge("gps", "", sim::Panel::kGpsWindow);
  panel_->CreateGauge("icon", icon_parameter);
  // Kept so that Reload creates the icon gauge with the same parameter.
  iconParameter_ = icon_parameter;
  bitmaps_ = std::make_unique<BitmapFolder>(panel_->Library().Folder());
}

void BenchSession::Load(const std::string& icon_parameter) {
  if (panel_) throw SessionError("the module is loaded already");
  std::string settings;
  // Serialised as INI in insertion order: {"Main", {{"a", "1"}}} gives "[Main]\na=1\n". No
  // settings give an empty text.
  for (const auto& [section, entries] : settings_) {
    settings += "[" + section + "]\n";
    for (const auto& [key, value] : entries) settings += key + "=" + value + "\n";
  }
  Start(Prepare(worldFiles_, settings), icon_parameter);
}

void BenchSession::Reload(const WorldFiles& files) {
  LoadedPanel();
  // Passes along what the module has written to its settings so far. With a user file, the library
  // reads that file itself.
  Prepared prepared = Prepare(files, settingsFile_ ? std::string() : SettingsText());
  Start(std::move(prepared), iconParameter_);
  // Changed only after Start returns, so a throw keeps the old choice.
  worldFiles_ = files;
}

void BenchSession::FollowVariation() {
  // Needs panel_. A fixed variation wins. Without one and without a world, the variation is left
  // unchanged.
  sim::Aircraft& aircraft = panel_->AircraftState();
  if (fixedVariation_) {
    aircraft.magneticVariation = *fixedVariation_;
  } else if (world_) {
    aircraft.magneticVariation =
        world_->MagneticVariationAt({aircraft.latitude, aircraft.longitude});
  }
}

void BenchSession::RunFrames(long frames) {
  sim::Panel& panel = LoadedPanel();
  // The variation changes slowly: once a simulated second is close enough.
  constexpr long kFramesPerStep = 18;
  // 40 frames run as 18, 18 and 4, with the variation updated before each step. Zero or negative
  // frames run nothing.
  while (frames > 0) {
    const long step = std::min(frames, kFramesPerStep);
    FollowVariation();
    panel.RunFrames(static_cast<int>(step));
    frames -= step;
  }
}

sim::Gauge& BenchSession::GaugeAt(const std::string& name, int x, int y) {
  sim::Panel& panel = LoadedPanel();
  sim::Gauge* gauge = name == "gps" || name == "icon" ? panel.FindGauge(name) : nullptr;
  if (gauge == nullptr) throw SessionError("no gauge \"" + name + "\" (gps or icon)");
  // The gauges' sizes in pixels: the background bitmap's.
  const std::vector<sim::ElementView> elements = gauge->Elements();
  int width = 0;
  int height = 0;
  // The size is the first element's when that is a static image; otherwise it is 0 x 0 and every
  // point is off the gauge.
  if (!elements.empty() && elements.front().type == ELEMENT_TYPE_STATIC_IMAGE) {
    const draw::Image& background = bitmaps_->Bitmap(elements.front().image);
    width = background.Width();
    height = background.Height();
  }
  // Inclusive at 0, exclusive at the width and height.
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw SessionError("(" + std::to_string(x) + ", " + std::to_string(y) + ") is off the " + name +
                       " gauge (" + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels)");
  }
  return *gauge;
}

bool BenchSession::Click(const std::string& gauge, int x, int y, sim::MouseButton button) {
  return GaugeAt(gauge, x, y).Click(x, y, button);
}

void BenchSession::Press(const std::string& gauge, int x, int y) {
  // The point is checked before anything is released, so a point off the gauge leaves the earlier
  // press held.
  sim::Gauge& pressed = GaugeAt(gauge, x, y);
  Release();
  pressed.Press(x, y);
}

void BenchSession::Release() {
  sim::Panel& panel = LoadedPanel();
  // Both gauges exist from Start onward, so FindGauge finds them here.
  for (const char* name : {"gps", "icon"}) panel.FindGauge(name)->Release();
}

void BenchSession::SetIcao(const std::string& icao) { LoadedPanel().CallSetIcao(icao.c_str()); }

std::string BenchSession::GetIcao() { return LoadedPanel().CallGetIcao(); }

std::vector<ScreenLine> BenchSession::Screen() {
  std::vector<ScreenLine> lines;
  for (const sim::ElementView& element : LoadedPanel().FindGauge("gps")->Elements()) {
    // Only visible string elements are returned, each named by its element index.
    if (element.hidden || element.type != ELEMENT_TYPE_STRING) continue;
    lines.push_back({sim::kGpsElementNames[static_cast<std::size_t>(element.index)], element.color,
                     element.text});
  }
  return lines;
}

int BenchSession::Lamp() {
  for (const sim::ElementView& element : LoadedPanel().FindGauge("gps")->Elements()) {
    if (element.type == ELEMENT_TYPE_ICON) {
      // The first icon element's current icon. 0 when the gauge has no icon element.
      return static_cast<int>(reinterpret_cast<const ELEMENT_ICON*>(element.record)->cur_icon);
    }
  }
  return 0;
}

sim::ElementView BenchSession::GpsElement(int index) {
  const std::vector<sim::ElementView> elements = LoadedPanel().FindGauge("gps")->Elements();
  // at() throws std::out_of_range for an index outside the elements.
  return elements.at(static_cast<std::size_t>(index));
}

const std::vector<sim::KeyEvent>& BenchSession::KeyEvents() { return LoadedPanel().KeyEvents(); }

void BenchSession::ClearKeyEvents() { LoadedPanel().ClearKeyEvents(); }

sim::TooltipView BenchSession::Tooltip(const std::string& gauge, int x, int y) {
  return GaugeAt(gauge, x, y).Tooltip(x, y);
}

std::int32_t BenchSession::CursorAt(const std::string& gauge, int x, int y) {
  return GaugeAt(gauge, x, y).CursorAt(x, y);
}

std::optional<DirectTo> BenchSession::FlightPlan() {
  sim::Panel& panel = LoadedPanel();
  if (gpsKind_ == GpsKind::kScripted)
    throw SessionError("a scripted GPS module keeps no flight plan");
  // No world GPS, or one with no destination, means no plan.
  if (!worldGps_ || worldGps_->DirectToDestination().empty()) return std::nullopt;
  DirectTo plan;
  plan.destination = worldGps_->DirectToDestination();
  plan.airport = worldGps_->DirectToAirport();
  // Distance and course are filled in only when the destination is a known airport; otherwise they
  // keep DirectTo's defaults.
  if (plan.airport != nullptr) {
    const sim::Aircraft& aircraft = panel.AircraftState();
    const sim::navdata::GeoPoint here{aircraft.latitude, aircraft.longitude};
    plan.distanceNm = sim::navdata::GreatCircleMetres(here, plan.airport->position) /
                      sim::navdata::kMetresPerNauticalMile;
    plan.trueCourse = sim::navdata::InitialCourseDegrees(here, plan.airport->position);
  }
  return plan;
}

std::string BenchSession::SettingsText() {
  // Reads the file the library uses for settings. A file that cannot be opened gives an empty
  // text.
  std::ifstream file(LoadedPanel().Library().SettingsFile(), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

BitmapFolder& BenchSession::Bitmaps() {
  // Called only so that, before a load, it throws instead of returning a null bitmaps_.
  LoadedPanel();
  return *bitmaps_;
}

void BenchSession::WritePicture(const std::filesystem::path& file, int scale) {
  sim::Panel& panel = LoadedPanel();
  const draw::Font font(draw::GaugeFontFile(), draw::kGaugeFontPixelsPerEm);
  // The GPS face is drawn left of the icon face, both at the given scale.
  const std::vector<draw::Face> faces = {FaceOf(*panel.FindGauge("gps"), *bitmaps_),
                                         FaceOf(*panel.FindGauge("icon"), *bitmaps_)};
  draw::WritePng(FacesSideBySide(faces, font, scale), file);
}

}  // namespace bench
