/*
 * Changes the description lines of the current entry in place, either by converting their case or
 * by appending lines from a text file. Description text starts at index 4 and EntryLast is the
 * index of the last line in use, so both functions work relative to it and stop at kMaxField.
 */
#include "tools/entry_helpers.h"

#include "dos/error.h"
#include "dos/files.h"
#include "dos/val.h"
#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"

namespace tools {

// A mode of 1-3 skips the prompt and converts at once, so a caller can pass an earlier result for
// further entries. A result of -1 means no line was touched.
int AskCaseConversion(screen::Ui& ui, int mode, listing::CurrentEntry& entry) {
  if (mode == 0) {
    screen::OpenPromptWindow(ui, 4);
    const int p = ui.state.PromptRowOffset;
    const int bg = ui.state.ColourFlag;
    screen::PutText(ui, p + 11, 32, "1 = Proper Case", 14, bg);
    screen::PutText(ui, p + 12, 32, "2 = lower case", 14, bg);
    screen::PutText(ui, p + 13, 32, "3 = UPPER CASE", 14, bg);
    const std::string label = "Convert to: (1-3) >";
    screen::PutText(ui, p + 15, 30, label, 14, bg);
    screen::Field f;
    f.column = 29 + static_cast<int>(label.size());
    f.row = p + 15;
    f.max_length = 1;
    f.style = bg;
    f.insert = -1;
    screen::EditField(ui, f);
    const double v = dos::Val(f.text);
    // An empty answer reads as 0 and is refused like any other number outside the range.
    if (f.result == screen::kFieldEsc || v < 1 || v > 3) return -1;
    mode = static_cast<int>(v);
  }
  if (mode < 1 || mode > 3) return -1;
  for (int i = 4; i <= entry.EntryLast && i <= listing::kMaxField; ++i) {
    screen::ConvertCase(entry.EntryText[static_cast<std::size_t>(i)], 1, mode);
  }
  return mode;
}

int LoadTextIntoEntry(screen::Ui& ui, int max_lines, listing::CurrentEntry& entry) {
  const int row = ui.state.PromptRowOffset + 21;
  const int bg = ui.state.ColourFlag;
  screen::Tone(ui, 960, 1);
  const std::string label = " LOAD TEXT FILE: ";
  screen::PutText(ui, row, 16, label, 14, bg);
  // The prompt stands inside the editor's window (columns 6-73).
  constexpr int kLastColumn = 73;
  screen::Field f;
  f.column = 15 + static_cast<int>(label.size());
  f.row = row;
  // The 17-character label ends at column 32, which leaves 41 characters up to column 73.
  f.max_length = kLastColumn - f.column;
  f.style = bg;
  f.insert = -1;
  screen::EditField(ui, f);
  int added = 0;
  if (f.result != screen::kFieldEsc && !f.text.empty()) {
    // The 3 accounts for the fields before the description: max_lines of 10 gives a limit of 13,
    // and indexes 4-13 hold ten lines.
    const int limit = std::min(max_lines + 3, listing::kMaxField);
    try {
      dos::TextReader in(ui.fs, f.text);
      std::string line;
      // The limit is tested before reading, so a full entry takes no line; EntryLast then moves
      // before the store to keep it on the last line filled.
      while (entry.EntryLast < limit && in.ReadLine(line)) {
        ++entry.EntryLast;
        entry.EntryText[static_cast<std::size_t>(entry.EntryLast)] = line;
        ++added;
      }
    } catch (const dos::Error&) {
      // A file that cannot be read adds nothing more.
    }
  }
  // Only the prompt goes: the window's frame and what lies beside it stay.
  screen::PutText(ui, row, 16, std::string(kLastColumn - 15, ' '), 15, bg);
  return added;
}

}  // namespace tools
