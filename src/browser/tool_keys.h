// The browser keys of the tool windows, registered into the browser's
// table: 1-9 and Alt+M screen mode, H drive overview, Y compare, Ctrl+C
// archive test, Ctrl+R ZIP reconstruction, Alt+X and Ctrl+X the DOS shell,
// and pull-down menu 1 (Dirmenu.dat) for "/", Left, Right.
#pragma once

#include "browser/command_table.h"
#include "tools/tools_state.h"

namespace browser {

// `tools` must outlive the table.
void RegisterToolKeys(CommandTable& table, tools::ToolsState& tools);

}  // namespace browser
