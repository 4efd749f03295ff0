// ImportFile: copies a file into an area's directory with the site's copy
// command and removes the source once the copy is complete.
#pragma once

#include <string_view>

#include "screen/ui.h"

namespace tools {

struct ImportArgs {
  std::string_view command;     // the copy command, e.g. "COPY " or "DVCOPY "
  std::string_view source_dir;  // ends in "\"
  std::string_view target_dir;  // ends in "\"
  std::string_view name;        // the entry's file name
  double size = 0;              // the entry's size (EntryText 2)
  // False: the source stays, for a caller that removes it only once the
  // file's new entry is safe in the listing.
  bool delete_source = true;
};

// Runs command + source + name + " " + target (without its last
// character) + " >NUL". When the copy has the entry's size: "[ok]", the
// source is deleted (unless delete_source is false), a tone; otherwise "ERROR!" and a beep. Returns
// true when the copy was complete.
bool ImportFile(screen::Ui& ui, const ImportArgs& args);

}  // namespace tools
