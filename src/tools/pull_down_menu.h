// PullDownMenu: the menu bar and pull-down menus of the browser (kind 1,
// Dirmenu.dat) and the area screen (kind 2, Areamenu.dat).
#pragma once

#include <string>

#include "screen/ui.h"

namespace tools {

// Draws the bar and the open menu on video page 1 (a copy of page 0, so
// the screen underneath stays untouched) and lets the sysop choose. key
// comes back as the chosen item's key, or "" after Esc; a missing menu
// file only beeps. Page 0 is shown again before returning.
void PullDownMenu(screen::Ui& ui, int kind, std::string& key);

}  // namespace tools
