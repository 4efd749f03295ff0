// The browser's own commands on the cursor entry and its download directory.
#include "browser/browser_screen.h"
#include "browser/command_table.h"
#include "browser/entry_ops.h"
#include "browser/function_keys.h"
#include "browser/tagged_commands.h"
#include "browser/text_search.h"
#include "browser/tool_keys.h"
#include "dos/shell/shell.h"
#include "screen/messages.h"
#include "screen/outside_runs.h"
#include "video/keys.h"

namespace browser {
namespace {

// Without a configured parameter the key does nothing. Otherwise the full redraw restores the
// screen after the outside program.
CommandResult NodeMonitor(Browser& b, std::string_view) {
  if (b.app.settings.NodeMonitorParam.empty()) return CommandResult::kNothing;
  screen::RunNodeMonitor(b.ui(), b.app.settings.NodeMonitorParam);
  return CommandResult::kFullRedraw;
}

CommandResult PictureViewer(Browser& b, std::string_view) {
  const std::string& viewer = b.app.settings.PictureViewer;
  if (viewer.empty()) return CommandResult::kNothing;
  int top = 0;
  screen::ShowStatusWord(b.ui(), top, b.state.LoopContext, 1);
  // The directory and "*.*" are joined without a separator, so AreaPathOfList must already end in
  // one.
  b.ui().shell.Run(viewer + " " + b.state.AreaPathOfList + "*.*", {viewer, b.state.AreaPathOfList});
  return CommandResult::kFullRedraw;
}

// K: F5's clone on the cursor entry, then on to the next entry.
CommandResult CloneAndDown(Browser& b, std::string_view) {
  // The clone works on the cursor entry, so it must run before the cursor moves. On the last entry
  // the cursor stays, and ShowCursorMove just draws the highlight again.
  CloneKey(b);
  const std::int64_t old = b.state.CursorEntry;
  if (old < b.index.EntryCount) ++b.state.CursorEntry;
  ShowCursorMove(b, old);
  return CommandResult::kNothing;
}

CommandResult PictureTag(Browser& b, std::string_view) {
  PictureKey(b);
  return CommandResult::kNothing;
}

}  // namespace

// A later registration replaces an earlier one for the same key, so the order of these calls
// decides which command wins if two claim a key. Ctrl+V needs no guard here because KeyGuard
// already reserves it. The commands that work on the cursor entry set needs_entries, as an empty
// listing has none.
void RegisterBrowserCommands(CommandTable& table, tools::ToolsState& tools) {
  table.Register("N", NodeMonitor, "node monitor");
  table.Register(video::CtrlKey('V'), PictureViewer, "picture viewer");
  for (const std::string& key : {std::string("K"), video::CtrlKey('K')}) {
    Command c;
    c.run = CloneAndDown;
    c.needs_entries = true;
    c.name = "clone";
    table.Register(key, c);
  }
  for (const char* key : {"=", "I"}) {
    Command c;
    c.run = PictureTag;
    c.needs_entries = true;
    c.name = "picture information";
    table.Register(key, c);
  }
  RegisterSearchCommands(table);
  RegisterTagCommands(table);
  RegisterToolKeys(table, tools);
}

}  // namespace browser
