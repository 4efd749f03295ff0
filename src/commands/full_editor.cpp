/*
 * Lets the user edit one listing entry in a window. Run opens the entry at the cursor and then
 * repeats two steps: EditCurrent edits one element in a field and returns how the field was left,
 * and Dispatch turns that result into a move, a page change, a block operation or a helper call.
 * Elements 1 to 3 are header fields, 4 and up are description lines. Field edits of elements 1 to
 * 4 are written to the entry's record at once, while later lines wait for Save, so Abort has to
 * write the saved record back.
 */
#include "commands/full_editor.h"

#include <algorithm>

#include "browser/browser_screen.h"
#include "browser/entry_ops.h"
#include "commands/put_diz.h"
#include "dos/cp437.h"
#include "listing/writer.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "tools/editor_helpers.h"
#include "tools/entry_helpers.h"
#include "tools/file_info.h"
#include "video/keys.h"

namespace commands {

EditorGeometry EditorGeometryOf(const screen::ScreenState& st) {
  if (st.ScreenRows == 25) return {0, 13 - st.RemoteMode};
  return {st.PromptRowOffset - 6, 25};
}

namespace {

// Results of the field editor that the table of keys names.
constexpr int kCtrlG = 7, kCtrlP = 16, kCtrlY = 25, kCtrlZ = 26, kCtrlA = 401, kCtrlB = 402;
// These codes all lie in 322..350, the range Dispatch hands to Block; a new block key outside it
// would not get there.
constexpr int kAltL = 338, kAltU = 322, kAltD = 332, kAltM = 350, kAltC = 346, kAltP = 325,
              kAltA = 330, kAltX = 345;

std::string LeftTrim(const std::string& s) {
  const auto p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}

// One editing session. It works directly on the browser's current entry, not on a copy, and the
// clipboard belongs to the caller, so it outlasts the session. The cursor (current_), the top of
// the page (first_) and the mark are element numbers, not screen rows; RowOf converts them.
class Editor {
 public:
  Editor(browser::Browser& b, EditorClipboard& clip, const browser::CommandTable* table)
      : b_(b),
        ui_(b.ui()),
        e_(b.index.Current),
        clip_(clip),
        table_(table),
        geo_(EditorGeometryOf(b.ui().state)),
        max_last_(b.app.start.MaxDescLines + 3) {}

  browser::CommandResult Run() {
    Open();
    for (;;) {
      const int result = EditCurrent();
      if (result == screen::kFieldSave) return Save();
      if (result == screen::kFieldAbort) return Abort();
      if (result == screen::kFieldEsc) {
        // Two tests are needed: header edits show up only in FirstLine, while changes to further
        // description lines show up only in dirty_.
        if (listing::RightTrim(e_.Record.FirstLine) == saved_line_ && !dirty_) return Close();
        screen::PrintAt(ui_, geo_.top + 22, 29, "« Save Changes (y/N) »"_cp, 14, 0);
        // Any key but Y, Enter included, discards the changes.
        return screen::GetKey(ui_) == "Y" ? Save() : Abort();
      }
      if (result == kCtrlG) {
        if (ReloadAfterG()) continue;
        return Close();
      }
      Dispatch(result);
    }
  }

 private:
  // -------------------------------------------------------------- drawing
  int Bg() const { return ui_.state.ColourFlag; }
  int Bottom() const { return first_ + geo_.page - 1; }
  bool IsDesc(int n) const { return n >= 4; }
  int DescWidth() const { return b_.layout.FieldWidth[4]; }

  // Header elements have fixed rows, description lines move with first_. With top 0 and first_ 4,
  // element 3 is on row 6 and element 4 on row 8.
  int RowOf(int n) const { return n <= 3 ? geo_.top + 3 + n : geo_.top + 7 + (n - first_ + 1); }

  // A mark without an end covers just its start line, and the ends may be in either order: start 9
  // and end 6 mark 6..9. Header elements are never marked.
  bool Marked(int n) const {
    if (mark_start_ == 0) return false;
    const int a = mark_end_ == 0 ? mark_start_ : std::min(mark_start_, mark_end_);
    const int z = mark_end_ == 0 ? mark_start_ : std::max(mark_start_, mark_end_);
    return n >= a && n <= z && n > 3;
  }

