// S: the sort of the open area from the browser.
#pragma once

#include "browser/command_table.h"

namespace commands {

// "SORT Directory", the order (Enter keeps the area's default order), the
// sort, then the browser restarts on entry 1.
browser::CommandResult SortKey(browser::Browser& b);

void RegisterSortKey(browser::CommandTable& table);

}  // namespace commands
