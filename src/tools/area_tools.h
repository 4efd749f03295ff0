// The tools of the conference and area screens, plugged into their hooks:
// the drive overview (measurement and window), pull-down menu 2
// (Areamenu.dat) and the screen-mode menu.
#pragma once

#include "areas/selection.h"
#include "startup/app.h"
#include "tools/tools_state.h"

namespace tools {

// `app` and `tools` must outlive the hooks.
void RegisterAreaTools(areas::SelectionHooks& hooks, startup::App& app, ToolsState& tools);

}  // namespace tools
