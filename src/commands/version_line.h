// Reducing a description to the one line that names the file's version.
#pragma once

#include "listing/entry.h"

namespace commands {

// Keywords tried on each description line, in this order.
inline constexpr const char* kVersionKeywords[] = {"V",  "VER", "VERSION", "REL", "[",
                                                   "/O", "/",   "DISK",    "FOR", "(C)"};

// Chooses among EntryText(4..EntryLast): the first line in which a keyword
// is followed by a number above 0; else the first line with more than four
// letters; else line 4. The description becomes that line (EntryLast = 4).
void PickVersionLine(listing::CurrentEntry& entry);

}  // namespace commands
