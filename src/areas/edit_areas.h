// The area configuration editor of the area screen: reconfigure (R), add
// (A), insert (I), delete (K) and copy (C) area records, import one
// FILES.BBS into the current area's listing (G) or a whole CD-ROM from its
// master list, one new area and listing per directory (F). BbsType 4 (a
// text area list) has nothing to edit. The conference is opened again
// afterwards, so the area screen shows the new list.
#pragma once

#include "areas/hub_table.h"
#include "areas/selection.h"

namespace areas {

// Runs the tool of `letter` ("RAIKFGC") on area `area` (the highlighted
// one; 0 when the conference has no area list yet).
void EditAreas(Selection& s, char letter, int area);

// Registers EditAreas as the area screen's directory tools.
void RegisterAreaEditor(HubTables& tables);

}  // namespace areas
