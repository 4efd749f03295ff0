// PutDizIntoArchive: the current entry's description lines (EntryText 4 ..
// last) become FILE_ID.DIZ in its archive, through the archiver commands:
//
//   .ZIP .VIR  PKZIP (or "PKZIP -~")   PKUNZIP -o      .RAR  RAR a -ep -y
//   .ARJ       ARJ a                   ARJ e -y        .ARC  PKPAK -a
//   .LZH       LHA a /m                LHA e /m        .PAK  PAK -a /wa
//
// With an extract command the old FILE_ID.DIZ is taken out first, so that
// DUVARIR can give the new one the old file's date. Other extensions, a
// missing archive or a name without "." change nothing. An add command
// that fails (RAR cannot be written) shows " cannot add to RAR: NAME " (or
// " FILE_ID.DIZ NOT ADDED: NAME ") for a second.
#pragma once

#include <string>
#include <string_view>

#include "listing/entry.h"
#include "screen/ui.h"

namespace commands {

struct PutDizArgs {
  std::string_view download_path;  // ends in "\"
  std::string_view target;         // the description file to add, e.g. WorkDir + "FILE_ID.DIZ"
  int last = 4;                    // EntryLast
  bool tilde_zip = false;          // ZIP packer is "PKZIP -~"
};

struct PutDizResult {
  bool ran = false;  // the add command was run
  int status = 0;    // its exit status (0 = added)
  std::string add_command;
};

// The add and extract commands of an archive name ("" when none).
struct DizCommands {
  std::string add, extract;
};
DizCommands DizCommandsOf(std::string_view archive_name, bool tilde_zip);

PutDizResult PutDizIntoArchive(screen::Ui& ui, const listing::CurrentEntry& entry,
                               const PutDizArgs& args);

}  // namespace commands
