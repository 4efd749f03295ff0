// The questions of the adopt commands W and +: whether to adopt, which
// upload date to give, and who sent the file.
#pragma once

#include <string>

#include "screen/ui.h"

namespace commands {

// AskAdopt: mode 1 "ADOPT files not listed: (y/N/a) >" with the "<A> =
// Adopt ALL w/o prompts" hint; mode 2 a tone and "Adopt this file:
// (y/N/a/d/q) >". The caller reads the key.
void AskAdopt(screen::Ui& ui, int mode);

// AskUploadDate over `directory`: -1 Esc, 0 today (any other key), 1 the
// file's own date ("F": DUVARIR writes DUVARIR.DAT for the directory), 2
// the date of its FILE_ID.DIZ ("G").
int AskUploadDate(screen::Ui& ui, const std::string& directory);

// The "Sent By ►" question: the hint names "?=Scan," when the transfer
// log can be searched, and the default uploader. `text` is offered and
// comes back typed; false on Esc.
bool AskSentBy(screen::Ui& ui, bool can_scan, const std::string& default_uploader,
               std::string& text);

}  // namespace commands
