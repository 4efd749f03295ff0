/*
 * Draws and steers a scrolling list of stored lines, with a cursor bar, tags and a pop-up command
 * menu. A caller draws the pane, takes keys from NextPaneKey and offers them to HandlePaneKey,
 * which answers false for keys it does not handle. In the ViewerPane, top and cursor are indexes
 * into the listing's lines, shift is the horizontal offset, and a tag is the first character of a
 * line. tagged_bytes is a running sum of the tagged sizes, so tags must change through SetPaneTag
 * or UntagPane to keep it right.
 */
#include "viewers/viewer_pane.h"

#include <algorithm>

#include "dos/cp437.h"
#include "dos/host_memory.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/frame.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "video/keys.h"

namespace viewers {

namespace {

constexpr int kPageUpLines = 20;
constexpr int kPickTop = 4, kPickLeft = 30, kPickWidth = 24;

// Free memory as the corner shows it: k while it fits the 12 columns from
// column 69, a host's gigabytes in M.
std::string MemoryText() {
  std::int64_t k = dos::ReadHostMemory().available_bytes / 1024;
  if (k > 99999) return "(Mem:" + std::to_string(k / 1024) + "M)";
  return "(Mem:" + std::to_string(k) + "k)";
}

}  // namespace

// At 25 screen rows the text takes rows 4 to 21, which leaves the lower frame clear even when a
// RemoteMode of 1 moves it up from row 23 to row 22.
int PaneRows(const screen::Ui& ui) {
  return ui.state.ScreenRows - 7;
}

int PaneCount(const ViewerPane& p) {
  return static_cast<int>(p.listing.lines.size());
}

int PaneStatusRow(const screen::Ui& ui) {
  return ui.state.ScreenRows - 1 - ui.state.RemoteMode;
}

void ShowPaneClock(screen::Ui& ui) {
  screen::PrintAt(ui, 2, 69, MemoryText(), 8, 7);
  screen::PrintAt(
      ui, PaneStatusRow(ui), 63,
      " " + screen::TodayShort(ui.clock()) + " ≡ "_cp.str() + ui.clock().TimeText().substr(0, 5), 0,
      7);
}

// The key text covers 79 columns, so the tagged total and the clock must be drawn after it.
void DrawPaneStatus(screen::Ui& ui, const ViewerPane& p) {
  std::string s = p.look.keys;
  s.resize(79, ' ');
  screen::PrintAt(ui, PaneStatusRow(ui), 1, s, 15, 1);
  if (p.tagged_bytes > 0) screen::ShowFreeSpaceTag(ui, p.tagged_bytes, 0);
  ShowPaneClock(ui);
}

void DrawPaneLine(screen::Ui& ui, const ViewerPane& p, int i) {
  // With top 20, index 30 lands on screen row 14. An index outside the window draws nothing, so
  // callers need not check it.
  int screen_row = 4 + (i - p.top);
  if (screen_row < 4 || screen_row >= 4 + PaneRows(ui)) return;
  // An index past the last line is drawn as blanks, which wipes leftover text below a short list.
  std::string s = i >= 0 && i < PaneCount(p) ? p.listing.lines[static_cast<std::size_t>(i)]
                                             : std::string(p.look.width, ' ');
  std::string shown = static_cast<std::size_t>(p.shift) < s.size()
                          ? s.substr(static_cast<std::size_t>(p.shift))
                          : "";
  shown.resize(80, ' ');
  if (i == p.cursor) {
    screen::PrintAt(ui, screen_row, 1, shown.substr(0, 79), 15, p.look.cursor_background);
    return;
  }
  bool tagged = PaneTagged(p, i);
  // Once shifted, column 1 holds ordinary text instead of the tag, so it is brightened only at
  // shift 0.
  screen::PrintAt(ui, screen_row, 1, shown.substr(0, 1), p.shift == 0 && tagged ? 15 : 7,
                  p.look.background);
  screen::PrintAt(ui, screen_row, 2, shown.substr(1, 78), 7, p.look.background);
}

void DrawPane(screen::Ui& ui, const ViewerPane& p) {
  const int sr = ui.state.ScreenRows;
  const int bar = 8 + ui.state.ColourFlag;
  ui.video().Colour(7, p.look.background);
  ui.video().ClsScreen();
  std::string lower(80, '\xdc'), upper(80, '\xdf');
  screen::PrintAt(ui, 1, 1, lower, bar, 0);
  screen::PrintAt(ui, 2, 1, std::string(80, ' '), 0, 7);
  screen::PrintAt(ui, 2, 41 - static_cast<int>(p.look.title.size()) / 2, p.look.title, 0, 7);
  screen::PrintAt(ui, 3, 1, upper, bar, 0);
  screen::PrintAt(ui, sr - 2 - ui.state.RemoteMode, 1, lower, bar, 0);
  screen::PrintAt(ui, sr - ui.state.RemoteMode, 1, upper.substr(0, 79), bar, 0);
  DrawPaneStatus(ui, p);
  for (int i = p.top; i < p.top + PaneRows(ui); ++i) DrawPaneLine(ui, p, i);
}

void MovePaneCursor(screen::Ui& ui, ViewerPane& p, int to) {
  const int n = PaneCount(p);
  if (n == 0) return;
  if (to < 0 || to >= n) {
    screen::Tone(ui, 900.0 * ui.state.SoundOn, 1);
    to = to < 0 ? 0 : n - 1;
  }
  const int old = p.cursor;
  const int rows = PaneRows(ui);
  // The cursor changes before any drawing because DrawPaneLine picks the bar by p.cursor; drawing
  // the old line then removes its bar.
  p.cursor = to;
  if (p.cursor < p.top || p.cursor >= p.top + rows) {
    p.top = p.cursor < p.top ? p.cursor : p.cursor - rows + 1;
    for (int i = p.top; i < p.top + rows; ++i) DrawPaneLine(ui, p, i);
  } else {
    DrawPaneLine(ui, p, old);
    DrawPaneLine(ui, p, p.cursor);
  }
}

bool PaneTagged(const ViewerPane& p, int i) {
  return i >= 0 && i < PaneCount(p) && !p.listing.lines[static_cast<std::size_t>(i)].empty() &&
         p.listing.lines[static_cast<std::size_t>(i)][0] == kTagMark;
}

void SetPaneTag(ViewerPane& p, int i, bool on) {
  // Setting a state the line already has returns here, so its size is not counted twice.
  if (i < 0 || i >= PaneCount(p) || PaneTagged(p, i) == on) return;
  // Only tagging asks taggable: without that callback nothing can be tagged, yet a tag can still
  // be removed.
  if (on && !(p.taggable && p.taggable(i))) return;
  std::string& s = p.listing.lines[static_cast<std::size_t>(i)];
  if (s.empty()) return;
  // The tag shares its place with the viewed and scanned marks: tagging overwrites them, and
  // untagging leaves a blank.
  s[0] = on ? kTagMark : ' ';
  double size = p.size_of ? p.size_of(i) : 0;
  p.tagged_bytes += (on ? 1 : -1) * size;
  if (p.tagged_bytes < 0) p.tagged_bytes = 0;
}

std::vector<int> PaneTaggedLines(const ViewerPane& p) {
  std::vector<int> out;
  for (int i = 0; i < PaneCount(p); ++i) {
    if (PaneTagged(p, i)) out.push_back(i);
  }
  return out;
}

void UntagPane(ViewerPane& p) {
  for (auto& s : p.listing.lines) {
    if (!s.empty() && s[0] == kTagMark) s[0] = ' ';
  }
  p.tagged_bytes = 0;
}

bool HandlePaneKey(screen::Ui& ui, ViewerPane& p, const std::string& key) {
  if (key == video::kKeyUp) return MovePaneCursor(ui, p, p.cursor - 1), true;
  if (key == video::kKeyDown) return MovePaneCursor(ui, p, p.cursor + 1), true;
  if (key == video::kKeyPgUp) return MovePaneCursor(ui, p, p.cursor - kPageUpLines), true;
  if (key == video::kKeyPgDn) return MovePaneCursor(ui, p, p.cursor + PaneRows(ui)), true;
  if (key == video::kKeyHome) return MovePaneCursor(ui, p, 0), true;
  if (key == video::kKeyEnd) return MovePaneCursor(ui, p, PaneCount(p) - 1), true;
  if (key == "\t") {
    // The offset steps through 0, 20 and 40, then returns to 0.
    p.shift = p.shift >= 40 ? 0 : p.shift + 20;
    DrawPane(ui, p);
    return true;
  }
  if (key == " ") {
    if (PaneCount(p) == 0) return true;
    if (!PaneTagged(p, p.cursor) && !(p.taggable && p.taggable(p.cursor))) {
      screen::Beep(ui);
      return true;
    }
    SetPaneTag(p, p.cursor, !PaneTagged(p, p.cursor));
    DrawPaneStatus(ui, p);
    const int was = p.cursor;
    // On the last line the target is the cursor itself, as a move past the end would sound the
    // tone.
    MovePaneCursor(ui, p, p.cursor + 1 < PaneCount(p) ? p.cursor + 1 : p.cursor);
    DrawPaneLine(ui, p, was);
    return true;
  }
  if (key == video::CtrlKey('T') || key == video::CtrlKey('U')) {
    for (int i = 0; i < PaneCount(p); ++i) SetPaneTag(p, i, key == video::CtrlKey('T'));
    DrawPane(ui, p);
    return true;
  }
  return false;
}

std::string PickPaneCommand(screen::Ui& ui, const ViewerPane& p) {
  const auto& picks = p.look.picks;
  const int n = static_cast<int>(picks.size());
  if (n == 0) return {};
  const int shown = std::max(1, std::min(n, ui.state.ScreenRows - 8));
  int item = 0, first = 0;
  while (true) {
    if (item < first) first = item;
    // With 17 rows shown, item 20 sets first to 4. Keeping the item in the window also keeps first
    // + shown within n, so picks is not read past its end.
    if (item >= first + shown) first = item - shown + 1;
    screen::PrintAt(ui, kPickTop - 1, kPickLeft - 1,
                    "\xda" + std::string(kPickWidth, '\xc4') + "\xbf", 15, 1);
    for (int k = 0; k < shown; ++k) {
      const int entry = first + k;
      std::string text = " " + picks[static_cast<std::size_t>(entry)];
      text.resize(kPickWidth, ' ');
      bool hi = entry == item;
      screen::PrintAt(ui, kPickTop + k, kPickLeft - 1, "\xb3", 15, 1);
      screen::PrintAt(ui, kPickTop + k, kPickLeft, text, hi ? 0 : 15, hi ? 7 : 1);
      screen::PrintAt(ui, kPickTop + k, kPickLeft + kPickWidth, "\xb3", 15, 1);
    }
    screen::PrintAt(ui, kPickTop + shown, kPickLeft - 1,
                    "\xc0" + std::string(kPickWidth, '\xc4') + "\xd9", 15, 1);
    std::string k = ui.console.WaitKey();
    if (k == video::kKeyUp) {
      item = item == 0 ? n - 1 : item - 1;
    } else if (k == video::kKeyDown) {
      item = item == n - 1 ? 0 : item + 1;
    } else if (k == "\r") {
      // The first character of a pick is its key, so no pick may be empty; the tag mark stands for
      // the Space key.
      char c = picks[static_cast<std::size_t>(item)][0];
      return c == kTagMark ? std::string(" ") : std::string(1, c);
    } else if (k == video::kKeyLeft || k == video::kKeyRight) {
      return {};
    }
  }
}

std::string NextPaneKey(screen::Ui& ui, ViewerPane& p) {
  while (true) {
    std::string key = ui.console.WaitKey(1000);
    // An empty key means the wait ran out; the clock and free memory are refreshed and the wait
    // starts again.
    if (key.empty()) {
      ShowPaneClock(ui);
      continue;
    }
    key = video::UpperKey(key);
    if (key == video::kKeyLeft || key == video::kKeyRight ||
        key == video::Extended(video::AltLetterScan('M'))) {
      key = PickPaneCommand(ui, p);
      // The menu does not restore what it covered, so the pane is redrawn whether or not a command
      // was picked.
      DrawPane(ui, p);
      if (key.empty()) continue;
    }
    return key;
  }
}

std::optional<std::string> AskPanePath(screen::Ui& ui, const std::string& title,
                                       const std::string& shown_default) {
  const int r = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  screen::PrintAt(ui, r + 10, 40 - static_cast<int>(title.size()) / 2, title, 15, 0);
  screen::PrintAt(ui, r + 12, 22, "Path: ", 14, ui.state.ColourFlag);
  screen::PrintAt(ui, r + 14, 22, "<Enter> = " + shown_default, 7, ui.state.ColourFlag);
  screen::Field f;
  f.column = 27;
  f.row = r + 12;
  f.max_length = 29;
  screen::EditField(ui, f);
  // No value means Esc; an empty string means the field was left blank, and the caller must put in
  // the default itself.
  if (f.result == screen::kFieldEsc) return std::nullopt;
  std::string text = f.text;
  const auto b = text.find_first_not_of(' ');
  text = b == std::string::npos ? "" : text.substr(b, text.find_last_not_of(' ') - b + 1);
  return screen::UpperCase(text);
}

}  // namespace viewers
