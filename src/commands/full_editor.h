// The full-screen description editor ("« FULL EDITOR »") of the browser's
// cursor entry: the header fields (name, size, date) and up to
// MaxDescLines description lines, with the block operations and the paste
// buffer of editor_lines.h.
//
// Header fields and description line 1 are written into the entry's first
// line and its FILES.ZLT record as each is left; the continuation lines
// only on saving (F10, or "Y" to "« Save Changes (y/N) »" after Esc). F9
// (or "N") puts the first line back as it was when the editor opened.
#pragma once

#include "browser/command_table.h"
#include "commands/editor_lines.h"

namespace commands {

// The screen rows the editor uses: the top offset, and how many description
// lines a page holds (13 - RemoteMode on 25 rows, else 25).
struct EditorGeometry {
  int top = 0;
  int page = 13;
};
EditorGeometry EditorGeometryOf(const screen::ScreenState& st);

// Runs the editor on the cursor entry. `table` gives Ctrl+G the browser's
// "G" command when one is registered.
browser::CommandResult RunFullEditor(browser::Browser& b, EditorClipboard& clip,
                                     const browser::CommandTable* table);

}  // namespace commands
