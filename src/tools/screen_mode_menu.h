// ChooseScreenModeMenu: the "« SCREEN MODE »" window of 25, 43 or 50 rows.
#pragma once

#include "screen/ui.h"

namespace tools {

// Lets the sysop pick a row count, starting on the item of current_rows
// (the first item when none matches). Returns 25, 43 or 50, or 0 after Esc
// (no change).
int ChooseScreenModeMenu(screen::Ui& ui, int current_rows);

}  // namespace tools
