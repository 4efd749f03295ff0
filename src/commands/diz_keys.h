// Ctrl+A "Add FILE_ID.DIZ using description" and Alt+A "Add FILE_ID.DIZ
// using DIZ Maker": every tagged entry's description put into its archive
// as FILE_ID.DIZ; with the DIZ maker each entry first gets the next disk's
// description from the template.
#pragma once

#include "browser/command_table.h"

namespace commands {

// The command of Ctrl+A (maker = false) and Alt+A (maker = true).
browser::CommandResult AddDizToArchives(browser::Browser& b, bool maker);

void RegisterDizKeys(browser::CommandTable& table);

}  // namespace commands