  std::string Label(int n) const {
    const std::string& l = b_.app.layout.FieldLabel[static_cast<std::size_t>(n)];
    if (n <= 3) {
      std::string s = l;
      s.resize(10, ' ');
      return s + ": ";
    }
    return l + " : ";
  }

  void DrawElement(int n) {
    const int row = RowOf(n);
    screen::PrintAt(ui_, row, 9, Label(n), 14, Bg());
    const std::string& t = e_.EntryText[static_cast<std::size_t>(n)];
    if (n <= 3) {
      const int w = b_.layout.FieldWidth[static_cast<std::size_t>(n)];
      // Element 2 is stored right-aligned by StoreHeader, so its leading blanks are dropped for
      // display.
      screen::PrintField(ui_, 20, row, std::max(1, w), n == 2 ? LeftTrim(t) : t, Bg());
    } else {
      screen::PrintField(ui_, 15, row, DescWidth() + 1, t, Bg());
      if (Marked(n)) screen::PrintAt(ui_, row, 16, t, 14, 0);
    }
  }

  void DrawTitle() {
    const int row = geo_.top + 2;
    screen::PrintAt(ui_, row, 53, std::string(10, '\xCD'), Bg() == 1 ? 9 : 7, 0);
    if (!clip_.PasteBuffer.empty()) {
      const std::string buf = "[BUF:" + std::to_string(clip_.PasteBuffer.size()) + "]";
      screen::PrintAt(ui_, row, 63 - static_cast<int>(buf.size()), buf, 15, 0);
    }
    screen::PrintAt(ui_, row, 32, "« FULL EDITOR »"_cp, 15, 0);
    const std::string num = "[#" + std::to_string(e_.RecordNumber) + "]";
    screen::PrintAt(ui_, row, 72 - static_cast<int>(num.size()), num, 15, 0);
  }

  void DrawPage() {
    for (int n = first_; n <= Bottom(); ++n) {
      const int row = RowOf(n);
      if (n <= max_last_) {
        if (n <= e_.EntryLast) {
          DrawElement(n);
        } else {
          screen::PrintAt(ui_, row, 9, std::string(DescWidth() + 8, ' '), 7, Bg());
        }
      }
      // Clears the row below before the next pass draws on it. This also gives the end mark a
      // clean row when the entry is full and n is past max_last_, where nothing above clears it.
      screen::PrintAt(ui_, row + 1, 15, std::string(DescWidth() + 1, ' '), 7, Bg());
      if (n == e_.EntryLast + 1) {
        // The 7 is the length of the "──[END]" that the dashes are added to.
        const int dashes = std::max(0, DescWidth() - b_.layout.DescReserve - 7);
        std::string end = "──[END]"_cp.str();
        for (int i = 0; i < dashes; ++i) end += '\xC4';
        screen::PrintAt(ui_, row, 16, end, 14, Bg());
      }
    }
  }

  // The browser loop turns F1 and F6 off while a command runs; the editor
  // offers both.
  void EditorTraps(bool on) {
    auto& traps = ui_.console.traps();
    for (int n : {1, 6}) {
      // A key with no trap set up is left that way; only existing traps are switched.
      if (traps.State(n) == video::TrapState::kUntrapped) continue;
      if (on) {
        traps.On(n);
      } else {
        traps.Off(n);
      }
    }
  }

