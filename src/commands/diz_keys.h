// Ctrl+A "Add FILE_ID.DIZ using description" and Alt+A "Add FILE_ID.DIZ
// using DIZ Maker": every tagged entry's description put into its archive
// as FILE_ID.DIZ; with the DIZ maker each entry first gets the next disk's
// description from the template.
#pragma once

#include "browser/command_table.h"

namespace commands {

// UPDESC.KRX (current directory) as the current entry's description lines
// (up to MaxDescLines), stored; the file is deleted. A missing or empty
// file changes nothing; returns whether the description was replaced.
bool MergeNewDescription(browser::Browser& b);

// The command of Ctrl+A (maker = false) and Alt+A (maker = true).
browser::CommandResult AddDizToArchives(browser::Browser& b, bool maker);

void RegisterDizKeys(browser::CommandTable& table);

}  // namespace commands
