// What the archive viewer and the directory viewer share: the screen of a
// listing (the bars, the title, the status row with the key help, the
// window of ScreenRows - 7 stored lines from row 4), the cursor and the
// column shift, tagging with the tagged bytes, the free memory and the
// clock refreshed while no key is pressed, and the command pick list.
//
//   row 1               80 x character 220
//   row 2               title, tagged bytes (column 60), "(Mem:...k)" (69)
//   row 3               80 x character 223
//   rows 4 ..           the stored lines from `top`, the cursor line lit
//   row ScreenRows - 2  80 x character 220
//   status row          key help, date and time from column 63
//   row ScreenRows      80 x character 223      (rows less RemoteMode)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/ui.h"
#include "viewers/viewer_listing.h"

namespace viewers {

struct ViewerLook {
  std::string title;               // CP437
  int background = 0;              // of the listed lines
  int cursor_background = 1;       // the cursor line is 15 on this
  std::string keys;                // the status row's key help (CP437)
  std::vector<std::string> picks;  // pick list; an entry's first character is its key
  std::size_t width = 100;         // stored line width
};

struct ViewerPane {
  ViewerLook look;
  ViewerListing listing;  // the stored lines: tag character + listing text
  int top = 0, cursor = 0, shift = 0;
  double tagged_bytes = 0;
  // Which lines Space and Ctrl+T may tag, and what a tagged line counts.
  std::function<bool(int)> taggable;
  std::function<double(int)> size_of;
};

int PaneRows(const screen::Ui& ui);
int PaneCount(const ViewerPane& p);
int PaneStatusRow(const screen::Ui& ui);

// The whole screen; one line; the status row (key help, tagged bytes,
// memory and clock).
void DrawPane(screen::Ui& ui, const ViewerPane& p);
void DrawPaneLine(screen::Ui& ui, const ViewerPane& p, int i);
void DrawPaneStatus(screen::Ui& ui, const ViewerPane& p);
// "(Mem:...k)" on row 2 and the date and time on the status row.
void ShowPaneClock(screen::Ui& ui);

// Moves the cursor, scrolling the window; past either end a tone and the
// cursor stays at that end.
void MovePaneCursor(screen::Ui& ui, ViewerPane& p, int to);

bool PaneTagged(const ViewerPane& p, int i);
// Sets or clears a line's tag (only a taggable line gets one), keeping
// the tagged bytes; draws nothing.
void SetPaneTag(ViewerPane& p, int i, bool on);
std::vector<int> PaneTaggedLines(const ViewerPane& p);
// Clears every tag and the tagged bytes.
void UntagPane(ViewerPane& p);

// Movement (Up, Down, PgUp 20 lines, PgDn a window, Home, End), Tab (the
// shown columns by 20), Space (tag and down; a beep on a line that cannot
// be tagged), Ctrl+T / Ctrl+U (tag all / untag all). False for any other key.
bool HandlePaneKey(screen::Ui& ui, ViewerPane& p, const std::string& key);

// The next key, upper-cased. While none comes the memory and the clock
// are refreshed once a second; Left, Right and Alt+M open the pick list
// and give the chosen entry's key (the pane is redrawn after it).
std::string NextPaneKey(screen::Ui& ui, ViewerPane& p);

// The pick list alone: the chosen entry's key, "" when it was closed.
std::string PickPaneCommand(screen::Ui& ui, const ViewerPane& p);

// The viewers' path window: `title` centred on row 10, "Path: " with a
// 29-character field, "<Enter> = " + `shown_default` below it. The answer
// trimmed and upper-cased ("" for an empty answer); nullopt after Esc.
std::optional<std::string> AskPanePath(screen::Ui& ui, const std::string& title,
                                       const std::string& shown_default);

}  // namespace viewers
