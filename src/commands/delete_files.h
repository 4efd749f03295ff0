// D delete and Ctrl+N nuke of the tagged files (both refused by the
// no-delete switch), through RemoveMarkedEntries.
#pragma once

#include "browser/command_table.h"
#include "commands/remove_marked.h"

namespace commands {

// The command after its key: the question, the options, the pass.
browser::CommandResult DeleteOrNuke(browser::Browser& b, bool nuke,
                                    const EraseHook& before_erase = {},
                                    std::chrono::milliseconds lock_wait = std::chrono::seconds(5));

void RegisterDeleteCommands(browser::CommandTable& table);

}  // namespace commands
