/*
 * Runs the area list of one conference from loading to the answer handed back to the caller.
 * AreaScreen loads the table into s.table, draws, and then loops on keys until one of them yields
 * an AreaScreenResult. Drawing and movement share AreaTop (first area shown) and AreaRow (1-based
 * row inside the window), which SetAreaHighlight sets together. PickTargetArea runs the same loop
 * with TargetPick set, which shuts off everything except moving, opening and Esc.
 */
#include "areas/area_screen.h"

#include <algorithm>
#include <optional>

#include "areas/conference_screen.h"
#include "areas/hub_keys.h"
#include "dos/cp437.h"
#include "dos/val.h"
#include "screen/draw.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "screen/outside_runs.h"
#include "screen/sound.h"
#include "startup/geometry.h"
#include "video/keys.h"

namespace areas {
namespace {

constexpr int kBoxLeft = 21;
constexpr int kBoxRight = 72;
// Names start at column 31 and so end at column 70, inside the right border at column 72.
constexpr int kNameWidth = 40;

// The beep of a highlight that would leave the list.
void EndTone(screen::Ui& ui) {
  // SoundOn scales the frequency, so 0 still makes the call, with a frequency of 0.
  screen::Tone(ui, 900.0 * ui.state.SoundOn, 0.2);
}

std::string AreaNumberText(int n) {
  std::string t = std::to_string(n);
  return n < 10 ? "0" + t : t;
}

// Goes by the text, not by CurrentConf: PickTargetArea may force CurrentConf to 0 while the text
// keeps the number asked for.
int OpenedConference(const Selection& s) {
  return static_cast<int>(dos::Val(s.conf.CurrentConfText));
}

AreaScreenResult Reopen(const Selection& s) {
  AreaScreenResult r;
  r.action = AreaAction::kOpenConference;
  r.conf = OpenedConference(s);
  return r;
}

bool IsMove(const std::string& key) {
  return key == video::kKeyUp || key == video::kKeyDown || key == video::kKeyPgUp ||
         key == video::kKeyPgDn || key == video::kKeyHome || key == video::kKeyEnd;
}

// Works out the wanted area and leaves the limits to SetAreaHighlight; a target outside the list
// sounds the tone but still moves as far as it can. With 30 areas, 17 rows, top 1 and highlight 5,
// PgDn wants area 22 and top 18; the top is held at 14, so area 22 lands on row 9. In an empty
// list every move key sounds the tone.
void Move(Selection& s, const std::string& key) {
  const int count = s.table.AreaCount;
  const int v = VisibleAreaRows(s.app.ui.state);
  const int h = s.state.HighlightedArea();
  int want = h;
  int page = 0;
  if (key == video::kKeyUp) want = h - 1;
  if (key == video::kKeyDown) want = h + 1;
  if (key == video::kKeyPgUp) want = h - v, page = -v;
  if (key == video::kKeyPgDn) want = h + v, page = v;
  if (key == video::kKeyHome) want = 1;
  if (key == video::kKeyEnd) want = count;
  if (want < 1 || want > count) EndTone(s.app.ui);
  SetAreaHighlight(s.state, want, count, v, page);
  DrawAreaList(s);
}

}  // namespace

int VisibleAreaRows(const screen::ScreenState& st) {
  return std::max(1, st.ScreenRows - st.RemoteMode - 8);
}

int FirstAreaRow(const screen::ScreenState& st, int count) {
  // On 25 rows a list of up to 17 areas is centred: 5 areas give 12 + 2 - 2.5 = 11.5, so row 11.
  // 17 areas give 5.5, which is row 5, where longer lists start too.
  if (count < st.ScreenRows - 7) {
    // INT(INT(rows / 2) + 2 - count / 2): the first half is whole rows.
    const int half = st.ScreenRows / 2;
    return std::max(5, static_cast<int>(half + 2 - count / 2.0));
  }
  return 5;
}

int ListRecordCount(const Selection& s) {
  // A text list leaves ListRecords at 0, so its AreaCount is used instead.
  if (s.app.settings.BbsType == 4) return s.table.AreaCount;
  return static_cast<int>(std::min<std::int64_t>(s.table.ListRecords, s.table.AreaCount));
}

void SetAreaHighlight(SelectionState& st, int area, int count, int visible, int page) {
  if (count < 1) {
    st.AreaTop = 1;
    st.AreaRow = 1;
    return;
  }
  const int h = std::clamp(area, 1, count);
  // The last top that still fills the window. Holding to it means a scrolled list always
  // overwrites the same rows, which DrawAreaList relies on because it erases nothing.
  const int last_top = std::max(1, count - visible + 1);
  int top = std::clamp(st.AreaTop + page, 1, last_top);
  // The page step comes first; the top is then pulled just far enough to show the highlight, so a
  // single step past an edge scrolls by one line.
  if (h < top) top = h;
  if (h > top + visible - 1) top = h - visible + 1;
  st.AreaTop = top;
  st.AreaRow = h - top + 1;
}

void DrawAreaList(Selection& s) {
  screen::Ui& ui = s.app.ui;
  const int cf = ui.state.ColourFlag;
  const int count = s.table.AreaCount;
  const int v = VisibleAreaRows(ui.state);
  const int first = FirstAreaRow(ui.state, count);
  const int h = s.state.HighlightedArea();
  for (int r = 0; r < v; ++r) {
    const int n = s.state.AreaTop + r;
    if (n > count) break;
    const int row = first + r;
    // Three-digit numbers start one column further left, so the names still line up at column 31.
    int col = n > 99 ? 23 : 24;
    screen::AtPrint(ui, row, col, 7 + cf, 0, "  [");
    col += 3;
    const std::string num = AreaNumberText(n);
    screen::AtPrint(ui, row, col, 15, 0, num);
    col += static_cast<int>(num.size());
    screen::AtPrint(ui, row, col, 7 + cf, 0, "] ");
    const bool lit = n == h;
    screen::AtPrint(ui, row, col + 2, lit ? 15 : 7, lit ? 1 : 0,
                    screen::Fit(s.table.AreaName[static_cast<std::size_t>(n)], kNameWidth));
  }
  ui.video().Colour(7, 0);
}

void DrawAreaScreen(Selection& s) {
  startup::App& app = s.app;
  screen::Ui& ui = app.ui;
  const int cf = ui.state.ColourFlag;
  const int last = ui.state.BottomRow();
  startup::ResetTextScreen(ui);

  // Title bar: the program and the conference.
  screen::AtPrint(ui, 1, 1, 15, 3 * cf, std::string(80, ' '));
  screen::AtPrint(ui, 1, 3, 15, 3 * cf,
                  "≡ ZΩLT v"_cp.str() + ui.state.ProgramVersion.substr(0, 4) + " ≡ "_cp.str());
  std::string conf = "Conference #" + screen::NumberText(OpenedConference(s));
  if (!s.conf.ConfName.empty()) conf += ": " + s.conf.ConfName;
  // Ends at column 79 and, cut to 56 characters, starts no further left than column 24, clear of
  // the program title that ends at column 17.
  conf = conf.substr(0, 56);
  screen::AtPrint(ui, 1, 80 - static_cast<int>(conf.size()), 15, 3 * cf, conf);

  // The frame around the list.
  const int frame = 7 + 4 * cf;
  const int top = 3;
  const int bottom = last - 2;
  const std::string bar(kBoxRight - kBoxLeft - 1, static_cast<char>(0xCD));  // ═
  screen::AtPrint(ui, top, kBoxLeft, frame, 0, "╒"_cp.str() + bar + "╕"_cp.str());
  for (int r = top + 1; r < bottom; ++r) {
    screen::AtPrint(ui, r, kBoxLeft, frame, 0, "│"_cp);
    screen::AtPrint(ui, r, kBoxRight, frame, 0, "│"_cp);
  }
  screen::AtPrint(ui, bottom, kBoxLeft, frame, 0, "╘"_cp.str() + bar + "╛"_cp.str());
  const std::string title = " FILE DIRECTORIES ";
  // Centred on the frame: the middle column is (21 + 72) / 2 = 46, and half of the 18-character
  // title puts its start at 37.
  screen::AtPrint(ui, top, (kBoxLeft + kBoxRight) / 2 - static_cast<int>(title.size() / 2), 15, 0,
                  title);

  const std::string line =
      s.state.TargetPick
          ? "≡ Select Area to MOVE files to, Press <Esc> to abort ≡"_cp.str()
          : "≡ <Enter>=Open  <S>=Sort  </>=Menu  <?>=Help  <Esc>=Conferences ≡"_cp.str();
  screen::AtPrint(ui, last - 1, 40 - static_cast<int>(line.size() / 2), 14, 0, line);
  DrawAreaList(s);
}

SelectedArea OpenArea(Selection& s, int i) {
  // The 2 leaves room for the upload areas behind the list records: 10 records allow areas up to
  // 12, if the table has them. Other numbers fall back to area 1.
  const int limit = ListRecordCount(s) + 2;
  if (i < 1 || i > limit || i > s.table.AreaCount) i = 1;
  SelectedArea a = SelectArea(s.table, s.conf, i);
  // During a pick, s.table belongs to the target conference, so its area count must not resize the
  // flags.
  if (!s.state.TargetPick) {
    s.state.AreaFlags.assign(static_cast<std::size_t>(std::max(0, s.table.AreaCount)), 'N');
  }
  return a;
}

AreaScreenResult AreaScreen(Selection& s) {
  startup::App& app = s.app;
  screen::Ui& ui = app.ui;
  // The row count has to be settled before VisibleAreaRows is asked, and the table loaded before
  // the highlight is placed.
  startup::ApplyConfiguredRows(ui, app.settings.ConfiguredRows);
  s.table = LoadAreas(ui.fs, AreaSettingsOf(app), s.conf);
  if (s.hooks.SetLoopContext) s.hooks.SetLoopContext(2);
  const int count = s.table.AreaCount;
  const int v = VisibleAreaRows(ui.state);
  // The remembered highlight may lie past the end of the new table: area 12 in a list of 8 becomes
  // 8.
  SetAreaHighlight(s.state, s.state.HighlightedArea(), count, v);
  DrawAreaScreen(s);
  auto redraw = [&s] { DrawAreaScreen(s); };

  const bool pick = s.state.TargetPick;
  auto open = [&s](int i) {
    AreaScreenResult r;
    r.action = AreaAction::kOpened;
    r.selected = OpenArea(s, i);
    // Read after OpenArea, which sets CurrentArea and may have fallen back to area 1.
    r.area = s.conf.CurrentArea;
    return r;
  };

  for (;;) {
    RearmHubTraps(ui);
    std::string key = WaitHubKey(ui, redraw);
    if (!pick && ui.state.ColourFlag == 1 &&
        (key == "/" || key == video::kKeyLeft || key == video::kKeyRight)) {
      // The key the menu returns replaces the typed one and goes through the same tests below;
      // without a menu hook the key is dropped.
      key = s.keys.Areas.PullDownMenu ? UpperKey(s.keys.Areas.PullDownMenu(s, key)) : std::string();
      // A menu key coming back from the menu is not a command and must not reach the tests below.
      if (key == "/" || key == video::kKeyLeft || key == video::kKeyRight) key.clear();
      if (key.empty()) continue;
      // A function key from the menu runs its handler as when typed.
      if (ui.console.traps().Offer(key)) {
        DrawAreaScreen(s);
        continue;
      }
    }
    const int h = s.state.HighlightedArea();
    if (IsMove(key)) {
      Move(s, key);
      continue;
    }
    if (key == "\r") {
      if (count < 1) {
        screen::Beep(ui);
        continue;
      }
      return open(h);
    }
    // Digits open areas 1 to 9 at once without moving the highlight; higher areas need the
    // highlight and Enter.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
      const int n = key[0] - '0';
      if (n > count) {
        screen::Beep(ui);
        continue;
      }
      return open(n);
    }
    if (key == "\x1b") return AreaScreenResult{};
    // A pick stops here, so it can return only kOpened or kBack, which PickTargetArea depends on.
    if (pick) continue;

    if (key == "J") {
      const int c = AskJoinConference(s);
      // The number is only handed back; nothing is loaded here. A cancelled prompt (-1) skips the
      // beep, but the screen is redrawn either way to remove the prompt window.
      if (c >= 0 && c <= app.settings.ConfMax && ConferenceEnabled(app, c)) {
        AreaScreenResult r;
        r.action = AreaAction::kOpenConference;
        r.conf = c;
        return r;
      }
      if (c >= 0) screen::Beep(ui);
      DrawAreaScreen(s);
      continue;
    }
    if (key == "Q") {
      AreaScreenResult r;
      r.action = AreaAction::kQuit;
      return r;
    }
    if (key == "?") {
      // As F1: " *Wait* " while the help program starts.
      int top = 0;
      screen::ShowStatusWord(ui, top, 2, 1);
      screen::ShowHelp(ui, 2);
      DrawAreaScreen(s);
      continue;
    }
    // An empty result equals none of the values tested below, so such a key just leads to the next
    // round.
    const std::optional<HubResult> r = RunHubCommand(s, s.keys.Areas, key);
    if (r == HubResult::kQuit) {
      AreaScreenResult q;
      q.action = AreaAction::kQuit;
      return q;
    }
    if (r == HubResult::kReopen) return Reopen(s);
    if (r == HubResult::kRedraw) DrawAreaScreen(s);
  }
}

int PickTargetArea(Selection& s, int conf, SelectedArea& target) {
  // Being a destructor, this also runs when loading the areas throws, so TargetPick cannot stay
  // set. It restores only the highlight: s.table and s.conf still describe the target conference
  // afterwards.
  struct Restore {
    SelectionState& st;
    int top, row;
    ~Restore() {
      st.TargetPick = false;
      st.AreaTop = top;
      st.AreaRow = row;
    }
  } restore{s.state, s.state.AreaTop, s.state.AreaRow};
  // Without conferences the lookup must use entry 0, whatever number was passed in.
  s.conf.CurrentConf = s.app.settings.ConfMax == 0 ? 0 : conf;
  s.conf.CurrentConfText = std::to_string(conf);
  s.state.AreaTop = 1;
  s.state.AreaRow = 1;
  s.state.TargetPick = true;
  const AreaScreenResult r = AreaScreen(s);
  if (r.action != AreaAction::kOpened) return -1;
  target = r.selected;
  return r.area;
}

}  // namespace areas
