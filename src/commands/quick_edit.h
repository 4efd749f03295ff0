// The browser's quick edit: the cursor entry's first description line
// edited in place, in its row of the list. Up and Down go on to the entry
// above or below; F9 puts the line back as it was.
#pragma once

#include "browser/command_table.h"

namespace commands {

// The screen column where a row's description starts: after the tag mark,
// the name and the date templates, and what the description template
// prints before its field.
int QuickEditColumn(const startup::Settings& s);

browser::CommandResult RunQuickEdit(browser::Browser& b);

}  // namespace commands
