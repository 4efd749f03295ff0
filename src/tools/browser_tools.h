// The browser keys of the tools, registered into the browser's table:
// 1-9 and Alt+M screen mode, H drive overview, Y compare, Alt+X and Ctrl+X
// the DOS shell, and pull-down menu 1 (Dirmenu.dat) for "/", Left, Right.
#pragma once

#include "browser/command_table.h"
#include "tools/tools_state.h"

namespace tools {

// `tools` must outlive the table.
void RegisterToolCommands(browser::CommandTable& table, ToolsState& tools);

}  // namespace tools
