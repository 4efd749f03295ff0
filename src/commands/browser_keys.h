// The browser keys of the commands layer. Each command is a file of its
// own with a registration function (see browser/command_table.h); a new
// command adds its call to RegisterBrowserKeys, which the program's top
// calls once.
#pragma once

#include "browser/command_table.h"

namespace commands {

// S the sort (commands/sort_key.h).
void RegisterBrowserKeys(browser::CommandTable& table);

}  // namespace commands
