// The area screen: the "FILE DIRECTORIES" frame with the area list of the
// current conference (centred when it is short, else from row 5), the
// highlight, and the keys that open an area, run the area loop, the area
// tools and reports. In target-pick mode it only picks an area.
#pragma once

#include <string>

#include "areas/selection.h"

namespace areas {

enum class AreaAction {
  kOpened,          // an area was opened (SelectArea done); the caller indexes it
  kBack,            // Esc: the conference screen, or a cancelled target pick
  kOpenConference,  // open `conf` (J, or the current one again after a tool)
  kQuit,            // Q: the exit path
};

struct AreaScreenResult {
  AreaAction action = AreaAction::kBack;
  int area = 0;
  int conf = 0;
  SelectedArea selected;
};

// Visible rows of the list: ScreenRows - RemoteMode - 8.
int VisibleAreaRows(const screen::ScreenState& st);
// First screen row of the list for a conference of `count` areas.
int FirstAreaRow(const screen::ScreenState& st, int count);
// Records of the area list that can be edited or reordered (the upload
// areas of BbsType 1 follow them); every area for a text list.
int ListRecordCount(const Selection& s);

// Moves the highlight to area `area` of `count`, keeping it on the rows
// shown; `page` moves the first row shown by the same step first.
void SetAreaHighlight(SelectionState& st, int area, int count, int visible, int page = 0);

void DrawAreaScreen(Selection& s);
void DrawAreaList(Selection& s);

// OpenArea: SelectArea(i); outside target-pick mode the area flags are
// cleared to all "N".
SelectedArea OpenArea(Selection& s, int i);

// Applies the configured rows, loads the areas of s.conf and runs the
// screen until an area is chosen or it is left.
AreaScreenResult AreaScreen(Selection& s);

// The target pick of a move: loads conference conf's areas into s.table
// (s.conf is the pick's own conference state) and lets the sysop choose
// with "≡ Select Area to MOVE files to, Press <Esc> to abort ≡". Returns
// the area and fills target, or -1 after Esc. The highlight of the area
// screen is kept as it was.
int PickTargetArea(Selection& s, int conf, SelectedArea& target);

}  // namespace areas
