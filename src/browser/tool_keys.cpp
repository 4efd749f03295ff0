#include "browser/tool_keys.h"

#include "browser/browser_screen.h"
#include "listing/entry.h"
#include "startup/geometry.h"
#include "tools/compare_file.h"
#include "tools/pull_down_menu.h"
#include "tools/run_shell.h"
#include "tools/screen_mode_menu.h"
#include "video/keys.h"

namespace browser {
namespace {

CommandResult ScreenMode(Browser& b, std::string_view) {
  screen::Ui& ui = b.ui();
  startup::ChooseScreenMode(ui,
                            [&ui] { return tools::ChooseScreenModeMenu(ui, ui.state.ScreenRows); });
  return CommandResult::kFullRedraw;
}

CommandResult Compare(Browser& b, std::string_view) {
  LoadEntry(b, b.state.CursorEntry);
  const std::string name = listing::RightTrim(b.index.Current.EntryText[1]);
  tools::CompareFile(b.ui(), b.state.AreaPathOfList, name);
  return CommandResult::kFullRedraw;
}

CommandResult Shell(Browser& b, std::string_view key) {
  screen::Ui& ui = b.ui();
  tools::RunShell(ui, key == video::CtrlKey('X') ? b.app.settings.DosShell : std::string());
  startup::ApplyRows(ui, ui.state.ScreenRows);  // the shell may have left another mode
  return CommandResult::kFullRedraw;
}

}  // namespace

void RegisterToolKeys(CommandTable& table, tools::ToolsState& tools) {
  for (char d = '1'; d <= '9'; ++d) table.Register(std::string(1, d), ScreenMode, "screen mode");
  table.Register(video::Extended(video::AltLetterScan('M')), ScreenMode, "screen mode");
  table.Register(
      "H",
      [&tools](Browser& b, std::string_view) {
        tools::DriveOverview(b.ui(), b.app.start.DriveFree, tools, b.ui().state.ColourFlag + 9);
        return CommandResult::kFullRedraw;
      },
      "drive overview");
  Command compare;
  compare.run = Compare;
  compare.needs_entries = true;
  compare.name = "compare";
  table.Register("Y", compare);
  table.Register(video::Extended(video::AltLetterScan('X')), Shell, "DOS shell");
  table.Register(video::CtrlKey('X'), Shell, "DOS shell");
  table.PullDownMenu = [](Browser& b) {
    std::string key;
    tools::PullDownMenu(b.ui(), 1, key);
    return key;
  };
}

}  // namespace browser
