// The numbered message boxes and the blinking status words.
#pragma once

#include "screen/ui.h"

namespace screen {

// Message box `code` (1-9) in the prompt window; codes 4, 6 and 9 draw
// into the window already open. Waits and beeps as each message asks; code
// 2 also deletes the sorter's SORT*.TXT files.
void ShowMessage(Ui& ui, int code);

// " *Wait* " (r = 1), " *Writing* " (2) or " *ERROR* " (3) in blinking white
// on r + 3, placed by layout q (0, 31 or 61: bottom window; 1: lab screen;
// other: the bottom row). top_row is set to the layout's top row for q = 0,
// 31, 61 and 1 and left alone otherwise; the cursor ends at (top_row + 4, 1).
void ShowStatusWord(Ui& ui, int& top_row, int q, int r);

}  // namespace screen
