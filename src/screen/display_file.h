// Shows a colour-coded display file (.PCB) from the top of the screen.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace screen {

// Prints the file's lines through PrintColourCoded (limit column 79) on
// rows 1 .. 25 - RemoteMode; a missing or unreadable file gives
// "■ ERROR: name is missing!!!" in colour 12 with a beep. Ends on page 0.
void ShowDisplayFile(Ui& ui, std::string_view name);

}  // namespace screen
