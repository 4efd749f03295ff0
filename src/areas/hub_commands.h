// The hub screens' commands of the areas layer itself, registered into the
// tables: on the conference screen S the setup program, P the mail
// hand-over, N the node monitor; on the area screen S, Ctrl+S and Alt+S the
// area loop (sort, shrink), N the node monitor and O the reorder; and the
// tool keys of areas/tool_keys.h on both.
#pragma once

#include "areas/hub_table.h"
#include "tools/tools_state.h"

namespace areas {

// `tools` must outlive the tables.
void RegisterHubCommands(HubTables& tables, tools::ToolsState& tools);

}  // namespace areas
