// OpenConference: makes a conference current and checks that its area
// list can be read before the area screen runs.
#pragma once

#include "areas/selection.h"

namespace areas {

// Makes conference c current (conference 0 is looked up when the BBS has
// no conferences); a different conference than the last one starts the
// area screen at its top. Returns true when its area list is there (the
// area screen follows). A conference without an area list path is refused
// with a beep; an area list that cannot be read is disabled in ConfFlags
// for the rest of the run, with a beep, except that a missing list
// (error 53, BbsType 1-3) is first handed once to the directory tool's add
// command and measured again. False: back to the conference screen.
bool OpenConference(Selection& s, int c);

}  // namespace areas
