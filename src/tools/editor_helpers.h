// Helpers of the description editor: the BBS-ad remover list and the
// question whether a renamed entry renames its file too.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace tools {

// AddToRemoverList: the trimmed line is appended to the list file unless
// the list already holds it (" Line Already Added! ", two seconds) or the
// line or list name is empty. Returns true when the line was added.
bool AddToRemoverList(screen::Ui& ui, std::string_view line, std::string_view list_file);

// AskRenameFile: "- Rename actual file?" at (row, 38) and a yes/no
// question; on yes the old file is renamed (a failure is ignored).
// Returns true when the file was renamed.
bool AskRenameFile(screen::Ui& ui, int row, std::string_view old_name, std::string_view new_name);

}  // namespace tools
