/*
 * Runs a bench script line by line. Each line is split into words, and its first word is looked up
 * in the kCommands table. The table gives the allowed word count, whether the module must be
 * loaded first, and the member that runs the command. The parse helpers throw ScriptError on a bad
 * word. Run catches any std::exception, reports it on err with the line's place, and then either
 * stops or carries on. Expectations count into held_ and failed_. Texts are converted between the
 * script's UTF-8 and the module's CP1252. keysShown_ marks where both `keys` and `expect-key`
 * start reading the key events.
 */
#include "sim/bench/script_runner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "sim/bench/button_places.h"
#include "sim/bench/json_line.h"
#include "sim/draw/text_encoding.h"
#include "sim/host/element_names.h"
#include "sim/keys/key_events.h"
#include "sim/magnetic/model_date.h"

namespace bench {
namespace {

// A line that cannot run: the run stops with kBadScript.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws with the whole list of button names so the user sees what is accepted.
const ButtonPlace& ButtonNamed(const std::string& name) {
  if (const ButtonPlace* button = FindButton(name)) return *button;
  throw ScriptError("unknown button \"" + name + "\" (" + kButtonNames + ")");
}

// The whole word must be consumed: "12.5x" stops at the x and is refused. std::from_chars also
// refuses leading blanks and a leading '+'. A value that parses to infinity or NaN is refused as
// well.
double NumberOf(const std::string& word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data(), end, value);
  if (word.empty() || fault != std::errc() || stop != end || !std::isfinite(value)) {
    throw ScriptError("\"" + word + "\" is not a number");
  }
  return value;
}

// Bounds are inclusive: IntegerOf("3", 0, 2) throws, while "2" passes. A word too large for long
// gives result_out_of_range from std::from_chars and is refused.
long IntegerOf(const std::string& word, long low, long high) {
  long value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data(), end, value);
  if (word.empty() || fault != std::errc() || stop != end || value < low || value > high) {
    throw ScriptError("\"" + word + "\" is not a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high));
  }
  return value;
}

// A key event name is tried first. Only then does the word need the 0x or 0X prefix, which is
// skipped because std::from_chars in base 16 takes bare digits only. "0x" alone is refused by the
// length test, and a number too large for 32 bits is refused as out of range.
std::uint32_t KeyIdOf(const std::string& word) {
  if (const auto named = sim::KeyEventId(word)) return *named;
  if (word.size() < 3 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) {
    throw ScriptError("\"" + word + "\" is not a key event id such as 0x103CA or a name such as " +
                      "PANEL_ID_TOGGLE");
  }
  std::uint32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data() + 2, end, value, 16);
  if (fault != std::errc() || stop != end) {
    throw ScriptError("\"" + word + "\" is not a key event id such as 0x103CA");
  }
  return value;
}

int ElementIndexNamed(const std::string& name) {
  if (const auto index = sim::GpsElementIndex(name)) return static_cast<int>(*index);
  throw ScriptError("the gps gauge has no element \"" + name + "\"");
}

// The module works in CP1252, while the script and everything printed are UTF-8.
std::string Utf8(std::string_view cp1252) { return text_encoding::Cp1252ToUtf8(cp1252); }
std::string Cp1252(std::string_view utf8) { return text_encoding::Utf8ToCp1252(utf8); }

// One line of the script, its end removed; false at the end of the script.
// A line longer than kLongestScriptLine is read to its end but not kept.
bool ReadLine(std::istream& script, std::string& line, bool& too_long) {
  // Reads byte by byte from the stream buffer, bypassing the istream's own line reading. Reaching
  // the end sets eofbit by hand. A last line without a newline still returns true, because `any`
  // records that bytes were read. An empty tail after the last newline returns false.
  line.clear();
  too_long = false;
  std::streambuf& buffer = *script.rdbuf();
  bool any = false;
  for (;;) {
    const auto c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      script.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // Once the line holds kLongestScriptLine bytes, further bytes only set the flag. Reading goes
    // on to the newline so the next line starts at its own beginning.
    if (line.size() == kLongestScriptLine) {
      too_long = true;
    } else {
      line += static_cast<char>(c);
    }
  }
}

}  // namespace

