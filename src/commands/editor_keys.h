// The browser keys of the description editor: E the full editor, Enter
// the quick edit in the description view and the full editor in the
// file-check view.
#pragma once

#include "browser/command_table.h"
#include "commands/editor_lines.h"

namespace commands {

// `clip` (the paste buffer) and `table` live as long as the browser.
void RegisterEditorKeys(browser::CommandTable& table, EditorClipboard& clip);

}  // namespace commands