  void Open() {
    b_.state.EditorActive = true;
    EditorTraps(true);
    browser::LoadEntry(b_, b_.state.CursorEntry);
    // Must be taken before the first StoreHeader, which changes the record; Abort writes this copy
    // back.
    saved_record_ = e_.Record;
    // Mode 1 converts the date for editing; StoreHeader converts it back with mode 2 before
    // storing.
    screen::ConvertDateFormat(e_.EntryText[3], 1, b_.app.start.DateFormat);
    // The loop draws growing stages 1 to 7, or only the final one when growth is switched off.
    const int steps = b_.app.settings.NoWindowGrowth == 0 ? 1 : 7;
    for (int n = steps; n <= 7; ++n) {
      screen::WindowArgs w{static_cast<double>(n), 7, 2, static_cast<double>(Bg()), Bg() + 9};
      screen::DrawWindow(ui_, w);
    }
    DrawTitle();
    for (int r = 4; r <= 6; ++r) {
      static constexpr const char* kHints[] = {" Ctrl+B=Add line to .DIZ remover ",
                                               " Ctrl+G=Get DIZ/SDI from Archive ",
                                               " Ctrl+P=Put as .DIZ into Archive "};
      screen::PrintAt(ui_, geo_.top + r, 38, kHints[r - 4], 0, 7 - 4 * Bg());
    }
    screen::DrawHelpLines(ui_, 2);
    ui_.state.PendingHotKey = 0;
    saved_line_ = listing::RightTrim(e_.Record.FirstLine);
    // With a single description line allowed, editing starts at the header instead.
    current_ = b_.app.start.MaxDescLines > 1 ? 4 : 1;
    screen::Tone(ui_, 1010.0 * ui_.state.SoundOn, 1);
    for (int i = 1; i <= 3; ++i) {
      // Column 0 means that the listing format has no such field.
      if (b_.layout.FieldColumn[static_cast<std::size_t>(i)] != 0) DrawElement(i);
    }
    first_ = 4;
    DrawPage();
  }

  // ------------------------------------------------------------- storing
  // Header fields and description line 1 go into the first line at once.
  void StoreHeader(int n) {
    std::string line = e_.Record.FirstLine;
    // The line is padded to its full length so that a field can be replaced at its column even
    // when the stored text is shorter; the padding is trimmed off again below.
    line.resize(listing::kFirstLineLength, ' ');
    const auto k = static_cast<std::size_t>(n);
    const auto col = static_cast<std::size_t>(std::max(1, b_.layout.FieldColumn[k]));
    if (col > listing::kFirstLineLength) return;
    if (n == 4) {
      // The first description line runs to the end of the record line, so everything from its
      // column on is replaced.
      line.resize(col - 1);
      line += e_.EntryText[4];
    } else {
      const auto width = static_cast<std::size_t>(std::max(0, b_.layout.FieldWidth[k]));
      std::string t = e_.EntryText[k];
      if (n == 3) screen::ConvertDateFormat(t, 2, b_.app.start.DateFormat);
      if (n == 2) {
        t = LeftTrim(t);
        // Right-aligns the element: with width 9, "1234" gets five blanks in front.
        if (t.size() < width) t = std::string(width - t.size(), ' ') + t;
      }
      t.resize(width, ' ');
      // The replaced span is cut to what remains of the line, so a field near the end cannot reach
      // past it.
      line.replace(col - 1, std::min(width, listing::kFirstLineLength - (col - 1)), t);
    }
    if (line.size() > listing::kFirstLineLength) line.resize(listing::kFirstLineLength);
    e_.Record.FirstLine = listing::RightTrim(line);
    // Counts the description lines after the first: EntryLast 4 gives 0, EntryLast 7 gives 3.
    e_.Record.ContCount = static_cast<std::int16_t>(std::max(0, e_.EntryLast - 4));
    listing::WriteEntryRecord(ui_.fs, b_.layout, b_.index, e_.RecordNumber, e_.Record);
    b_.index.Changed = true;
  }

  browser::CommandResult Save() {
    StoreHeader(4);
    browser::StoreWholeEntry(b_);
    return Close();
  }

  browser::CommandResult Abort() {
    // Only the record needs restoring, since StoreHeader writes nothing else during the session.
    e_.Record = saved_record_;
    listing::WriteEntryRecord(ui_.fs, b_.layout, b_.index, e_.RecordNumber, e_.Record);
    return Close();
  }

  // Undoes what Open switched on. ReloadAfterG also uses it and must call Open again before
  // editing goes on.
  browser::CommandResult Close() {
    EditorTraps(false);
    b_.state.EditorActive = false;
    ui_.state.PendingHotKey = 0;
    return browser::CommandResult::kFullRedraw;
  }