// One script line split at blanks; Rest(k) is everything after the one blank
// that follows word k-1.
struct ScriptRunner::Line {
  int number = 0;
  std::string text;
  std::vector<std::string> words;
  std::vector<std::size_t> ends;  // offset just after each word

  // Runs of blanks and tabs separate words and collapse, so "expect  a b" yields the words expect,
  // a and b.
  Line(int line_number, std::string line) : number(line_number), text(std::move(line)) {
    std::size_t at = 0;
    while (at < text.size()) {
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
      if (at == text.size()) break;
      const std::size_t start = at;
      while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
      words.push_back(text.substr(start, at - start));
      ends.push_back(at);
    }
  }
  // Needs at least one word; Run skips empty lines before calling Execute.
  const std::string& Name() const { return words[0]; }
  // The number of words after the command name.
  std::size_t Count() const { return words.size() - 1; }
  // Skips exactly one character after word k-1, so further blanks are kept. For "expect name  x",
  // ends is {6, 11, 14}, so Rest(2) starts at offset 12 and returns " x". When k-1 is the last
  // word and nothing follows it, the result is "".
  std::string Rest(std::size_t k) const {
    if (k == 0 || k > words.size()) return "";
    const std::size_t from = ends[k - 1] + 1;
    return from >= text.size() ? "" : text.substr(from);
  }
};

namespace {
// An upper word count that never binds. A line of at most kLongestScriptLine bytes (65536) holds
// at most 32768 words.
constexpr std::size_t kAny = 100000;
}  // namespace

// clang-format off
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"world", "world builtin|APT NAV [AIRPORTS_CSV]", "the navigation data: the bundled extract (the default) or these apt.dat and nav.dat files and OurAirports airports.csv (plain or .gz); before `load`", 1, 3, false, &ScriptRunner::World},
    {"gps", "gps world|absent|scripted", "the GPS module answering from the navigation data (the default) / none / a scripted property store; before `load`", 1, 1, false, &ScriptRunner::Gps},
    {"gpsset", "gpsset NAME NUMBER", "a stored number of the scripted GPS module", 2, 2, false, &ScriptRunner::GpsSet},
    {"gpstext", "gpstext NAME TEXT...", "a stored text of the scripted GPS module", 1, kAny, false, &ScriptRunner::GpsText},
    {"setting", "setting SECTION KEY VALUE...", "a line of skelbor.ini, written at `load`", 2, kAny, false, &ScriptRunner::Setting},
    {"aircraft", "aircraft LAT LON HEADING KNOTS", "position, true heading and the speed through the air (the ground speed with no wind); the autopilot's heading hold turns it", 4, 4, false, &ScriptRunner::Aircraft},
    {"wind", "wind FROM KNOTS", "the wind, true direction it blows from; ground speed and track follow", 2, 2, false, &ScriptRunner::Wind},
    {"magvar", "magvar DEGREES", "fixes the magnetic variation (east positive) everywhere: the simulator variable, the world's airports and VORs; without it the airports and the aircraft where it flies have the World Magnetic Model's, VORs their own", 1, 1, false, &ScriptRunner::MagVar},
    {"date", "date YYYY-MM-DD", "the day of the World Magnetic Model's variation; today's (UTC) by default", 1, 1, false, &ScriptRunner::Date},
    {"units", "units 0|1|2", "the simulator's units setting", 1, 1, false, &ScriptRunner::Units},
    {"load", "load [ICONPARAM]", "loads the module, creates `gps` in window 225 (open) and `icon` with the parameter", 0, 1, false, &ScriptRunner::Load},
    {"frames", "frames N", "runs N frames, 18 a second", 1, 1, true, &ScriptRunner::Frames},
    {"seconds", "seconds S", "runs the frames of S seconds", 1, 1, true, &ScriptRunner::Seconds},
    {"click", "click BUTTON [right] [hold FRAMES]", "`LAST < > V ^ PAGE ACT BLANK STO RCL CLOSE ICON`; a hold repeats as the host repeats; then one frame runs", 1, 4, true, &ScriptRunner::Click},
    {"seticao", "seticao TEXT", "calls the exported SetICAO", 0, kAny, true, &ScriptRunner::SetIcao},
    {"geticao", "geticao", "prints what the exported GetICAO returns", 0, 0, true, &ScriptRunner::GetIcao},
    {"screen", "screen", "`NAME<TAB>RRGGBB<TAB>TEXT` per shown string element in chain order, then `steeringIndicator<TAB>0|1`", 0, 0, true, &ScriptRunner::Screen},
    {"tooltip", "tooltip BUTTON", "the tooltip text, or the host help id of an area without a text", 1, 1, true, &ScriptRunner::Tooltip},
    {"keys", "keys", "the key events since the last `keys`: `0xID<TAB>NAME<TAB>VALUE` (names in `sim/keys/key_events.h`)", 0, 0, true, &ScriptRunner::Keys},
    {"ini", "ini", "prints the settings file", 0, 0, true, &ScriptRunner::Ini},
    {"aircraft?", "aircraft?", "prints position, heading, track and ground speed", 0, 0, true, &ScriptRunner::AircraftQuery},
    {"flightplan", "flightplan", "the direct-to destination a right click on ACT handed over (`gps world`), or `no direct-to destination`", 0, 0, true, &ScriptRunner::FlightPlan},
    {"expect", "expect NAME TEXT...", "element shown with exactly the text after the one blank behind NAME (`expect steeringIndicator 0|1` for the lamp)", 1, kAny, true, &ScriptRunner::Expect},
    {"hidden", "hidden NAME", "element hidden", 1, 1, true, &ScriptRunner::Expect},
    {"expect-color", "expect-color NAME RRGGBB", "element shown in that colour", 2, 2, true, &ScriptRunner::Expect},
    {"expect-key", "expect-key 0xID|NAME VALUE", "that key event came since the last `keys`", 2, 2, true, &ScriptRunner::ExpectKey},
    {"png", "png FILE [SCALE]", "both faces side by side as drawn, enlarged by 1 to 16", 1, 2, true, &ScriptRunner::Png},
};
// clang-format on

