#include "tools/area_tools.h"

#include "tools/pull_down_menu.h"
#include "tools/screen_mode_menu.h"

namespace tools {

void RegisterAreaTools(areas::SelectionHooks& hooks, startup::App& app, ToolsState& tools) {
  // The browser's H may have measured already: the free-space program
  // runs once in the run, whichever screen asks first.
  hooks.MeasureDrives = [&app, &tools] {
    if (!tools.Drives.Measured) MeasureDrives(app.ui, app.start.DriveFree, tools.Drives);
  };
  hooks.ShowDriveSpace = [&app, &tools] {
    ShowDriveSpace(app.ui, app.start.DriveFree, tools.Drives, app.ui.state.ColourFlag + 9);
  };
  hooks.PullDownMenu = [&app](int kind, const std::string& key) {
    std::string k = key;
    PullDownMenu(app.ui, kind, k);
    return k;
  };
  hooks.ScreenModeMenu = [&app] { return ChooseScreenModeMenu(app.ui, app.ui.state.ScreenRows); };
}

}  // namespace tools
