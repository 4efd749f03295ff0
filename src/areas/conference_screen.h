// The conference screen: the title screen (ZOLT.PCB, ZOLT_TRI.PCB for
// BbsType 3), the list of conferences with their enabled marks on rows
// 11-20, the highlighted conference's name on row 24, and the hub keys.
#pragma once

#include "areas/selection.h"

namespace areas {

// True when conference c is enabled in ConfFlags (index 1 = conference 0).
bool ConferenceEnabled(const startup::App& app, int c);

// Moves the conference highlight and keeps it on the 10 rows shown.
void SetConferenceRow(SelectionState& state, int conf_max, int row);

// The title screen and, except for BbsType 3 (whose title screen holds the
// letter menu), the conference list.
void DrawConferenceScreen(Selection& s);
void DrawConferenceList(Selection& s);

// "Join Conference #: " in a prompt window; -1 when cancelled.
int AskJoinConference(Selection& s);

enum class ConferenceAction {
  kChosen,  // `conf` was chosen
  kQuit,    // Esc or Q: the exit path
  kSetup,   // S: the setup program
};
struct ConferenceResult {
  ConferenceAction action = ConferenceAction::kQuit;
  int conf = -1;
};

// Runs the conference screen until an enabled conference is chosen (its
// number is returned) or the screen is left: Esc and Q for the exit path,
// S for the setup program; with ConfMax 0 and BbsType other than 3 there
// is nothing to choose and the exit path is returned at once.
ConferenceResult ConferenceScreen(Selection& s);

}  // namespace areas