std::vector<CommandHelp> ScriptRunner::Commands() {
  std::vector<CommandHelp> commands;
  // Keeps the table's order, so help lists the commands in the order they appear there.
  for (const Command& command : kCommands) commands.push_back({command.usage, command.effect});
  return commands;
}

// out and err are held by reference, so both streams must outlive the runner.
ScriptRunner::ScriptRunner(std::filesystem::path module_file, WorldFiles builtin, std::ostream& out,
                           std::ostream& err)
    : session_(std::move(module_file), std::move(builtin)), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::Run(std::istream& script, const Source& source) {
  // Stored for the whole run, because Located, ScriptPath and Fail read it while commands execute.
  source_ = source;
  // failed_ accumulates over every run for Summary. This run's result compares the count with its
  // value here.
  const int failed_before = failed_;
  bool faulty = false;
  std::string text;
  bool too_long = false;
  int number = 0;
  while (ReadLine(script, text, too_long)) {
    ++number;
    // A byte-order mark is removed from the first line only.
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // Drops the carriage return of CRLF line ends.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    try {
      // Thrown inside the try block, so an overlong line is reported and handled like any other
      // faulty line.
      if (too_long) {
        throw ScriptError("a line longer than " + std::to_string(kLongestScriptLine) + " bytes");
      }
      const Line line(number, text);
      // A line is a comment only when its first word starts with '#'. "frames 1 # x" is not a
      // comment; it fails the word count instead.
      if (line.words.empty() || line.Name()[0] == '#') continue;
      Execute(line);
    } catch (const std::exception& error) {
      // Flushes what earlier commands printed before the message goes to err.
      out_.flush();
      err_ << Located(number) << error.what() << std::endl;
      if (!source.goOnAfterFaults) return kBadScript;
      // Remembered so the run still ends with kBadScript after the remaining lines have executed.
      faulty = true;
    }
    // A person or a program driving the bench line by line sees each answer.
    out_.flush();
  }
  if (script.bad()) {
    err_ << source_.name << ": the script cannot be read" << std::endl;
    return kBadScript;
  }
  out_.flush();
  // A faulty line outranks failed expectations. Otherwise, failed_ going from 2 before this run to
  // 3 after it gives kExpectationFailed.
  if (faulty) return kBadScript;
  return failed_ > failed_before ? kExpectationFailed : kAllHeld;
}

