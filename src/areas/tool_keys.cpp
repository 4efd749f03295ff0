/*
 * Binds the tool windows to keys of the hub tables through small handlers that fetch the Ui from
 * the Selection at each key press. The drive overview handler also keeps a reference to the
 * caller's ToolsState.
 */
#include "areas/tool_keys.h"

#include "areas/selection.h"
#include "startup/geometry.h"
#include "tools/pull_down_menu.h"
#include "tools/screen_mode_menu.h"
#include "video/keys.h"

namespace areas {

void RegisterToolKeys(HubTables& tables, tools::ToolsState& tools) {
  // The browser's H may have measured already: the free-space program
  // runs once in the run, whichever screen asks first.
  auto drives = [&tools](Selection& s, const std::string&) {
    screen::Ui& ui = s.app.ui;
    tools::DriveOverview(ui, s.app.start.DriveFree, tools, ui.state.ColourFlag + 9);
    return HubResult::kRedraw;
  };
  auto screen_mode = [](Selection& s, const std::string&) {
    screen::Ui& ui = s.app.ui;
    startup::ChooseScreenMode(
        ui, [&ui] { return tools::ChooseScreenModeMenu(ui, ui.state.ScreenRows); });
    return HubResult::kRedraw;
  };
  // Both tables get a copy of the same handler, and both copies refer to one ToolsState, so a
  // measurement made from one screen serves the other.
  for (HubTable* t : {&tables.Conferences, &tables.Areas}) {
    t->Register("H", drives, "drive overview");
  }
  tables.Conferences.Register(video::Extended(video::AltLetterScan('M')), screen_mode,
                              "screen mode");
  tables.Areas.PullDownMenu = [](Selection& s, const std::string& key) {
    // The menu takes the opening key and leaves the chosen one in the same string, hence the copy
    // of the const key.
    std::string k = key;
    tools::PullDownMenu(s.app.ui, 2, k);
    return k;
  };
}

}  // namespace areas
