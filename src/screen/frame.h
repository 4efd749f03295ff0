// The main screen frame (title bar, column header, scroll track), the
// bottom help lines with the clock, and the small fixed-place prints.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace screen {

struct MainFrame {
  double area_number = 0;
  std::string area_name;
  std::string header;      // column-header line for row 2
  std::string page_text;   // page count as the caller prints it (" 3"); " 0" shows as " 1"
  double page_number = 0;  // 0-based; shown + 1
  bool expert = false;
};

// Clears the screen and draws the title bar, the header row and the
// scroll track; sets BarColour (2 on colour, 7 on monochrome).
// Columns the page field may take at the right of the title bar, clear of
// the tagged-size tag at column 60.
inline constexpr std::size_t kPageFieldWidth = 12;

// The page field: "Pg" + page number + 1 + " oƒ" + page text; when that is
// longer than kPageFieldWidth (thousands of pages), "Pg48/21277", or
// without "Pg" when even that is too long ("45455/45455").
std::string PageField(double page_number, const std::string& page_text);

void DrawMainFrame(Ui& ui, const MainFrame& frame);

// Moves the thumb of the scroll track to the position of item of count
// (old_thumb in/out) and, unless suppressed, shows "  #n oƒ count" at the
// right of row 2.
void DrawScrollThumb(Ui& ui, int& old_thumb, double item, double count, bool suppress_text);

// mode <= 0 the browser bar (and the clock), 1 the editor bar, 2 the
// editor bar with the two lines of Alt and Ctrl keys above it.
void DrawHelpLines(Ui& ui, int mode);

// " MM-DD-YY ≡ HH:MM" (country date format) at column 63 of the bottom row.
void ShowClock(Ui& ui);

// Blocks and "(###%)" on row +14 of the prompt window; nothing when total <= 0.
void DrawProgressBar(Ui& ui, double total, double done);

// "[nnnk]" at column 60 of row 1 (selector 1) or row 2 (any other).
void ShowFreeSpaceTag(Ui& ui, double bytes, int selector);

// The text at (row, column + 1) in 15 on background, through a field of
// exactly `width` characters (width 1: the text as it is).
void PrintField(Ui& ui, int column, int row, int width, std::string_view text, int background);

}  // namespace screen