int ScriptRunner::Run(std::istream& script) { return Run(script, Source{}); }

std::string ScriptRunner::Summary() const {
  // Only "expectation" is made singular, and only when held_ is 1.
  return std::to_string(held_) + (held_ == 1 ? " expectation held, " : " expectations held, ") +
         std::to_string(failed_) + " failed";
}

std::string ScriptRunner::Located(int line_number) const {
  // Empty for an unnamed source, so the bench's own scripts report faults without a place.
  return source_.name.empty() ? "" : source_.name + ":" + std::to_string(line_number) + ": ";
}

std::filesystem::path ScriptRunner::ScriptPath(const std::string& word) const {
  const std::filesystem::path path(word);
  // Absolute paths are kept; relative ones resolve against the source's folder, which defaults to
  // ".".
  return path.is_absolute() ? path : source_.folder / path;
}

// A failed expectation is counted and printed on out, not err. It does not throw, so the script
// continues.
void ScriptRunner::Fail(const Line& line, const std::string& what) {
  ++failed_;
  out_ << "FAIL "
       << (source_.name.empty() ? "line " + std::to_string(line.number) + ": "
                                : Located(line.number))
       << line.text << ": " << what << "\n";
}

// Looks for an exact name match in the table. The word count is checked before the load
// requirement, so a wrong count is reported even before `load`.
void ScriptRunner::Execute(const Line& line) {
  for (const Command& command : kCommands) {
    if (command.name != line.Name()) continue;
    if (line.Count() < command.fewest || line.Count() > command.most)
      throw ScriptError("usage: " + std::string(command.usage));
    if (command.afterLoad && !session_.Loaded())
      throw ScriptError("`" + line.Name() + "` needs the module loaded first (load)");
    // Calls the handler through the table's member-function pointer.
    return (this->*command.run)(line);
  }
  throw ScriptError("\"" + line.Name() + "\" is not a command");
}

void ScriptRunner::Gps(const Line& line) {
  const std::string& kind = line.words[1];
  if (kind != "absent" && kind != "scripted" && kind != "world")
    throw ScriptError("usage: gps world|absent|scripted");
  // words[1] always exists here because the table requires exactly one word after `gps`.
  session_.ChooseGps(kind == "absent"     ? GpsKind::kAbsent
                     : kind == "scripted" ? GpsKind::kScripted
                                          : GpsKind::kWorld);
}

void ScriptRunner::World(const Line& line) {
  // A single word must be "builtin". With two or three words they are file paths instead.
  if (line.Count() == 1) {
    if (line.words[1] != "builtin")
      throw ScriptError("usage: world builtin|APT NAV [AIRPORTS_CSV]");
    return session_.ChooseBuiltinWorld();
  }
  // Every named file is checked before anything is chosen, so a missing file leaves the earlier
  // world choice in place.
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    if (!std::filesystem::is_regular_file(ScriptPath(line.words[i])))
      throw ScriptError("no navigation data file \"" + line.words[i] + "\"");
  }
  // With no third word, the cities path stays empty, which means no cities.
  session_.ChooseWorld({ScriptPath(line.words[1]), ScriptPath(line.words[2]),
                        line.Count() > 2 ? ScriptPath(line.words[3]) : std::filesystem::path()});
}

void ScriptRunner::GpsSet(const Line& line) {
  session_.SetGpsNumber(line.words[1], NumberOf(line.words[2]));
}

void ScriptRunner::GpsText(const Line& line) {
  // Rest(2) keeps the text's inner blanks. Because only one word is required, the text may be
  // empty.
  session_.SetGpsText(line.words[1], Cp1252(line.Rest(2)));
}

