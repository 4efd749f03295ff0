// Shift+F5 "Compress descs to 1 line": every tagged entry's description
// becomes the one line that names its version.
#pragma once

#include "browser/command_table.h"

namespace commands {

void RegisterCompressKey(browser::CommandTable& table);

}  // namespace commands
