// Cursor moves over the entries and the space-bar tag.
#pragma once

#include <string_view>

#include "browser/command_table.h"

namespace browser {

// One cursor key (Up, Down, PgUp, PgDn, Home, End): moves CursorEntry by
// its rule and redraws; at an end (or on an empty listing) only the beep
// of 900 x SoundOn Hz. Returns false for a key that is not a cursor key.
bool MoveCursorKey(Browser& b, std::string_view key);

// The 900 Hz beep of the cursor ends.
void EndBeep(Browser& b);

// Space: toggles the cursor entry's tag and TaggedBytes, then moves down
// one entry (staying on the last). In expert move mode a new tag asks for
// its target first. Nothing on an empty listing.
void ToggleTag(Browser& b, const CommandTable& table);

// Sets entry n's expert move target (area 0 = none) in MoveTargets.
void SetMoveTarget(BrowserState& st, std::int64_t n, int conf, int area);

}  // namespace browser
