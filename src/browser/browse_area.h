// Opening an area in the browser: index its listing, then run the browser
// until the sysop leaves (the area screens' Browse hook).
#pragma once

#include "areas/area_table.h"
#include "browser/browser.h"

namespace browser {

// BuildIndex on the area's listing with the "Indexing:" notice and the
// running count, then RunBrowser on entry 1 with the area's download
// directory. Indexing errors propagate to the general error trap.
LeaveKind BrowseArea(Browser& b, const CommandTable& table, const areas::SelectedArea& area);

}  // namespace browser
