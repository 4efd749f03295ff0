// Alt+D: the tagged entries get a new upload date (and, when asked, their
// files the same DOS date); "T" "TOUCH files using upload date": the files'
// DOS dates follow the listing dates. The date is set through DUVARIR; a
// missing or read-only file is reported and left alone.
#pragma once

#include <string>

#include "browser/command_table.h"

namespace commands {

enum class TouchResult { kNoDate, kTouched, kMissing, kReadOnly, kFailed };

// TouchFile on the current entry's file with its date field; an entry whose
// date is not a numeric MM-DD-YY (OFF-LINE ...) is left alone.
TouchResult TouchEntryFile(browser::Browser& b);

void RegisterDateKeys(browser::CommandTable& table);

}  // namespace commands