void ScriptRunner::Setting(const Line& line) {
  // The value is the rest of the line and may be empty, because only two words are required.
  session_.WriteSetting(Cp1252(line.words[1]), Cp1252(line.words[2]), Cp1252(line.Rest(3)));
}

void ScriptRunner::Aircraft(const Line& line) {
  // The numbers are taken in the order latitude, longitude, true heading, knots.
  session_.PlaceAircraft(NumberOf(line.words[1]), NumberOf(line.words[2]), NumberOf(line.words[3]),
                         NumberOf(line.words[4]));
}

void ScriptRunner::Wind(const Line& line) {
  session_.SetWind(NumberOf(line.words[1]), NumberOf(line.words[2]));
}

void ScriptRunner::MagVar(const Line& line) { session_.FixVariation(NumberOf(line.words[1])); }

void ScriptRunner::Date(const Line& line) {
  // A date that ParseDate does not accept becomes a script fault rather than a fallback to today.
  const auto date = sim::magnetic::ParseDate(line.words[1]);
  if (!date) throw ScriptError("\"" + line.words[1] + "\" is not a date YYYY-MM-DD");
  session_.SetDate(*date);
}

void ScriptRunner::Units(const Line& line) {
  session_.SetUnits(static_cast<int>(IntegerOf(line.words[1], 0, 2)));
}

void ScriptRunner::Load(const Line& line) {
  // Without a parameter, the icon gets an empty string.
  session_.Load(line.Count() > 0 ? Cp1252(line.words[1]) : "");
  // Problems with the navigation data and notices about magnetic variation go to err but are not
  // faults: the run continues.
  if (!session_.WorldProblems().empty())
    err_ << "navigation data: " << session_.WorldProblems() << "\n";
  if (!session_.VariationNotice().empty())
    err_ << "magnetic variation: " << session_.VariationNotice() << "\n";
}

void ScriptRunner::Frames(const Line& line) {
  session_.RunFrames(IntegerOf(line.words[1], 0, 10000000));
}

// At 18 frames a second, rounded to the nearest frame: 2.5 s gives 45 frames and 0.03 s gives 1.
// The 500000 s limit gives 9000000 frames, below the 10000000 that `frames` allows.
void ScriptRunner::Seconds(const Line& line) {
  const double seconds = NumberOf(line.words[1]);
  if (seconds < 0 || seconds > 500000) throw ScriptError("seconds from 0 to 500000");
  session_.RunFrames(std::lround(seconds * 18.0));
}

void ScriptRunner::Click(const Line& line) {
  const ButtonPlace& button = ButtonNamed(line.words[1]);
  bool right = false;
  long hold = -1;
  // `right` and `hold N` may come in either order, each at most once. Anything else, including
  // `hold` as the last word, is a usage fault.
  for (std::size_t i = 2; i < line.words.size(); ++i) {
    if (line.words[i] == "right" && !right) {
      right = true;
    } else if (line.words[i] == "hold" && hold < 0 && i + 1 < line.words.size()) {
      hold = IntegerOf(line.words[++i], 0, 100000);
    } else {
      throw ScriptError("usage: click BUTTON [right] [hold FRAMES]");
    }
  }
  if (right && hold >= 0) throw ScriptError("only the left button is held");
  // A hold presses, runs the hold's frames and releases. With the frame run below, "click ACT hold
  // 36" advances 37 frames.
  if (hold >= 0) {
    session_.Press(button.gauge, button.x, button.y);
    session_.RunFrames(hold);
    session_.Release();
  } else {
    session_.Click(button.gauge, button.x, button.y,
                   right ? sim::MouseButton::kRight : sim::MouseButton::kLeft);
  }
  // Every click, held or not, ends with one frame so the display reflects it.
  session_.RunFrames(1);
}

// The whole rest of the line, blanks included. With no word it is the empty string.
void ScriptRunner::SetIcao(const Line& line) { session_.SetIcao(Cp1252(line.Rest(1))); }

void ScriptRunner::GetIcao(const Line&) { out_ << Utf8(session_.GetIcao()) << "\n"; }

