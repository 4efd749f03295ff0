// DUVARIR and VIVOZIDO as built-in commands of the DOS shell.
#pragma once

#include "dos/shell/shell.h"

namespace outside {

int CmdDuvarir(dos::CommandContext& ctx);
int CmdVivozido(dos::CommandContext& ctx);

// Adds DUVARIR and VIVOZIDO to the shell's table.
void RegisterCommands(dos::Shell& shell);

// Whether VIVOZIDO on a command line runs the sorter registered above (not
// another command put in its place): its callers may then sort their lines
// with SortOrder themselves, without the file round trip.
bool BuiltinSorterInUse(const dos::Shell& shell);

}  // namespace outside
