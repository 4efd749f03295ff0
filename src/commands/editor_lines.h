// The line operations of the description editor on the current entry's
// lines (EntryText 4 .. EntryLast; the last usable element is
// MaxDescLines + 3) and the paste buffer that survives from one opening of
// the editor to the next (at most 60 lines).
#pragma once

#include <string>
#include <vector>

#include "listing/entry.h"

namespace commands {

inline constexpr std::size_t kPasteLines = 60;

struct EditorClipboard {
  std::vector<std::string> PasteBuffer;  // at most kPasteLines
};

// The lines being edited and their limit.
struct EditorLines {
  listing::CurrentEntry& entry;
  int max_last;  // MaxDescLines + 3
};

// Del at the end of line a: the words of b that fit in `width` move up.
// False (nothing changed) when the first (width - length(a)) characters of
// b hold no blank and b does not fit whole.
bool JoinLines(std::string& a, std::string& b, std::size_t width);

// Ctrl+Y: line n goes, the lines below move up, EntryLast - 1 (not below 4).
void DeleteLine(EditorLines& l, int n);
// Removes lines start..end (the last lines become empty).
void RemoveLines(EditorLines& l, int start, int end);
// Inserts the lines before line `at`, last first: each pushes the lines
// from `at` down by one (the line pushed past the limit is lost) and raises
// EntryLast up to the limit.
void InsertLines(EditorLines& l, int at, const std::vector<std::string>& lines);

// The block operations of Alt+C, Alt+A, Alt+D, Alt+M and Alt+P. `start` and
// `end` are the mark (end 0: the start alone; swapped when reversed);
// `current` is the cursor line, changed as the operation says.
enum class BlockOp { kCopy, kAppend, kDelete, kMove, kPaste };
void BlockOperation(EditorLines& l, BlockOp op, int start, int end, int& current,
                    EditorClipboard& clip);

}  // namespace commands
