/*
 * Checks the entries of the current listing against the disk or a date and tags those that match.
 * OnlineKey serves four keys: Ctrl+D asks for a date through AskDate, O and L ask for confirmation
 * and run DUVARIR, and Ctrl+O starts at once. UpdateOnlineStatus then makes one pass over the
 * index and looks at the key again to choose its test. Only O and L change size and date fields.
 */
#include "commands/online_status.h"

#include "browser/browser_screen.h"
#include "dos/shell/shell.h"
#include "listing/store_entry.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "video/keys.h"

namespace commands {

// Mode 1 asks for the limit of a tagging, mode 2 for a new upload date, where an empty answer
// means today and a touch question follows. Esc returns the DateAnswer with its defaults;
// OnlineKey takes days 0 as cancelled.
DateAnswer AskDate(screen::Ui& ui, int mode) {
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  DateAnswer a;
  screen::OpenPromptWindow(ui, 4);
  const std::string word = mode == 1 ? "than" : " to";
  screen::PrintAt(ui, p + 12, 24,
                  mode == 1 ? "Tag all file(s) with DATE older" : "Change all tagged upload dates",
                  14, bg);
  if (mode == 2) screen::PrintAt(ui, p + 15, 28, "<Enter> = Today's date", 14, bg);
  screen::PrintAt(ui, p + 13, 24, word + ": (Use the format MM-DD-YY)", 14, bg);
  screen::PrintAt(ui, p + 14, 35, ">", 14, bg);
  screen::Field f;
  f.column = 35;
  f.row = p + 14;
  f.max_length = 8;
  f.style = 1;
  f.insert = -1;
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc) return a;
  a.text = f.text;
  if (mode == 2) {
    if (a.text.empty()) a.text = screen::TodayShort(ui.clock());
    screen::OpenPromptWindow(ui, 4);
    a.touch = screen::AskYesNo(ui, "TOUCH files with new upload date", 35, p + 14).yes;
  }
  a.days = screen::DateToDays(a.text);
  return a;
}

void UpdateOnlineStatus(browser::Browser& b, const std::string& key, double days) {
  screen::Ui& ui = b.ui();
  auto& wi = b.index;
  const bool by_date = key == video::CtrlKey('D');
  const bool missing_only = key == video::CtrlKey('O');
  int top = 0;
  screen::ShowStatusWord(ui, top, b.state.LoopContext, 1);
  if (wi.EntryTags.size() < static_cast<std::size_t>(wi.EntryCount + 2)) {
    wi.EntryTags.resize(static_cast<std::size_t>(wi.EntryCount + 2), 0);
  }
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    browser::LoadEntry(b, n);
    auto& cur = wi.Current;
    const std::string full = b.state.AreaPathOfList + cur.EntryText[1];
    bool flag = false;
    if (by_date) {
      // Strictly older: an entry dated on the given day isn't tagged.
      flag = screen::DateToDays(cur.EntryText[3]) < days;
    } else if (missing_only) {
      flag = screen::GetFileSize(ui.fs, full).missing != 0;
    } else {
      const screen::FileSizeInfo disk = screen::GetFileSize(ui.fs, full);
      int last = 2;
      // A file that is on disk while its date reads as 0 gets a date again. Field 3 is stored here
      // because the later store is for field 2 in this case.
      if (screen::NumberValue(cur.EntryText[3]) == 0 && !disk.missing && disk.size > 0) {
        std::string rest;
        screen::FileDateFromList(ui.fs, ui.clock(), cur.EntryText[1], cur.EntryText[3], rest);
        listing::StoreField(ui.fs, b.layout, wi, 3);
      }
      if (!disk.missing && disk.size > 0) {
        cur.EntryText[2] = screen::NumberTextTrimmed(disk.size);
        // A missing or empty file turns the date into OFF-LINE, but only while the date still has
        // a number value, and its listed size is kept. Only a missing one is tagged.
        last = 2;
      } else if (screen::NumberValue(cur.EntryText[3]) != 0) {
        cur.EntryText[3] = "OFF-LINE";
        last = 3;
      }
      const std::string before = cur.Record.FirstLine;
      listing::StoreField(ui.fs, b.layout, wi, last);
      // Only a real change counts (StoreField always marks the listing).
      wi.Changed = wi.Changed || cur.Record.FirstLine != before;
      flag = disk.missing != 0;
    }
    auto& tag = wi.EntryTags[static_cast<std::size_t>(n)];
    // Entries tagged earlier are left alone, so their size isn't added to TaggedBytes twice; no
    // tag is cleared here.
    if (flag && tag == 0) {
      tag = 1;
      wi.TaggedBytes += screen::NumberValue(cur.EntryText[2]);
    }
  }
}

namespace {

browser::CommandResult OnlineKey(browser::Browser& b, std::string_view key_view) {
  screen::Ui& ui = b.ui();
  const std::string key(key_view);
  double days = 0;
  if (key == video::CtrlKey('D')) {
    days = AskDate(ui, 1).days;
    if (days == 0) return browser::CommandResult::kFullRedraw;
  } else if (key == "O" || key == "L") {
    screen::OpenPromptWindow(ui, 4);
    if (!screen::AskYesNo(ui, "Update ON-LINE/OFF-LINE status", 35, ui.state.PromptRowOffset + 14)
             .yes)
      return browser::CommandResult::kFullRedraw;
    ui.video().SetActivePage(0);
    ui.video().SetVisualPage(0);
    ui.video().Locate(ui.state.ScreenRows - 1, 1);
    // Runs before the pass, so that the pass sees the disk as DUVARIR left it.
    ui.shell.Run("DUVARIR " + b.state.AreaPathOfList + "*.*", {b.state.AreaPathOfList});
  }
  UpdateOnlineStatus(b, key, days);
  return browser::CommandResult::kFullRedraw;
}

}  // namespace

void RegisterOnlineCommands(browser::CommandTable& table) {
  for (const std::string& key :
       {std::string("O"), std::string("L"), video::CtrlKey('O'), video::CtrlKey('D')}) {
    browser::Command c;
    c.run = OnlineKey;
    c.name = "on-line status";
    table.Register(key, c);
  }
}

}  // namespace commands
