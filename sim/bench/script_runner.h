// Runs a bench script: one command per line that sets up the GPS module, the
// settings file and the aircraft, loads the module, runs frames, clicks
// buttons, prints what the display shows and checks expectations. Each line
// is parsed against a table of commands and handed to a bench session.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/bench/bench_session.h"

namespace bench {

// Exit statuses of a run.
inline constexpr int kAllHeld = 0;
inline constexpr int kExpectationFailed = 1;
inline constexpr int kBadScript = 2;

// A longer script line is a fault, not memory to fill.
inline constexpr std::size_t kLongestScriptLine = 64 * 1024;

// A command as its usage and effect tell it.
struct CommandHelp {
  std::string_view usage;   // "click BUTTON [right] [hold FRAMES]"
  std::string_view effect;  // one sentence
};

class ScriptRunner {
 public:
  // Where a script comes from: its name in messages ("flight.skb:12: ..."),
  // none for a script of the bench's own, whose faults are reported bare;
  // relative paths in it resolve against its folder.
  struct Source {
    std::string name;
    std::filesystem::path folder = ".";
    // A person typing at the bench keeps the session after a faulty line;
    // the run still ends with kBadScript.
    bool goOnAfterFaults = false;
  };

  // out receives what the commands print and the FAIL lines; err the reason
  // a script stops.
  // `builtin` is what `world builtin` (the default) reads.
  ScriptRunner(std::filesystem::path module_file, WorldFiles builtin, std::ostream& out,
               std::ostream& err);
  ~ScriptRunner();

  // Runs every line as it comes, flushing what each command printed; stops at
  // the first line that is not a command or cannot run (kBadScript), unless
  // the source goes on after faults. Texts
  // are UTF-8; a byte-order mark is skipped.
  int Run(std::istream& script, const Source& source);
  // A script of the bench's own.
  int Run(std::istream& script);

  // `screen`, `keys`, `tooltip`, `aircraft?` and `flightplan` print one JSON
  // object a line.
  void PrintJson(bool json) { json_ = json; }

  // "12 expectations held, 0 failed": every run so far.
  std::string Summary() const;

  // The session the script drives.
  BenchSession& Session() { return session_; }

  // Every command: usage and effect, in the order of the table.
  static std::vector<CommandHelp> Commands();

  struct Line;

 private:
  // A command: its name, what `--help` and the README say of it, how many
  // words follow it, whether it needs the module loaded, and what runs it.
  struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view effect;
    std::size_t fewest;
    std::size_t most;
    bool afterLoad;
    void (ScriptRunner::*run)(const Line&);
  };
  static const Command kCommands[];

  void Execute(const Line& line);
  void Fail(const Line& line, const std::string& what);
  std::string Located(int line_number) const;
  std::filesystem::path ScriptPath(const std::string& word) const;

  // The commands, one each.
  void Gps(const Line& line);
  void World(const Line& line);
  void GpsSet(const Line& line);
  void GpsText(const Line& line);
  void Setting(const Line& line);
  void Aircraft(const Line& line);
  void Wind(const Line& line);
  void MagVar(const Line& line);
  void Date(const Line& line);
  void Units(const Line& line);
  void Load(const Line& line);
  void Frames(const Line& line);
  void Seconds(const Line& line);
  void Click(const Line& line);
  void SetIcao(const Line& line);
  void GetIcao(const Line& line);
  void Screen(const Line& line);
  void Tooltip(const Line& line);
  void Keys(const Line& line);
  void Ini(const Line& line);
  void FlightPlan(const Line& line);
  void AircraftQuery(const Line& line);
  void Expect(const Line& line);
  void ExpectKey(const Line& line);
  void Png(const Line& line);

  BenchSession session_;
  std::ostream& out_;
  std::ostream& err_;
  std::size_t keysShown_ = 0;  // key events printed by `keys` so far
  Source source_;
  bool json_ = false;
  int held_ = 0;
  int failed_ = 0;
};

}  // namespace bench
