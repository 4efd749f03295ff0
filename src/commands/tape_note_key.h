// Alt+T: the tape and set number asked once, then placed as a tape note in
// every tagged entry's description.
#pragma once

#include "browser/command_table.h"

namespace commands {

void RegisterTapeNoteKey(browser::CommandTable& table);

}  // namespace commands
