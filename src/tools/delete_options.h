// AskDeleteOptions: what the delete and nuke commands do with the tagged
// files, asked in the open size-4 prompt window.
#pragma once

#include "screen/ui.h"

namespace tools {

struct DeleteOptions {
  int erase = 0;          // 1 erase the files, 0 keep them, -1 cancelled / nothing chosen
  int remove_desc = 0;    // 1 the entries leave the listing
  int remove_credit = 0;  // 1 the uploaders lose their credit
  int zero_byte = 0;      // 1 an empty file takes each erased file's place
};

// Nuke: erase and remove credit, then the 0-byte question. Delete: the
// three (y/N) answers, Up going back a row; Esc or no "Y" cancels.
DeleteOptions AskDeleteOptions(screen::Ui& ui, bool nuke);

}  // namespace tools
