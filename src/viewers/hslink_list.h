// The HS/Link file-list dialog: the files named in "HSLINK.TMP" (one full
// path a line, written by the directory viewer or the browser for their
// tagged files) are added to a list file of the sysop's choice, appended
// or overwritten when it exists; as a door the files can then also be
// sent to the caller with ZMODEM. "HSLINK.TMP" is deleted afterwards.
#pragma once

#include <string>

#include "screen/ui.h"

namespace viewers {

inline constexpr const char* kHsLinkListFile = "HSLINK.TMP";

// `name` is the list name, kept by the caller between calls.
void ShowHsLinkListDialog(screen::Ui& ui, std::string& name);

}  // namespace viewers
