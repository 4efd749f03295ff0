// Alt+R "Rename tagged to CD-ROM Standard" and Alt+F "Rename ALL files to
// CD-ROM Standard": each file and its entry take the CD-ROM standard name
// together. A name already used on disk or in the listing, a name DOS
// cannot hold, or a rename that fails leaves file and entry as they were
// and says so.
#pragma once

#include <set>
#include <string>

#include "browser/command_table.h"

namespace commands {

enum class CdromRenameResult { kUnchanged, kRenamed, kClash, kNotDosName, kFailed };

// Renames the current entry's file in the download directory and stores
// the new name field. `listed` holds the upper-cased names of the listing
// and follows the rename.
CdromRenameResult RenameEntryToCdrom(browser::Browser& b, std::set<std::string>& listed);

void RegisterCdromRenameKeys(browser::CommandTable& table);

}  // namespace commands
