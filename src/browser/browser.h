// Entering the browser on an opened area and leaving it again.
#pragma once

#include "browser/command_table.h"

namespace browser {

// How the sysop left the area (the listing has been written, or its
// changes discarded, and the work files are gone).
enum class LeaveKind {
  kAreaScreen,  // A, Esc, Ctrl+Q: open the current conference's area screen again
  kJoin,        // J: ask "Join Conference #: " and open that conference
  kQuit,        // Q: the program's exit path
};

// EnterBrowser + KeyLoop on an area whose work indexes are built (or
// reused): cursor on entry 1 (unless keep_position), draw, run the keys
// until the area is left. Q (after writing the listing) returns kQuit, and
// the caller takes the exit path. Errors propagate to the general error trap;
// the work files then stay for reuse. `state` keeps ViewMode between areas;
// AreaPathOfList is taken from the table's AreaPath of the current area.
LeaveKind RunBrowser(Browser& b, const CommandTable& table, bool keep_position = false);

}  // namespace browser
