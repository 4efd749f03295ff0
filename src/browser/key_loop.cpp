// EnterBrowser, the key loop and the ways of leaving an area.
#include <optional>

#include "browser/browser.h"
#include "browser/browser_screen.h"
#include "browser/function_keys.h"
#include "browser/navigation.h"
#include "browser/text_search.h"
#include "listing/writer.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "startup/command_line.h"
#include "video/keys.h"
#include "video/traps.h"

namespace browser {
namespace {

// Traps that must not nest with a browser key: help, picture, lab options.
constexpr int kLoopTraps[] = {1, 6, 7};

const std::string kCtrlQ = video::CtrlKey('Q');
const std::string kCtrlS = video::CtrlKey('S');
const std::string kEscKey(1, video::kEsc);

void TrapsOff(video::KeyTraps& traps) {
  for (int n : kLoopTraps)
    if (traps.State(n) != video::TrapState::kUntrapped) traps.Off(n);
}
void TrapsOn(video::KeyTraps& traps) {
  for (int n : kLoopTraps)
    if (traps.State(n) != video::TrapState::kUntrapped) traps.On(n);
}

using video::UpperKey;

// A function key chosen in the pull-down menu runs its handler as when it
// is typed (F1 goes through the loop's own help). False: not a trapped
// function key.
bool RunFunctionKey(video::KeyTraps& traps, const std::string& key) {
  const int n = video::FunctionKeyNumber(key);
  if (n < 2) return false;
  const video::TrapState state = traps.State(n);
  if (state == video::TrapState::kUntrapped) return false;
  traps.On(n);
  traps.Offer(key);
  if (state == video::TrapState::kOff) traps.Off(n);
  if (state == video::TrapState::kStop) traps.Stop(n);
  return true;
}

void FullRedraw(Browser& b) {
  b.state.Page = -1;
  DrawBrowser(b);
}

std::optional<LeaveKind> LeaveArea(Browser& b, const std::string& key, bool ask = true);

std::optional<LeaveKind> Act(Browser& b, CommandResult result) {
  switch (result) {
    case CommandResult::kNothing:
      break;
    case CommandResult::kRedrawPage:
      RedrawPage(b);
      break;
    case CommandResult::kFullRedraw:
      FullRedraw(b);
      break;
    case CommandResult::kRestart:
      b.state.CursorEntry = 1;
      FullRedraw(b);
      break;
    case CommandResult::kLeave:
      return LeaveArea(b, "A", false);
    case CommandResult::kQuit:
      return LeaveArea(b, "Q", false);
  }
  return std::nullopt;
}

listing::WriteHooks WriterHooks(Browser& b) {
  listing::WriteHooks hooks;
  hooks.status_word = [&b](std::string_view word) {
    int top = 0;
    screen::ShowStatusWord(b.ui(), top, b.state.LoopContext,
                           word.find("Writing") != std::string_view::npos ? 2 : 1);
  };
  return hooks;
}

// Ctrl+S: the listing is written, the work files stay.
void SaveListing(Browser& b) {
  listing::WriteListing(b.ui().fs, b.layout, b.ui().clock(), b.index, listing::kSaveReason,
                        WriterHooks(b));
  b.index.Changed = false;
  FullRedraw(b);
}

// LeaveArea: nullopt when the sysop stays.
std::optional<LeaveKind> LeaveArea(Browser& b, const std::string& key, bool ask) {
  screen::Ui& ui = b.ui();
  if (key == kCtrlQ) {
    b.index.Changed = false;  // the changes are discarded
  } else if (ask && !b.app.settings.NoExitPrompt) {
    screen::OpenPromptWindow(ui, 4);
    if (!screen::AskYesNo(ui, "  EXIT AREA", 35, ui.state.PromptRowOffset + 14).yes) {
      FullRedraw(b);
      return std::nullopt;
    }
  }
  if (b.app.settings.BackupListing) {
    ui.video().Colour(7, 0);
    ui.video().ClsScreen();
  }
  b.state.ExpertMove = false;
  b.state.MoveTargets.clear();
  b.state.SearchMode = false;
  b.index.TaggedBytes = 0;
  listing::WriteListing(ui.fs, b.layout, ui.clock(), b.index, 0, WriterHooks(b));
  listing::CloseWorkFiles(b.index);
  if (key == "Q") return LeaveKind::kQuit;
  return key == "J" ? LeaveKind::kJoin : LeaveKind::kAreaScreen;
}

bool IsLeaveKey(const std::string& key) {
  return key == kCtrlQ || key == "J" || key == "Q" || key == "A" || key == kEscKey;
}

// One key: nullopt to go on, or how the area was left.
std::optional<LeaveKind> Dispatch(Browser& b, const CommandTable& table, const std::string& key) {
  BrowserState& st = b.state;
  if (key == kCtrlS) {
    st.FileCheckFiles.Fresh = false;
    SaveListing(b);
    return std::nullopt;
  }
  // F1 arrives as a key, not through its trap, when a menu item names it.
  if (key == "?" || key == video::Extended(video::scan::kF1)) {
    HelpKey(b);
    if (b.ui().state.ColourFlag == 0) FullRedraw(b);
    return std::nullopt;
  }
  if (IsLeaveKey(key)) return LeaveArea(b, key);
  if (MoveCursorKey(b, key)) return std::nullopt;
  if (key == " ") {
    ToggleTag(b, table);
    return std::nullopt;
  }
  if (key == std::string(1, video::kTab)) {
    st.ViewMode = st.ViewMode == 0 ? 1 : 0;
    st.FileCheckFiles.Fresh = false;
    FullRedraw(b);
    return std::nullopt;
  }
  if (startup::Forbidden(b.app.start.SwitchFlags, table.GuardOf(key))) {
    screen::ShowMessage(b.ui(), 7);
    FullRedraw(b);
    return std::nullopt;
  }
  const Command* command = table.Find(key);
  if (command == nullptr || !command->run) return std::nullopt;
  if (command->needs_entries && b.index.EntryCount < 1) return std::nullopt;
  if (command->not_in_expert && st.ExpertMove) return std::nullopt;
  // A command may add, remove or change files: the file-check view reads
  // the download directory again when it is drawn next.
  const CommandResult result = command->run(b, key);
  st.FileCheckFiles.Fresh = false;
  return Act(b, result);
}

}  // namespace

LeaveKind RunBrowser(Browser& b, const CommandTable& table, bool keep_position) {
  screen::Ui& ui = b.ui();
  BrowserState& st = b.state;
  if (!keep_position) st.CursorEntry = 1;
  const auto area = static_cast<std::size_t>(b.conf.CurrentArea);
  if (area >= 1 && area < b.table.AreaPath.size()) st.AreaPathOfList = b.table.AreaPath[area];
  st.SearchMode = false;
  st.Page = -1;
  st.FileCheckFiles.Fresh = false;
  BrowserFunctionKeys function_keys(b);
  auto& traps = ui.console.traps();
  DrawBrowser(b);
  for (;;) {
    st.LoopContext = kContextBrowser;
    // A press made while the traps were off is discarded.
    TrapsOff(traps);
    TrapsOn(traps);
    if (st.SearchMode) {
      SearchStep(b);
      continue;
    }
    std::string key = UpperKey(ui.console.WaitKey(250));
    if (key.empty()) {
      const std::string now = ui.clock().TimeText().substr(0, 5);
      if (now != st.LastClock) {
        screen::ShowClock(ui);
        st.LastClock = now;
      }
      continue;
    }
    TrapsOff(traps);
    if (ui.state.ColourFlag != 0 && table.PullDownMenu &&
        (key == "/" || key == video::kKeyLeft || key == video::kKeyRight)) {
      key = UpperKey(table.PullDownMenu(b));
      if (key.empty() || RunFunctionKey(traps, key)) continue;
    }
    if (auto left = Dispatch(b, table, key)) {
      TrapsOn(traps);
      return *left;
    }
  }
}

}  // namespace browser
