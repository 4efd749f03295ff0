// PickExtendedChar: the "« EXTENDED CHARACTER SET »" chart of the
// characters 127-254 with their codes, and a prompt for a code.
#pragma once

#include <string>

#include "screen/ui.h"

namespace tools {

// Where the chart puts character `code` (127..254).
struct ChartCell {
  int row = 0;     // the character; its code is on the row below
  int column = 0;  // the code starts one column to the left
};
ChartCell ChartPosition(int screen_rows, int prompt_row_offset, int code);

// Shows the chart over the current screen (which is put back afterwards)
// and returns the character of the code typed (32-254), or "".
std::string PickExtendedChar(screen::Ui& ui);

}  // namespace tools
