// Ctrl+B bonus and Ctrl+W warning for the uploaders of the tagged files:
// the uploader found as for a nuke, the reason (and for a bonus the
// multiplier) through the macros, the action logged and mailed. A bonus
// adds the multiplier times the file's size to the uploader's upload bytes
// and appends "@X0ABONUS TO name x n" and "@X0A■ REASON" to the
// description when there is room.
#pragma once

#include "browser/command_table.h"

namespace commands {

void RegisterCreditKeys(browser::CommandTable& table);

}  // namespace commands
