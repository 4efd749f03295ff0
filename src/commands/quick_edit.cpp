/*
 * Runs a loop on the cursor entry's row: redraw, load the entry, open a field over its first
 * description line, then store, restore or leave the text depending on how the field ended. Up and
 * Down move the cursor and go round again; other endings leave with a page redraw. F5 and F6 are
 * stopped just while the field is open, and PendingHotKey is looked at once it has closed.
 */
#include "commands/quick_edit.h"

#include <algorithm>

#include "browser/browser_screen.h"
#include "browser/entry_ops.h"
#include "listing/writer.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/frame.h"
#include "screen/sound.h"
#include "video/video.h"

namespace commands {

namespace {

// F5 and F6 held while the field is open, put back afterwards.
class HeldCloneKeys {
 public:
  // Notes in held_ which keys were on, so that the destructor does not switch on a key that was
  // off before.
  explicit HeldCloneKeys(video::KeyTraps& t) : traps_(t) {
    for (int n : {5, 6}) {
      if (traps_.State(n) == video::TrapState::kOn) {
        traps_.Stop(n);
        held_[n - 5] = true;
      }
    }
  }
  ~HeldCloneKeys() {
    for (int n : {5, 6}) {
      if (held_[n - 5]) traps_.On(n);
    }
  }
  HeldCloneKeys(const HeldCloneKeys&) = delete;
  HeldCloneKeys& operator=(const HeldCloneKeys&) = delete;

 private:
  video::KeyTraps& traps_;
  bool held_[2] = {false, false};
};

int TemplateWidth(const std::string& tmpl) {
  if (tmpl.empty()) return 0;
  // The size of a formatted empty text counts the template's literals along with its field.
  return static_cast<int>(screen::FormatUsing(tmpl, std::string_view()).size());
}

// Characters a template prints before its first field (" \   \" has one).
int LeadingLiterals(const std::string& tmpl) {
  const auto first = tmpl.find_first_of("\\!&");
  return first == std::string::npos ? 0 : static_cast<int>(first);
}

}  // namespace

// With a name template 12 wide, a date template 10 wide and one leading blank in the description
// template this gives 3 + 12 + 10 + 1 = 26.
int QuickEditColumn(const startup::Settings& s) {
  // Where the row shows the description text itself.
  return 3 + TemplateWidth(s.NameFormat) + TemplateWidth(s.DateFormatTemplate) +
         LeadingLiterals(s.DescFormat);
}

browser::CommandResult RunQuickEdit(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  for (;;) {
    browser::DrawBrowser(b);
    browser::LoadEntry(b, b.state.CursorEntry);
    auto& cur = b.index.Current;
    const listing::EntryRecord saved = cur.Record;
    screen::Tone(ui, 700.0 * ui.state.SoundOn, 1);
    screen::Tone(ui, 900.0 * ui.state.SoundOn, 1);
    screen::DrawHelpLines(ui, 0);
    const int column = QuickEditColumn(b.app.settings);
    const int width = std::min(b.layout.FieldWidth[4] - b.layout.DescReserve,
                               video::Video::Columns() - column + 1);
    screen::Field f;
    f.column = column - 1;
    f.row = b.state.CursorRow + 2;
    // The tightest limit wins: the layout's field less its reserve, the columns left on the screen
    // (55 from column 26 of 80), or WidthLimit for this text. The result is kept at 1 or more.
    f.max_length = std::max(
        1, std::min(width, static_cast<int>(listing::WidthLimit(b.layout, cur.EntryText[4]))));
    f.text = cur.EntryText[4];
    f.style = ui.state.ColourFlag;
    f.mode = 1;
    f.insert = 0;
    f.editor_keys = true;
    {
      HeldCloneKeys held(ui.console.traps());
      screen::EditField(ui, f);
    }
    const bool cloned = ui.state.PendingHotKey == 5;
    // Cleared in each round, or the next entry's edit would be taken for a clone too.
    ui.state.PendingHotKey = 0;
    if (cloned) {
      browser::StoreWholeEntry(b);
    } else if (f.result == screen::kFieldAbort) {
      cur.Record = saved;
      listing::WriteEntryRecord(ui.fs, b.layout, b.index, cur.RecordNumber, cur.Record);
    } else if (f.text != listing::RightTrim(cur.EntryText[4])) {
      cur.EntryText[4] = f.text;
      browser::StoreFirstLine(b);
    }
    browser::DrawEntryRow(b, b.state.CursorEntry, true);
    // On the first entry Up fails this test and ends the edit, as Down does on the last one.
    if (f.result == screen::kFieldUp && b.state.CursorEntry > 1) {
      const auto old = b.state.CursorEntry--;
      browser::ShowCursorMove(b, old);
      continue;
    }
    if (f.result == screen::kFieldDown && b.state.CursorEntry < b.index.EntryCount) {
      const auto old = b.state.CursorEntry++;
      browser::ShowCursorMove(b, old);
      continue;
    }
    // The field's insert indicator leaves the browser's bottom bar.
    screen::DrawHelpLines(ui, 0);
    return browser::CommandResult::kRedrawPage;
  }
}

}  // namespace commands
