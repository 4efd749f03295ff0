// The command word of ARJ, LHA, PAK and RAR ("l", "e", "a" ...), taken from
// the first operand, or from a switch such as PAK's "-a".
#pragma once

#include <string>

#include "archive/commands/archiver_run.h"

namespace archive {

// Removes and returns the command letter (upper case), "" when none.
std::string TakeCommandWord(ArchiverWords& w, std::string_view letters);

}  // namespace archive
