// Small drawing helpers the tool windows share: a print that is cut at the
// screen's edges (never wraps or scrolls) and repeated characters.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace screen {

// Prints s at (row, col) in fg on bg on the active page, cut to the screen.
void PutText(screen::Ui& ui, int row, int col, std::string_view s, int fg, int bg);

// n copies of a (CP437) character or text.
std::string Repeat(std::string_view s, int n);

// s cut or blank-padded to exactly width characters.
std::string Fit(std::string_view s, int width);

}  // namespace screen