  // -------------------------------------------------------------- editing
  int EditCurrent() {
    // Elements the listing format lacks are skipped.
    while (current_ <= 3 && b_.layout.FieldColumn[static_cast<std::size_t>(current_)] == 0) {
      ++current_;
    }
    if (current_ > e_.EntryLast) current_ = e_.EntryLast;
    ShowCurrentPage();
    const auto k = static_cast<std::size_t>(current_);
    std::string& text = e_.EntryText[k];
    screen::Field f;
    f.column = (current_ <= 3 ? 21 : 16) - 1;
    f.row = RowOf(current_);
    f.max_length = current_ <= 3 ? b_.layout.FieldWidth[k]
                                 : static_cast<int>(listing::WidthLimit(b_.layout, text));
    f.text = current_ == 2 ? LeftTrim(text) : text;
    f.style = Marked(current_) ? -2 : Bg();
    f.mode = 2;
    f.insert = 0;
    f.editor_keys = true;
    screen::EditField(ui_, f);

    const int hot = ui_.state.PendingHotKey;
    // Cleared before the key is handled, so it cannot be taken for a new key press after the next
    // field. Both branches return -100, which makes Dispatch stay on the line, and skip copying
    // f.text back into the element.
    ui_.state.PendingHotKey = 0;
    if (hot == 5) {  // F5: the description of the entry above, stored by a save
      dirty_ = true;
      DrawPage();
      return -100;
    }
    if (hot == 6) {
      tools::ShowFileInfo(ui_, b_.state.AreaPathOfList, e_.EntryText[1], e_.EntryText[2], 0, false);
      return -100;
    }
    // Header elements are left out here because Run finds their changes by comparing FirstLine.
    if (IsDesc(current_) && f.text != listing::RightTrim(text)) dirty_ = true;
    if (current_ == 1) {
      f.text = screen::UpperCase(f.text);
      // The rename question comes before the element is overwritten, because it needs both the old
      // and the new name.
      if (f.text != text) {
        const std::string path = b_.state.AreaPathOfList;
        tools::AskRenameFile(ui_, RowOf(1), path + text, path + f.text);
      }
    }
    text = f.text;
    DrawElement(current_);
    // Elements 1 to 4 share the record's first line and can be stored one at a time.
    if (current_ <= 4) StoreHeader(current_);
    return f.result;
  }

  void ShowCurrentPage() {
    if (current_ < 4) return;
    const int old = first_;
    if (current_ < first_) first_ = current_;
    if (current_ > Bottom()) first_ = current_ - geo_.page + 1;
    if (first_ < 4) first_ = 4;
    if (first_ != old) DrawPage();
  }

  void Down() {
    ++current_;
    // Past the last line the cursor wraps to element 1 and the description goes back to its first
    // page.
    if (current_ > e_.EntryLast) {
      current_ = 1;
      if (first_ != 4) {
        first_ = 4;
        DrawPage();
      }
    }
  }

  void Up() {
    --current_;
    // Wrapping to the last line needs no scrolling here; EditCurrent calls ShowCurrentPage before
    // the next field.
    if (current_ < 1) current_ = e_.EntryLast;
  }

  void Redraw() {
    DrawTitle();
    screen::DrawHelpLines(ui_, 2);
    if (current_ <= first_ + geo_.page - 1 && current_ >= 4 && current_ < 4 + geo_.page) first_ = 4;
    DrawPage();
  }

  void NoMarkedArea() {
    screen::PrintAt(ui_, ui_.state.BottomRow(), 2, " NO MARKED AREA! ", 31, 4);
    ui_.clock().Sleep(1000);
    screen::DrawHelpLines(ui_, 2);
  }

