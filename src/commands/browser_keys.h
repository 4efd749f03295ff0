// The browser keys of the commands layer. Each command is a file of its
// own with a registration function (see browser/command_table.h); a new
// command adds its call to RegisterBrowserKeys, which the program's top
// calls once.
#pragma once

#include "browser/command_table.h"
#include "commands/editor_lines.h"

namespace commands {

// S the sort (commands/sort_key.h); M, C, X move and copy
// (commands/move_files.h); D, Ctrl+N delete and nuke
// (commands/delete_files.h); O, L, Ctrl+O, Ctrl+D on-line status and
// tagging (commands/online_status.h); E, Enter the description editor
// (commands/editor_keys.h), whose paste buffer `clip` lives as long as the
// program; Ctrl+A, Alt+A FILE_ID.DIZ into the archives (commands/diz_keys.h);
// Ctrl+B, Ctrl+W bonus and warning (commands/credit_keys.h); the
// description transforms over the tagged entries (commands/transform_frame.h):
// Alt+R, Alt+F CD-ROM names (cdrom_rename.h), Alt+T tape note
// (tape_note_key.h), Alt+S shrink (shrink_key.h), Alt+D, T dates
// (date_keys.h), Alt+C case (case_key.h), Shift+F5 one line (compress_key.h).
void RegisterBrowserKeys(browser::CommandTable& table, EditorClipboard& clip);

}  // namespace commands