void ScriptRunner::Screen(const Line&) {
  // One line per shown string element, in the order the session returns them. The lamp line always
  // comes last.
  for (const ScreenLine& shown : session_.Screen()) {
    if (json_) {
      out_ << JsonLine()
                  .Text("element", shown.element)
                  .Text("color", HexColor(shown.color))
                  .Text("text", Utf8(shown.text))
                  .Line();
    } else {
      out_ << shown.element << '\t' << HexColor(shown.color) << '\t' << Utf8(shown.text) << "\n";
    }
  }
  if (json_) {
    out_ << JsonLine().Text("element", "steeringIndicator").Integer("icon", session_.Lamp()).Line();
  } else {
    out_ << "steeringIndicator\t" << session_.Lamp() << "\n";
  }
}

void ScriptRunner::Tooltip(const Line& line) {
  const ButtonPlace& button = ButtonNamed(line.words[1]);
  const sim::TooltipView tooltip = session_.Tooltip(button.gauge, button.x, button.y);
  // The help id is printed only when there is no text and the id is nonzero. An empty text with id
  // 0 prints an empty line, or an empty tooltip in JSON.
  const bool help_id = tooltip.text.empty() && tooltip.helpId != 0;
  if (json_) {
    JsonLine json;
    json.Text("button", button.name);
    if (help_id) {
      json.Integer("helpId", tooltip.helpId);
    } else {
      json.Text("tooltip", Utf8(tooltip.text));
    }
    out_ << json.Line();
  } else if (help_id) {
    out_ << "(help id " << tooltip.helpId << ")\n";
  } else {
    out_ << Utf8(tooltip.text) << "\n";
  }
}

void ScriptRunner::Keys(const Line&) {
  const std::vector<sim::KeyEvent>& events = session_.KeyEvents();
  // Starts where the last `keys` stopped and advances keysShown_, so each event is printed once.
  for (; keysShown_ < events.size(); ++keysShown_) {
    const sim::KeyEvent& event = events[keysShown_];
    char id[16];
    // Prints the id in upper-case hex with a 0x prefix, the form that KeyIdOf reads back.
    std::snprintf(id, sizeof id, "0x%X", event.id);
    if (json_) {
      out_ << JsonLine()
                  .Text("id", id)
                  .Text("name", sim::KeyEventName(event.id))
                  .Integer("value", event.value)
                  .Line();
    } else {
      out_ << id << '\t' << sim::KeyEventName(event.id) << '\t' << event.value << "\n";
    }
  }
}

void ScriptRunner::Ini(const Line&) { out_ << Utf8(session_.SettingsText()); }

void ScriptRunner::FlightPlan(const Line&) {
  // There are three cases: no destination, a destination without a known airport, and an airport
  // with its position, distance and course. In JSON, directTo is null when there is no
  // destination, and the airport fields appear only for an airport.
  const std::optional<DirectTo> plan = session_.FlightPlan();
  const sim::navdata::Airport* airport = plan ? plan->airport : nullptr;
  if (json_) {
    JsonLine json;
    if (plan) {
      json.Text("directTo", Utf8(plan->destination));
    } else {
      json.Null("directTo");
    }
    if (airport != nullptr) {
      json.Text("ident", Utf8(airport->ident))
          .Text("name", Utf8(airport->name))
          .Number("lat", airport->position.latitude, 5)
          .Number("lon", airport->position.longitude, 5)
          .Number("distanceNm", plan->distanceNm, 1)
          .Number("trueCourse", plan->trueCourse, 0);
    }
    out_ << json.Line();
    return;
  }
  if (!plan) {
    out_ << "no direct-to destination\n";
    return;
  }
  if (airport == nullptr) {
    out_ << "direct to " << Utf8(plan->destination) << "\n";
    return;
  }
  char text[160];
  // %03.0f pads the course to three digits, so 7.4 prints as 007.
  std::snprintf(text, sizeof text, " at %.5f %.5f, %.1f NM, true course %03.0f\n",
                airport->position.latitude, airport->position.longitude, plan->distanceNm,
                plan->trueCourse);
  out_ << "direct to " << Utf8(airport->ident) << " " << Utf8(airport->name) << text;
}