  void Block(int result) {
    // These four work on the mark, so without one they stop before the text or the buffer is
    // touched.
    if ((result == kAltM || result == kAltC || result == kAltA || result == kAltD) &&
        mark_start_ == 0) {
      NoMarkedArea();
      return;
    }
    EditorLines lines{e_, max_last_};
    switch (result) {
      case kAltL:
        // The first press sets the start; each later press moves the end until the mark is
        // cleared.
        if (mark_start_ == 0) {
          mark_start_ = current_;
        } else {
          mark_end_ = current_;
        }
        DrawPage();
        return;
      case kAltU:
        mark_start_ = mark_end_ = 0;
        DrawPage();
        return;
      case kAltX:
        clip_.PasteBuffer.clear();
        break;
      case kAltC:
        // Copy and append change only the buffer, so dirty_ stays as it is; the mark is dropped.
        BlockOperation(lines, BlockOp::kCopy, mark_start_, mark_end_, current_, clip_);
        mark_start_ = mark_end_ = 0;
        break;
      case kAltA:
        BlockOperation(lines, BlockOp::kAppend, mark_start_, mark_end_, current_, clip_);
        mark_start_ = mark_end_ = 0;
        break;
      case kAltD:
        BlockOperation(lines, BlockOp::kDelete, mark_start_, mark_end_, current_, clip_);
        mark_start_ = mark_end_ = 0;
        dirty_ = true;
        break;
      case kAltM:
        BlockOperation(lines, BlockOp::kMove, mark_start_, mark_end_, current_, clip_);
        mark_start_ = mark_end_ = 0;
        dirty_ = true;
        break;
      case kAltP:
        BlockOperation(lines, BlockOp::kPaste, mark_start_, mark_end_, current_, clip_);
        dirty_ = true;
        break;
      default:
        return;
    }
    // The title is drawn again too, because it shows the number of lines in the buffer.
    Redraw();
  }

  bool ReloadAfterG() {
    const browser::Command* g = table_ ? table_->Find("G") : nullptr;
    // Without a table or a G command the key does nothing and editing goes on.
    if (g == nullptr) return true;
    g->run(b_, "G");
    // Clears text left beyond the new last line, for instance when the new description is shorter
    // than the old one.
    for (int i = e_.EntryLast + 1; i <= max_last_; ++i)
      e_.EntryText[static_cast<std::size_t>(i)].clear();
    Close();
    // Loads the entry again and takes a new saved_record_, so a later abort goes back to the entry
    // as it was after G.
    Open();
    return true;
  }

