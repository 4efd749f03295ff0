// Alt+S "SHRINK Desc's": every tagged entry followed by a newer version of
// its file keeps one description line (the same shrink as the batch run).
#pragma once

#include "browser/command_table.h"

namespace commands {

void RegisterShrinkKey(browser::CommandTable& table);

}  // namespace commands