void ScriptRunner::AircraftQuery(const Line&) {
  const sim::Aircraft& aircraft = session_.Aircraft();
  if (json_) {
    out_ << JsonLine()
                .Number("lat", aircraft.latitude, 6)
                .Number("lon", aircraft.longitude, 6)
                .Number("heading", aircraft.trueHeading, 1)
                .Number("track", aircraft.TrueTrack(), 1)
                .Number("groundspeedKnots", aircraft.groundSpeedKnots, 1)
                .Line();
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text,
                "lat %.6f lon %.6f heading %.1f track %.1f groundspeed %.1f kt\n",
                aircraft.latitude, aircraft.longitude, aircraft.trueHeading, aircraft.TrueTrack(),
                aircraft.groundSpeedKnots);
  out_ << text;
}

// Shared by `expect`, `hidden` and `expect-color`, which are told apart by the command name. An
// unknown element name throws before anything is compared.
void ScriptRunner::Expect(const Line& line) {
  const std::string& command = line.Name();
  const int index = ElementIndexNamed(line.words[1]);
  const sim::ElementView element = session_.GpsElement(index);
  // The icon element is checked only by `expect`. The rest of the line must equal the lamp's
  // decimal value, as in "expect steeringIndicator 1".
  if (element.type == ELEMENT_TYPE_ICON) {
    const std::string shown = std::to_string(session_.Lamp());
    if (command != "expect") throw ScriptError("the indicator is an icon: expect it 0 or 1");
    if (line.Rest(2) != shown) return Fail(line, "shows " + shown);
    ++held_;
    return;
  }
  if (element.type != ELEMENT_TYPE_STRING) throw ScriptError("not a string element");
  const std::string seen = "\"" + Utf8(element.text) + "\"";
  // `hidden` requires the hidden flag. The other two commands fail on a hidden element before
  // comparing text or colour.
  if (command == "hidden") {
    if (!element.hidden) return Fail(line, "shown with " + seen);
  } else if (element.hidden) {
    return Fail(line, "hidden");
  } else if (command == "expect") {
    // Exact comparison after converting to CP1252, blanks included. "expect NAME" with nothing
    // after it expects an empty text.
    if (Cp1252(line.Rest(2)) != element.text) return Fail(line, "shows " + seen);
  } else {
    std::string wanted = line.words[2];
    // The wanted colour is lower-cased and must then be six hex digits before it is compared with
    // HexColor's text.
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (wanted.size() != 6 || wanted.find_first_not_of("0123456789abcdef") != std::string::npos)
      throw ScriptError("\"" + line.words[2] + "\" is not a colour RRGGBB");
    if (HexColor(element.color) != wanted) return Fail(line, "drawn in " + HexColor(element.color));
  }
  ++held_;
}

void ScriptRunner::ExpectKey(const Line& line) {
  // Only events after those printed by `keys` count. keysShown_ is not advanced, so several
  // `expect-key` lines can check the same events.
  const std::uint32_t id = KeyIdOf(line.words[1]);
  const auto value = static_cast<std::uint32_t>(IntegerOf(line.words[2], 0, 0xFFFFFFFFL));
  const std::vector<sim::KeyEvent>& events = session_.KeyEvents();
  std::string seen;
  for (std::size_t i = keysShown_; i < events.size(); ++i) {
    if (events[i] == sim::KeyEvent{id, value}) {
      ++held_;
      return;
    }
    char text[32];
    // Each event not matched is collected as " 0xID=VALUE" for the failure message.
    std::snprintf(text, sizeof text, " 0x%X=%u", events[i].id, events[i].value);
    seen += text;
  }
  Fail(line, seen.empty() ? "no key events since the last `keys`" : "key events" + seen);
}

void ScriptRunner::Png(const Line& line) {
  // Scale defaults to 1 and may range from 1 to 16. A relative file name resolves against the
  // script's folder.
  const int scale = line.Count() > 1 ? static_cast<int>(IntegerOf(line.words[2], 1, 16)) : 1;
  session_.WritePicture(ScriptPath(line.words[1]), scale);
}

}  // namespace bench
