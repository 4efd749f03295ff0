// The lab as the adopt commands W and + use it: the "Test ALL files"
// question and RunLabOnEntry on each adopted file.
#pragma once

#include "browser/command_table.h"
#include "commands/adopt.h"

namespace lab {

commands::AdoptLab AdoptLabHooks();

}  // namespace lab
