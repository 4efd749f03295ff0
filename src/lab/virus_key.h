// Alt+V "Get Virus Name": the lab's virus scan (mode VIRUS) on every
// tagged file; a virus found becomes the entry's description, a clean file
// keeps its own.
#pragma once

#include "browser/command_table.h"

namespace lab {

// The scan of the current entry's file and the report folded in. False
// when the file is not in the download directory (said in the prompt
// window; the entry stays as it was).
bool GetVirusName(browser::Browser& b);

void RegisterVirusKey(browser::CommandTable& table);

}  // namespace lab