  void Dispatch(int result) {
    EditorLines lines{e_, max_last_};
    const bool desc = IsDesc(current_);
    // Tested before the switch, so block keys pressed on a header element are swallowed without
    // effect.
    if (result >= 322 && result <= 350) {
      if (desc) Block(result);
      return;
    }
    switch (result) {
      case -100:  // a function key was handled; stay on the line
        return;
      case screen::kFieldEnter:
        // Enter on the last description line adds a line while there is room; elsewhere it only
        // moves down.
        if (current_ == e_.EntryLast && desc && e_.EntryLast < max_last_) {
          ++e_.EntryLast;
          e_.EntryText[static_cast<std::size_t>(e_.EntryLast)].clear();
          current_ = e_.EntryLast;
          ShowCurrentPage();
          DrawPage();
        } else {
          Down();
        }
        return;
      case screen::kFieldDown:
        Down();
        return;
      case screen::kFieldUp:
        Up();
        return;
      case screen::kFieldTab:
        if (!desc) {
          // Tab moves on within the header but inserts an empty line in the description. A full
          // entry is refused first, since InsertLines would push its last line out.
          Down();
        } else if (e_.EntryLast >= max_last_) {
          screen::Tone(ui_, 960.0 * ui_.state.SoundOn, 1);
        } else {
          InsertLines(lines, current_, {""});
          dirty_ = true;
          DrawPage();
        }
        return;
      case screen::kFieldPgUp:
        if (!desc) return;
        // With a page of 13, first_ 20 and cursor 25 become 7 and 12; from first_ 10 a full page
        // does not fit, so both go to 4.
        if (first_ - geo_.page < 4) {
          first_ = 4;
          current_ = 4;
        } else {
          first_ -= geo_.page;
          current_ -= geo_.page;
        }
        DrawPage();
        return;
      case screen::kFieldPgDn:
        if (!desc) return;
        first_ += geo_.page;
        current_ += geo_.page;
        if (current_ > e_.EntryLast) current_ = e_.EntryLast;
        // Pulls the page back when it went past the text. With a page of 13, first_ 4, cursor 10
        // and EntryLast 15, first_ becomes 17 and the cursor 15, so first_ is set to max(4, 3) =
        // 4.
        if (first_ > current_) first_ = std::max(4, current_ - geo_.page + 1);
        DrawPage();
        return;
      case screen::kFieldDelAtEnd:
        if (desc && current_ < e_.EntryLast) {
          auto& a = e_.EntryText[static_cast<std::size_t>(current_)];
          auto& b = e_.EntryText[static_cast<std::size_t>(current_ + 1)];
          // When the line below moves up whole, it stays in place as an empty line and EntryLast
          // does not change.
          if (JoinLines(a, b, listing::WidthLimit(b_.layout, a))) {
            dirty_ = true;
            DrawPage();
          } else {
            screen::Tone(ui_, 760.0 * ui_.state.SoundOn, 1);
          }
        }
        return;
      case screen::kFieldLoad: {
        tools::LoadTextIntoEntry(ui_, b_.app.start.MaxDescLines, e_);
        dirty_ = true;
        Redraw();
        return;
      }
      case kCtrlP: {
        int top = 0;
        screen::ShowStatusWord(ui_, top, 61, 2);
        PutDizIntoArchive(ui_, e_,
                          {b_.state.AreaPathOfList, b_.layout.WorkDir + "FILE_ID.DIZ", e_.EntryLast,
                           b_.app.start.LabConfig[60] == "Y"});
        screen::DrawHelpLines(ui_, 2);
        return;
      }
      case kCtrlY:
        if (desc) {
          DeleteLine(lines, current_);
          // Deleting the last line would otherwise leave the cursor below the text.
          if (current_ > e_.EntryLast) current_ = e_.EntryLast;
          dirty_ = true;
          DrawPage();
        }
        return;
      case kCtrlZ:
        if (desc) {
          // Clears up to the limit, not just to EntryLast, so no old text comes back when lines
          // are added again.
          for (int i = 4; i <= max_last_; ++i) e_.EntryText[static_cast<std::size_t>(i)].clear();
          e_.EntryLast = 4;
          current_ = 4;
          first_ = 4;
          dirty_ = true;
          DrawPage();
        }
        return;
      case kCtrlA:
        // Unlike Enter, this appends at the end from any element, header fields included.
        if (e_.EntryLast < max_last_) {
          ++e_.EntryLast;
          e_.EntryText[static_cast<std::size_t>(e_.EntryLast)].clear();
          current_ = e_.EntryLast;
          ShowCurrentPage();
          DrawPage();
        }
        return;
      case kCtrlB:
        if (desc) {
          tools::AddToRemoverList(ui_, e_.EntryText[static_cast<std::size_t>(current_)],
                                  b_.app.start.LabConfig[8]);
          screen::DrawHelpLines(ui_, 2);
        }
        return;
      default:
        // Any other way of leaving the field counts as a step down.
        Down();
    }
  }

  browser::Browser& b_;
  screen::Ui& ui_;
  listing::CurrentEntry& e_;
  EditorClipboard& clip_;
  const browser::CommandTable* table_;
  EditorGeometry geo_;
  int max_last_;
  int current_ = 4;
  // Top description line on screen, kept at 4 or above by the paging code.
  int first_ = 4;
  bool dirty_ = false;
  // Zero means not set; mark_end_ has a meaning only while mark_start_ is set.
  int mark_start_ = 0, mark_end_ = 0;
  std::string saved_line_;
  listing::EntryRecord saved_record_;
};

}  // namespace

browser::CommandResult RunFullEditor(browser::Browser& b, EditorClipboard& clip,
                                     const browser::CommandTable* table) {
  // A new object for each call: mark, cursor and dirty_ start afresh, and only the clipboard
  // carries over.
  Editor editor(b, clip, table);
  return editor.Run();
}

}  // namespace commands
