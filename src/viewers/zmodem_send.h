// Files sent to the caller of a door with ZMODEM: the host's `sz` (lrzsz)
// runs on the door's connection, the program's standard input and output,
// and the caller's terminal program answers it with its receiver, as a
// sysop at a remote terminal expects a download to start.
#pragma once

#include <string>
#include <vector>

#include "screen/ui.h"

namespace viewers {

struct ZmodemSend {
  int files = 0;    // files handed to sz
  int missing = 0;  // listed files that were not there (or not files)
  int status = 0;   // sz's exit status; 127 when there is no sz
};

// Runs "sz -q -b" with the listed files that exist, one argument each
// (DOS paths, given to sz as host paths by the shell); a listed path with
// a blank or command syntax ("|", "<", ">", '"') is never sent. Nothing
// runs when no file is left.
ZmodemSend SendByZmodem(screen::Ui& ui, const std::vector<std::string>& dos_paths);

// The door's offer after the HS/Link list: "Send ... to you now (y/N)";
// yes sends the files and shows how it went. Does nothing at the console.
void OfferZmodemSend(screen::Ui& ui, const std::vector<std::string>& dos_paths);

}  // namespace viewers
