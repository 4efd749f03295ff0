/*
 * Binds the description editor to its keys. The commands hold a reference to the clipboard and a
 * pointer to the table, which the full editor searches when it runs, so the order in which keys
 * are registered does not matter to it.
 */
#include "commands/editor_keys.h"

#include "commands/full_editor.h"
#include "commands/quick_edit.h"

namespace commands {

void RegisterEditorKeys(browser::CommandTable& table, EditorClipboard& clip) {
  const browser::CommandTable* t = &table;
  browser::Command full;
  full.run = [&clip, t](browser::Browser& b, std::string_view) {
    return RunFullEditor(b, clip, t);
  };
  full.needs_entries = true;
  full.name = "full editor";
  table.Register("E", full);

  browser::Command enter;
  enter.run = [&clip, t](browser::Browser& b, std::string_view) {
    if (b.state.ViewMode == 1) return RunFullEditor(b, clip, t);
    return RunQuickEdit(b);
  };
  enter.needs_entries = true;
  enter.name = "description editor";
  table.Register("\r", enter);
}

}  // namespace commands
