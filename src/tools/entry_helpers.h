// Command helpers that work on the current entry's description
// (EntryText 4 .. EntryLast): the case conversion and the text loader.
#pragma once

#include "listing/entry.h"
#include "screen/ui.h"

namespace tools {

// AskCaseConversion: with mode 0 asks "Convert to: (1-3) >" (1 Proper Case,
// 2 lower case, 3 UPPER CASE); a value outside 1-3 or Esc gives -1. For a
// mode above 0 every description line is converted. Returns the mode.
int AskCaseConversion(screen::Ui& ui, int mode, listing::CurrentEntry& entry);

// LoadTextIntoEntry: " LOAD TEXT FILE: " at row PromptRowOffset + 21; the
// lines of the file named are added after the last description line until
// EntryLast reaches max_lines + 3. An empty answer or an unreadable file
// changes nothing. Returns the number of lines added.
int LoadTextIntoEntry(screen::Ui& ui, int max_lines, listing::CurrentEntry& entry);

}  // namespace tools
