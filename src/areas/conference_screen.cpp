/*
 * Lets the sysop choose a conference and returns its number, or the reason for leaving.
 * ConferenceScreen resets the state, draws, and then loops: movement keys go through
 * SetConferenceRow, while digits, Enter and J set a candidate that is checked at the foot of the
 * loop. Conferences count from 0 to ConfMax inclusive, and ConfTop and ConfRow hold conference
 * numbers, not screen rows. For BbsType 3 the letter menu supplies the keys and no list is drawn.
 */
#include "areas/conference_screen.h"

#include <algorithm>
#include <optional>

#include "dos/val.h"
#include "areas/hub_keys.h"
#include "dos/cp437.h"
#include "screen/display_file.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/window.h"
#include "startup/geometry.h"
#include "video/keys.h"

namespace areas {
namespace {

constexpr int kListTop = 11;
constexpr int kListRows = 10;
constexpr int kNameRow = 24;

}  // namespace

// Conference 0 is the first character: "YNY" enables 0 and 2. Negative numbers and numbers beyond
// the string count as disabled, so callers may pass unchecked input.
bool ConferenceEnabled(const startup::App& app, int c) {
  const std::string& flags = app.settings.ConfFlags;
  return c >= 0 && static_cast<std::size_t>(c) < flags.size() &&
         flags[static_cast<std::size_t>(c)] == 'Y';
}

// Scrolls only as far as needed: with conf_max 25, moving to row 25 from the top sets ConfTop to
// 16 and shows 16 to 25. The last clamp pulls back a ConfTop left over from a longer list.
void SetConferenceRow(SelectionState& st, int conf_max, int row) {
  st.ConfRow = std::clamp(row, 0, std::max(0, conf_max));
  if (st.ConfRow < st.ConfTop) st.ConfTop = st.ConfRow;
  if (st.ConfRow > st.ConfTop + kListRows - 1) st.ConfTop = st.ConfRow - kListRows + 1;
  st.ConfTop = std::clamp(st.ConfTop, 0, std::max(0, conf_max - kListRows + 1));
}

void DrawConferenceList(Selection& s) {
  screen::Ui& ui = s.app.ui;
  const int cf = ui.state.ColourFlag;
  const int conf_max = s.app.settings.ConfMax;
  // Run again before drawing, so the loop below starts from a valid ConfTop whoever set the state.
  SetConferenceRow(s.state, conf_max, s.state.ConfRow);
  for (int r = 0; r < kListRows; ++r) {
    const int c = s.state.ConfTop + r;
    if (c > conf_max) break;
    const int row = kListTop + r;
    screen::AtPrint(ui, row, 30, 7, 0, "[");
    screen::AtPrint(ui, row, 31, ConferenceEnabled(s.app, c) ? 15 : 7 + cf, 0, "■"_cp);
    screen::AtPrint(ui, row, 32, 7, 0, "]");
    screen::AtPrint(ui, row, 33, 15, 0, " ∙ "_cp);
    const bool lit = c == s.state.ConfRow;
    screen::AtPrint(ui, row, 36, lit ? 15 : 7, lit ? 4 : 0, "Conference #" + screen::NumberText(c));
    // The colour is reset first so the highlight does not extend over the two blanks, which cover
    // digits left by a longer number when the list scrolls.
    ui.video().Colour(7, 0);
    ui.video().PrintNoNewline("  ");
  }
  // The highlighted conference's name, centred on column 38.
  const Conference conf = LookupConference(ui.fs, s.state.ConfRow);
  screen::AtPrint(ui, kNameRow, 22, 7, 0, std::string(37, ' '));
  const int width = static_cast<int>(conf.Name.size()) + 4;
  // The 4 counts the brackets and their blanks. A 10-character name gives width 14 and column 31,
  // so the whole label fills columns 31 to 44.
  const int col = std::max(1, 38 - width / 2);
  screen::AtPrint(ui, kNameRow, col, 7, 0, "[ ");
  screen::AtPrint(ui, kNameRow, col + 2, 15, 0, conf.Name);
  screen::AtPrint(ui, kNameRow, col + 2 + static_cast<int>(conf.Name.size()), 7, 0, " ]");
}

void DrawConferenceScreen(Selection& s) {
  startup::App& app = s.app;
  screen::Ui& ui = app.ui;
  startup::ResetTextScreen(ui);
  screen::ShowDisplayFile(ui, app.settings.BbsType == 3 ? "ZOLT_TRI.PCB" : "ZOLT.PCB");
  const std::string title = "≡ "_cp.str() + app.settings.TitleName + " ≡"_cp.str();
  screen::AtPrint(ui, 9, std::max(1, 40 - static_cast<int>(title.size() / 2)), 0, 7, title);
  screen::AtPrint(ui, 19, 60, 0, 7, " Version " + app.settings.ProgramVersion.substr(0, 5));
  if (app.settings.BbsType == 3) {
    std::string show = "SHOW";
    screen::MenuCursor(ui, show, s.state.MenuItem);
  } else {
    DrawConferenceList(s);
  }
  ui.video().Colour(7, 0);
}

int AskJoinConference(Selection& s) {
  screen::Ui& ui = s.app.ui;
  const int p = ui.state.PromptRowOffset;
  const int cf = ui.state.ColourFlag;
  screen::OpenPromptWindow(ui, 4);
  const std::string label = "Join Conference #: ";
  screen::AtPrint(ui, p + 13, 28, 14, cf, label);
  screen::Field f;
  f.column = 27 + static_cast<int>(label.size());  // right after the label
  f.row = p + 13;
  f.max_length = 5;
  f.style = cf;
  f.insert = -1;
  screen::EditField(ui, f);
  // Esc is the editor's negative result; an empty answer is the number 0.
  if (f.result < 0) return -1;
  const double n = dos::Val(f.text);
  // A negative number is treated like a cancelled prompt. A fraction is dropped, so 2.7 means
  // conference 2.
  return n < 0 ? -1 : static_cast<int>(n);
}

ConferenceResult ConferenceScreen(Selection& s) {
  startup::App& app = s.app;
  screen::Ui& ui = app.ui;
  app.start.ErrorDetail.clear();
  // No conference is open on this screen, so the areas of the last one are dropped.
  s.table = AreaTable{};
  {
    // Every visit starts on the starting conference of a "CONFS" selection,
    // else on conference 0.
    const std::string& start = app.start.Selection.StartConf;
    s.conf.CurrentConf = start.empty() ? 0 : static_cast<int>(dos::Val(start));
    SetConferenceRow(s.state, app.settings.ConfMax, s.conf.CurrentConf);
  }
  // The layout uses fixed rows down to 24; AreaScreen applies the configured row count again for
  // itself.
  startup::ApplyRows(ui, 25);
  startup::ResetTextScreen(ui);
  // An empty result means kQuit with conf -1, as do the other bare returns in this function.
  if (app.settings.ConfMax == 0 && app.settings.BbsType != 3) return {};
  if (s.hooks.SetLoopContext) s.hooks.SetLoopContext(1);

  const int conf_max = app.settings.ConfMax;
  DrawConferenceScreen(s);
  auto redraw = [&s] { DrawConferenceScreen(s); };
  for (;;) {
    RearmHubTraps(ui);
    std::string key;
    if (app.settings.BbsType == 3) {
      // The letter menu of the title screen moves and picks; F comes back
      // as conference 0.
      screen::MenuCursor(ui, key, s.state.MenuItem);
      key = UpperKey(std::move(key));
    } else {
      key = WaitHubKey(ui, redraw);
    }
    const int row = s.state.ConfRow;
    int chosen = -1;
    if (key == "\x1b" || key == "Q") return {};
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      chosen = key[0] - '0';
    } else if (key == "\r") {
      chosen = row;
    } else if (key == "J") {
      // The prompt window covers part of the screen, so the redraw comes before the cancel test
      // and happens in both cases.
      chosen = AskJoinConference(s);
      DrawConferenceScreen(s);
      if (chosen < 0) continue;
    } else if (key == video::kKeyDown || key == video::kKeyPgDn || key == video::kKeyUp ||
               key == video::kKeyPgUp) {
      // A page is the 10 rows of the list. From row 20 with conf_max 25, PgDn wants 30, beeps, and
      // still moves to 25.
      const int step = (key == video::kKeyDown || key == video::kKeyUp) ? 1 : 10;
      const int want = row + ((key == video::kKeyDown || key == video::kKeyPgDn) ? step : -step);
      if (want > conf_max || want < 0) screen::Beep(ui);
      SetConferenceRow(s.state, conf_max, want);
      if (app.settings.BbsType != 3) DrawConferenceList(s);
      continue;
    } else if (key == video::kKeyHome || key == video::kKeyEnd) {
      SetConferenceRow(s.state, conf_max, key == video::kKeyHome ? 0 : conf_max);
      if (app.settings.BbsType != 3) DrawConferenceList(s);
      continue;
    } else {
      const std::optional<HubResult> r = RunHubCommand(s, s.keys.Conferences, key);
      if (r == HubResult::kQuit) return {};
      if (r == HubResult::kSetup) return {ConferenceAction::kSetup, -1};
      // No area list is open here, so a request to reopen needs no more than a redraw.
      if (r == HubResult::kRedraw || r == HubResult::kReopen) DrawConferenceScreen(s);
      continue;
    }
    // Digits, Enter and J all meet this check. A refused choice beeps and leaves the highlight
    // where it was.
    if (chosen > conf_max || !ConferenceEnabled(app, chosen)) {
      screen::Beep(ui);
      continue;
    }
    SetConferenceRow(s.state, conf_max, chosen);
    return {ConferenceAction::kChosen, chosen};
  }
}

}  // namespace areas
