// The help program and the node monitor, run through the command shell.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace screen {

// Help topic of a context: 1 -> 10, 2 -> 22, 31 -> 14, 61 -> 13, 91 -> 11,
// 151 -> 12, anything else 0.
int HelpTopic(int context);

// Runs "ZSETUP ?ZOLT n" for the context's topic; the caller's screen is
// kept on a spare page meanwhile and put back afterwards.
void ShowHelp(Ui& ui, int context);

// "PCBMONI parameter 20" when the parameter is not empty.
void RunNodeMonitor(Ui& ui, std::string_view parameter);

}  // namespace screen
