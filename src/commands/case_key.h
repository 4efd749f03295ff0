// Alt+C " Adjust CASE": the case asked on the first tagged entry (Proper,
// lower or UPPER) and applied to every tagged entry's description.
#pragma once

#include "browser/command_table.h"

namespace commands {

void RegisterCaseKey(browser::CommandTable& table);

}  // namespace commands
