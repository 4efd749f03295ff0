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

// How the sysop ended the screens.
enum class SelectionEnd {
  kQuit,   // the exit path (Esc or Q on the conference screen, Q elsewhere)
  kSetup,  // the setup program replaces the program (the conference screen's S)
};

// Runs until the sysop quits or asks for the setup program.
SelectionEnd RunSelection(Selection& s, SelectionStart start);

// Goes on after a browser run that these screens did not start (the
// reused work indexes of an interrupted run): s.conf holds its conference.
SelectionEnd ContinueAfterBrowser(Selection& s, BrowserExit how);

}  // namespace areas
