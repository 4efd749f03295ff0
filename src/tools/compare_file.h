// CompareFile: asks what to compare a file with and runs COMP on the two.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace tools {

// "Compare NAME to: " prompt; Esc or an empty answer does nothing. An
// answer without "\" is taken in `path`. Runs "comp path+name answer" on a
// cleared screen; the caller redraws afterwards. Returns true when COMP ran.
bool CompareFile(screen::Ui& ui, std::string_view path, std::string_view name);

}  // namespace tools
