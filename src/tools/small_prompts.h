// The small prompts of the commands: the frame file, the copy target and
// the conference to join. Each opens a size-4 window.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace tools {

// "Path\name of FRAME file to use: ", starting with `default_name` (the
// previous answer or the default); "" after Esc.
std::string AskFrameFile(screen::Ui& ui, std::string_view default_name);

// "Path to COPY files to": upper-cased, left-trimmed, ending in "\" when
// longer than 2 characters; "" after Esc.
std::string AskCopyPath(screen::Ui& ui);

// The copy target's clean-up, on its own.
std::string CopyPathOf(std::string_view answer);

// "Join Conference #: ": the number typed, or the editor's negative
// result (-2) after Esc.
double AskConference(screen::Ui& ui);

}  // namespace tools
