// RunShell: the DOS shell of the browser's Alt+X and Ctrl+X.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace tools {

// With an empty command: the banner "« Type EXIT to return to ZOLT »" on a
// cleared screen and the interactive shell; otherwise the " *Wait* " word
// and the command. The current drive and directory are restored after.
void RunShell(screen::Ui& ui, std::string_view command);

}  // namespace tools
