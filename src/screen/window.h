// The framed, shadowed prompt window every dialog opens.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace screen {

// Arguments of DrawWindow: n is the size (10 x n columns wide, centred),
// m the final size of a growing window (the shadow is drawn only when n =
// m), d a vertical shift (2 = the tall editor window; negative = the body
// grows |d| rows lower), c the window colour and k the colour number
// (both in/out: on a colour display c becomes k; on monochrome both are 7
// and c comes back as 0).
struct WindowArgs {
  double n = 4;
  int m = 4;
  int d = 0;
  double c = 1;
  int k = 10;
};

// Prints s at (row, col) in the current colour, cut to the screen: a frame
// too large for the screen is simply cut, and never wraps or scrolls.
void PrintAt(Ui& ui, int row, int col, std::string_view s);
// The same in fg on bg (the colour is set only when something shows).
void PrintAt(Ui& ui, int row, int col, std::string_view s, int fg, int bg);

void DrawWindow(Ui& ui, WindowArgs& w);
// The classic positional form.
void DrawWindow(Ui& ui, double n, int m, int d, double& c, int& k);

// DrawWindow(n, n, 0, ColourFlag, ColourFlag + 9), then colour 14 on
// ColourFlag for the prompt text that follows.
void OpenPromptWindow(Ui& ui, double n);

}  // namespace screen
