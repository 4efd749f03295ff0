// DUVARIR and VIVOZIDO as built-in commands of the DOS shell.
#pragma once

#include "dos/shell/shell.h"

namespace outside {

int CmdDuvarir(dos::CommandContext& ctx);
int CmdVivozido(dos::CommandContext& ctx);

// Adds DUVARIR and VIVOZIDO to the shell's table.
void RegisterCommands(dos::Shell& shell);

}  // namespace outside
