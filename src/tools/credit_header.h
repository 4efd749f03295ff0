// ShowCreditHeader: the header of the nuke, bonus and warning windows.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace tools {

// kind 1 "« ZOLT FILE NUKER »", 2 "« BONUS CREDIT »", 3 "« WARNING LETTER »"
// at row + 9; "Filename: " name "  Size: " size at row + 11.
void ShowCreditHeader(screen::Ui& ui, int kind, std::string_view name, double size);

}  // namespace tools
