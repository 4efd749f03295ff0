// The hub screens' keys of the tool windows: H the drive overview and
// Alt+M the screen-mode menu on both screens, and pull-down menu 2
// (Areamenu.dat) for the area screen's "/", Left and Right.
#pragma once

#include "areas/hub_table.h"
#include "tools/tools_state.h"

namespace areas {

// `tools` must outlive the tables.
void RegisterToolKeys(HubTables& tables, tools::ToolsState& tools);

}  // namespace areas
