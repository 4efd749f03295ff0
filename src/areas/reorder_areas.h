// Reordering the areas of a record-form area list (the area screen's O).
#pragma once

#include "areas/selection.h"

namespace areas {

// For the areas from `first` to the last record of the list: asks on the
// bottom row "New Area #n <ENTER>=No Change, <Q>=Quit >". Enter keeps the
// area and goes on; a number 1..records swaps the two records in the area
// list file and the two table entries (with a beep); Q or Esc ends; any
// other answer beeps and asks again.
void ReorderAreas(Selection& s, int first);

}  // namespace areas
