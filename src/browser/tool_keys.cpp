/*
 * Connects browser keys to the tool windows. RegisterToolKeys fills the command table with small
 * handlers; those that work on a file first load the cursor's entry into the index, take the name
 * from field 1 and hand it on with the area's path. A handler returns kFullRedraw when the browser
 * has to paint itself again after the tool.
 */
#include "browser/tool_keys.h"

#include "browser/browser_screen.h"
#include "dos/cp437.h"
#include "listing/entry.h"
#include "listing/store_entry.h"
#include "screen/file_helpers.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "startup/geometry.h"
#include "tools/archive_checks.h"
#include "tools/compare_file.h"
#include "tools/pull_down_menu.h"
#include "tools/run_shell.h"
#include "tools/screen_mode_menu.h"
#include "video/keys.h"

namespace browser {
namespace {

// The key is ignored: 1 to 9 and Alt+M lead to the same menu, which ChooseScreenMode gets as a
// callback that is given the current row count.
CommandResult ScreenMode(Browser& b, std::string_view) {
  screen::Ui& ui = b.ui();
  startup::ChooseScreenMode(ui,
                            [&ui] { return tools::ChooseScreenModeMenu(ui, ui.state.ScreenRows); });
  return CommandResult::kFullRedraw;
}

CommandResult Compare(Browser& b, std::string_view) {
  // The entry has to be loaded first, because the name is then read from index.Current and not
  // from the cursor position.
  LoadEntry(b, b.state.CursorEntry);
  const std::string name = listing::RightTrim(b.index.Current.EntryText[1]);
  tools::CompareFile(b.ui(), b.state.AreaPathOfList, name);
  return CommandResult::kFullRedraw;
}

// Ctrl+C: the archive test of the cursor file, by its extension.
CommandResult TestCursorArchive(Browser& b, std::string_view) {
  LoadEntry(b, b.state.CursorEntry);
  const std::string name = listing::RightTrim(b.index.Current.EntryText[1]);
  // A false result leaves the screen as it stands; only a true one costs a full redraw.
  if (!tools::TestArchive(b.ui(), b.state.AreaPathOfList, name)) return CommandResult::kNothing;
  return CommandResult::kFullRedraw;
}

// Ctrl+R: the cursor file's ZIP rebuilt by PKZIPFIX and copied over it;
// the size field follows the file.
CommandResult ReconstructZip(Browser& b, std::string_view) {
  screen::Ui& ui = b.ui();
  LoadEntry(b, b.state.CursorEntry);
  const std::string name = listing::RightTrim(b.index.Current.EntryText[1]);
  screen::OpenPromptWindow(ui, 4);
  // A "no" redraws as well, since the prompt window already covers part of the list.
  if (!screen::AskYesNo(ui, "Reconstruct & Replace .ZIP", 35, ui.state.PromptRowOffset + 14).yes)
    return CommandResult::kFullRedraw;
  const std::string path = b.state.AreaPathOfList;
  if (tools::FixZip(ui, path, name)) {
    // The size is read back from the disk, as the rebuilt archive may be longer or shorter than
    // the old one.
    const auto info = screen::GetFileSize(ui.fs, path + name);
    const std::string size = std::to_string(static_cast<long long>(info.size));
    // Nothing is stored when the file is missing or the size is unchanged. The comparison is one
    // of texts: 20480 bytes give "20480", which equals a field holding "20480  " once that is
    // trimmed.
    if (info.missing == 0 && listing::RightTrim(b.index.Current.EntryText[2]) != size) {
      b.index.Current.EntryText[2] = size;
      listing::StoreField(ui.fs, b.layout, b.index, 2);
    }
  }
  return CommandResult::kFullRedraw;
}

CommandResult Shell(Browser& b, std::string_view key) {
  screen::Ui& ui = b.ui();
  // Ctrl+X passes the configured DosShell, Alt+X an empty string.
  tools::RunShell(ui, key == video::CtrlKey('X') ? b.app.settings.DosShell : std::string());
  startup::ApplyRows(ui, ui.state.ScreenRows);  // the shell may have left another mode
  return CommandResult::kFullRedraw;
}

}  // namespace

void RegisterToolKeys(CommandTable& table, tools::ToolsState& tools) {
  for (char d = '1'; d <= '9'; ++d) table.Register(std::string(1, d), ScreenMode, "screen mode");
  table.Register(video::Extended(video::AltLetterScan('M')), ScreenMode, "screen mode");
  // The handler keeps a reference to `tools`, not a copy, so the table is tied to that object's
  // lifetime.
  table.Register(
      "H",
      [&tools](Browser& b, std::string_view) {
        tools::DriveOverview(b.ui(), b.app.start.DriveFree, tools, b.ui().state.ColourFlag + 9);
        return CommandResult::kFullRedraw;
      },
      "drive overview");
  // This command and the next two read the cursor's entry, so they are marked needs_entries.
  Command compare;
  compare.run = Compare;
  compare.needs_entries = true;
  compare.name = "compare";
  table.Register("Y", compare);
  Command test;
  test.run = TestCursorArchive;
  test.needs_entries = true;
  test.name = "archive test";
  table.Register(video::CtrlKey('C'), test);
  Command fix;
  fix.run = ReconstructZip;
  fix.needs_entries = true;
  fix.name = "reconstruct ZIP";
  table.Register(video::CtrlKey('R'), fix);
  table.Register(video::Extended(video::AltLetterScan('X')), Shell, "DOS shell");
  table.Register(video::CtrlKey('X'), Shell, "DOS shell");
  // The menu's choice comes back through `key` for the caller to act on; it stays empty when the
  // menu sets nothing.
  table.PullDownMenu = [](Browser& b) {
    std::string key;
    tools::PullDownMenu(b.ui(), 1, key);
    return key;
  };
}

}  // namespace browser
