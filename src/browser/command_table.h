// The browser's key dispatch: a table of key -> command, filled by
// registration functions, one file per command (or family of commands).
// The key loop looks a key up here after its own keys (cursor moves, the
// leave keys, Tab, Space, Ctrl+S, "?") and acts on the result the command
// returns, so later commands plug in without touching the loop.
//
// Keys are DOS key strings as the loop reads them, ordinary letters
// upper-cased ("D", "\x0e" for Ctrl+N, video::Extended(scan::kAltX) ...).
// The loop itself applies the command-line switch protection (message box
// 7): the no-shell switch guards Alt+X, Ctrl+X, R and Ctrl+V, the no-delete
// switch Ctrl+N and D, whether or not a command is registered for them.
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
};

using CommandHandler = std::function<CommandResult(Browser&, std::string_view key)>;

struct Command {
  CommandHandler run;
  bool needs_entries = false;  // ignored on an empty listing
  bool not_in_expert = false;  // ignored in expert move mode
  std::string name;            // for tests and diagnostics
};

class CommandTable {
 public:
  // Registers (or replaces) the command of a key.
  void Register(const std::string& key, Command command);
  void Register(const std::string& key, CommandHandler run, std::string name = {});
  // The command of a key, or null.
  const Command* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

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

// The commands of the browser itself: N node monitor, Ctrl+V picture
// viewer, K / Ctrl+K clone, "=" / I picture information, Z / F text
// search and the tagged-entry commands Ctrl+T, Ctrl+U, Ctrl+Z. (S, the
// sort, is RegisterSortCommand of browser/sort_key.h, in the library
// zolt_browser_keys, since the sort lives in a layer above the browser.)
void RegisterBrowserCommands(CommandTable& table);

}  // namespace browser
