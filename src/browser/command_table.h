// The browser's key dispatch: a table of key -> command, filled by
// registration functions, one file per command (or family of commands).
// The key loop keeps its own keys (cursor moves, the leave keys A, J, Q,
// Esc and Ctrl+Q, Tab, Space, Ctrl+S, "?"), looks every other key up here
// and acts on the result the command returns.
//
// Keys are DOS key strings as the loop reads them, ordinary letters
// upper-cased ("D", "\x0e" for Ctrl+N, video::Extended(scan::kAltX) ...).
//
// Registering a command: write one file (in the layer that owns what the
// command does: browser/, commands/, lab/, viewers/ ...) with a handler
//
//   CommandResult Nuke(Browser& b, std::string_view key);
//
// and a registration function that puts it in the table with its
// conditions and guard as data:
//
//   Command c;
//   c.run = Nuke;
//   c.needs_entries = true;                   // ignored on an empty listing
//   c.guard = startup::Guard::kNoDelete;      // NODEL shows message box 7
//   c.name = "nuke";
//   table.Register(video::CtrlKey('N'), c);
//
// Each layer has one function that calls its files' registrations
// (browser::RegisterBrowserCommands, commands::RegisterBrowserKeys); the
// program's top calls each layer's function once. The switch protection of
// the keys the design reserves for the shell and for deleting (Alt+X,
// Ctrl+X, R, Ctrl+V; D, Ctrl+N) is the table's own data (KeyGuard), so it
// holds whether or not, and by whom, a command is registered for them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "areas/area_table.h"
#include "browser/browser_state.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "startup/app.h"
#include "startup/command_line.h"
#include "tools/tools_state.h"

namespace browser {

// Everything a command works on while an area is open. Owns nothing.
struct Browser {
  startup::App& app;
  const listing::ListingLayout& layout;
  listing::WorkIndex& index;
  areas::ConfState& conf;
  const areas::AreaTable& table;
  BrowserState& state;

  screen::Ui& ui() { return app.ui; }
};

// What the loop does after a command.
enum class CommandResult {
  kNothing,     // the command drew what it changed (or nothing changed)
  kRedrawPage,  // redraw the rows of the current page and the highlight
  kFullRedraw,  // Page = -1: title bar, header, page and highlight
  kRestart,     // after re-indexing: cursor on entry 1, full redraw
  kLeave,       // leave the area as A does (listing written), without the exit question
  kQuit,        // leave the area and the program as Q does, without the exit question
};

using CommandHandler = std::function<CommandResult(Browser&, std::string_view key)>;

struct Command {
  CommandHandler run;
  bool needs_entries = false;                    // ignored on an empty listing
  bool not_in_expert = false;                    // ignored in expert move mode
  startup::Guard guard = startup::Guard::kNone;  // the switch that forbids it
  std::string name;                              // for tests and diagnostics
};

class CommandTable {
 public:
  // Registers (or replaces) the command of a key.
  void Register(const std::string& key, Command command);
  void Register(const std::string& key, CommandHandler run, std::string name = {});
  // The command of a key, or null.
  const Command* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // The switch that forbids a key: the reserved keys' guard, else the
  // guard of the command registered for it.
  startup::Guard GuardOf(std::string_view key) const;

  // Pull-down menu 1 (the browser menu) for "/", Left and Right on a
  // colour display: returns the key chosen ("" for none), which the loop
  // then handles as if typed. Empty: those keys do nothing.
  std::function<std::string(Browser&)> PullDownMenu;

  // Expert move mode: the target of an entry just tagged with Space.
  // Returns the tag value (> 0) and the target conference and area, or 0
  // when the pick was cancelled. Empty: every pick is cancelled.
  std::function<int(Browser&, int& conf, int& area)> PickMoveTarget;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

// The guard the design gives a key whatever command takes it: no-shell for
// Alt+X, Ctrl+X, R and Ctrl+V, no-delete for Ctrl+N and D.
startup::Guard KeyGuard(std::string_view key);

// The commands of the browser layer: N node monitor, Ctrl+V picture
// viewer, K / Ctrl+K clone, "=" / I picture information, Z / F text
// search, the tagged-entry commands Ctrl+T, Ctrl+U, Ctrl+Z, and the tool
// keys (browser/tool_keys.h). Commands of the layers above register
// through their own layer's function (S, the sort: commands/sort_key.h).
void RegisterBrowserCommands(CommandTable& table, tools::ToolsState& tools);

}  // namespace browser
