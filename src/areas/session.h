// The interactive selection loop: conference screen -> OpenConference ->
// area screen -> the browser (through the Browse hook) -> back, until the
// sysop takes the exit path. These are the SelectConference and
// SelectMainBoardArea entries of the start-up.
#pragma once

#include "areas/selection.h"

namespace areas {

enum class SelectionStart {
  kConferenceScreen,  // the conference screen first
  kMainBoard,         // a BBS without conferences: conference 0's area screen
};

// Runs until the exit path (startup::ExitRequest) or the setup program
// (startup::SetupRequest) is thrown; never returns otherwise.
[[noreturn]] void RunSelection(Selection& s, SelectionStart start);

// Goes on after a browser run that these screens did not start (the
// reused work indexes of an interrupted run): s.conf holds its conference.
[[noreturn]] void ContinueAfterBrowser(Selection& s, BrowserExit how);

}  // namespace areas
