// The key tables of the hub screens: one for the conference screen, one
// for the area screen, each key -> command as in the browser's table. The
// screens keep their own keys (moving the highlight, Enter and the digits,
// Esc, J, Q and, on the area screen, "?"); every other key is looked up
// here, and the screen acts on the result the command returns.
//
// Registering a command: one file in the layer that owns what the command
// does (reports/, viewers/, the area configuration ...) with a handler and
// a registration function that puts it into a table:
//
//   void RegisterTransferLog(HubTables& t) {
//     t.Conferences.Register("X", ReportCommand(kReportFromConferences, RunTransferLog));
//     t.Areas.Register("V", ReportCommand(kReportFromAreas, RunTransferLog));
//   }
//
// The builders below (ReportCommand, DirectoryTool, DirectoryViewer) give
// a letter the condition, guard and result the hub screens apply to it, so
// a command of those kinds only supplies what it does. Any other command
// fills a HubCommand itself:
//
//   HubCommand c;
//   c.run = [](Selection& s, const std::string&) { ...; return HubResult::kRedraw; };
//   c.available = [](const Selection& s) { return s.app.settings.BbsType == 1; };
//   c.guard = startup::Guard::kNoShell;  // NOSHELL shows message box 7
//   c.name = "mail";
//
// Each layer has one function that calls its files' registrations
// (areas::RegisterHubCommands, reports::..., viewers::...); the program's
// top calls each layer's function once.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "startup/command_line.h"

namespace areas {

struct Selection;

// What the screen does after a command.
enum class HubResult {
  kStay,    // nothing to draw (the command drew what it changed, or did nothing)
  kRedraw,  // draw the screen again
  kReopen,  // the area screen: open the current conference again (areas reloaded)
  kQuit,    // the program's exit path
  kSetup,   // the setup program replaces the program
};

using HubHandler = std::function<HubResult(Selection& s, const std::string& key)>;

struct HubCommand {
  HubHandler run;
  // False: the key is ignored (before the guard is looked at). Empty: always.
  std::function<bool(const Selection& s)> available;
  startup::Guard guard = startup::Guard::kNone;
  std::string name;  // for tests and diagnostics
};

class HubTable {
 public:
  // Registers (or replaces) the command of a key.
  void Register(const std::string& key, HubCommand command);
  void Register(const std::string& key, HubHandler run, std::string name = {});
  // The command of a key, or null.
  const HubCommand* Find(std::string_view key) const;

  // The pull-down menu for "/", Left and Right on a colour display (the
  // area screen): the key chosen, or "" for none. Empty: those keys do
  // nothing.
  std::function<std::string(Selection& s, const std::string& key)> PullDownMenu;

 private:
  std::map<std::string, HubCommand, std::less<>> commands_;
};

using DirectoryToolFn = std::function<void(Selection& s, char letter, int area)>;

struct HubTables {
  HubTable Conferences;
  HubTable Areas;
  // The directory maintenance tools (RegisterDirectoryTools); also run by
  // OpenConference ('A' on area 0) when a conference's area list is
  // missing. Empty: no tools.
  DirectoryToolFn DirectoryTools;
};

// Runs the command of a key: nullopt when the key has none or it is not
// available; a key its guard forbids shows message box 7 (kRedraw).
std::optional<HubResult> RunHubCommand(Selection& s, const HubTable& table, const std::string& key);

// The report caller of the log module: 1 the conference screen, 2 the
// area screen.
inline constexpr int kReportFromConferences = 1;
inline constexpr int kReportFromAreas = 2;

// The letters the hub screens give to the log and report functions, and
// to the area screen's directory maintenance tools.
inline constexpr std::string_view kConferenceReportLetters = "BMUZCXALDF";
inline constexpr std::string_view kAreaReportLetters = "VUZMD";
inline constexpr std::string_view kDirectoryToolLetters = "RAIKFGC";

// A log and report function: run(s, letter, caller); then the conference
// screen is drawn again, the area screen reopens its conference.
HubCommand ReportCommand(int caller,
                         std::function<void(Selection& s, char letter, int caller)> run);

// A directory maintenance tool of the area screen on the highlighted area:
// A, F and C always; I on an area or the first upload area; R, K and G on
// the areas of the area list only. Guarded by the no-configuration switch;
// the conference is opened again afterwards.
HubCommand DirectoryTool(char letter, DirectoryToolFn run);

// Registers `run` as the tool of every letter of kDirectoryToolLetters on
// the area screen and as tables.DirectoryTools.
void RegisterDirectoryTools(HubTables& tables, DirectoryToolFn run);

// The DOS directory viewer of the conference screen's R on the current
// directory; guarded by the no-shell switch; the screen is drawn again.
HubCommand DirectoryViewer(std::function<void(Selection& s, const std::string& dir)> run);

}  // namespace areas
