/*
 * Replaces the current entry's description with the lines of UPDESC.KRX, clears the elements left
 * from the old one, and deletes the file only after StoreWholeEntry has run, so an exception there
 * leaves the text on disk.
 */
#include "commands/new_description.h"

#include "browser/entry_ops.h"
#include "dos/error.h"
#include "dos/files.h"
#include "screen/file_helpers.h"

namespace commands {

bool MergeNewDescription(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  std::vector<std::string> lines;
  try {
    if (!ui.fs.Exists("UPDESC.KRX")) return false;
    lines = dos::ReadAllLines(ui.fs, "UPDESC.KRX");
  } catch (const dos::Error&) {
    return false;
  }
  if (lines.empty()) return false;
  auto& cur = b.index.Current;
  // Description lines start at element 4, so 10 lines end at 13.
  const int max_last = b.layout.MaxDescLines + 3;
  cur.EntryLast = 3;
  for (const auto& l : lines) {
    if (cur.EntryLast >= max_last) break;
    ++cur.EntryLast;
    cur.EntryText[static_cast<std::size_t>(cur.EntryLast)] = l;
  }
  if (cur.EntryLast < 4) {
    cur.EntryLast = 4;
    cur.EntryText[4].clear();
  }
  for (int i = cur.EntryLast + 1; i <= listing::kMaxField; ++i) {
    cur.EntryText[static_cast<std::size_t>(i)].clear();
  }
  browser::StoreWholeEntry(b);
  screen::DeleteFile(ui, "UPDESC.KRX");
  return true;
}

}  // namespace commands
