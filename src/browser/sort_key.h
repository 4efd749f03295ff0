// S: the sort of the open area from the browser (library zolt_browser_keys,
// which sits above the sort commands).
#pragma once

#include "browser/command_table.h"

namespace browser {

// "SORT Directory", the order (Enter keeps the area's default order), the
// sort, then the browser restarts on entry 1.
CommandResult SortKey(Browser& b);

void RegisterSortCommand(CommandTable& table);

}  // namespace browser
