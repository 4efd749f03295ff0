// « VEVOREV PROCESSING OPTIONS »: the nine steps of the lab switched on
// and off. "S" also writes the string to VEVOREV.OPT (replacing it).
#pragma once

#include <string>

#include "screen/ui.h"

namespace lab {

// Edits `options` on the screen. `caller` "B" (the browser's B and F7)
// omits the " Press <ENTER> to Start " line. True when Enter or S took
// the edited string; false after Esc (the string is unchanged).
bool EditLabOptions(screen::Ui& ui, std::string& options, const std::string& caller);

// The step names in the order of the step string.
const char* StepName(int step);

}  // namespace lab
