/*
 * Fills the browser's command table by calling one registration function per command group.
 * Nothing runs here beyond the registering; the commands act later, when the browser finds their
 * key in the table.
 */
#include "commands/browser_keys.h"

#include "commands/case_key.h"
#include "commands/cdrom_rename.h"
#include "commands/compress_key.h"
#include "commands/credit_keys.h"
#include "commands/date_keys.h"
#include "commands/delete_files.h"
#include "commands/diz_keys.h"
#include "commands/editor_keys.h"
#include "commands/move_files.h"
#include "commands/online_status.h"
#include "commands/shrink_key.h"
#include "commands/sort_key.h"
#include "commands/tape_note_key.h"

namespace commands {

void RegisterBrowserKeys(browser::CommandTable& table, EditorClipboard& clip) {
  RegisterSortKey(table);
  RegisterMoveCommands(table);
  RegisterDeleteCommands(table);
  RegisterOnlineCommands(table);
  // The editor keys alone take the clipboard, by reference, so it must outlive their use of it.
  RegisterEditorKeys(table, clip);
  RegisterDizKeys(table);
  RegisterCreditKeys(table);
  RegisterCdromRenameKeys(table);
  RegisterTapeNoteKey(table);
  RegisterShrinkKey(table);
  RegisterDateKeys(table);
  RegisterCaseKey(table);
  RegisterCompressKey(table);
}

}  // namespace commands
