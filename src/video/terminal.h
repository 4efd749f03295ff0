// The terminal console: the program's screen and keyboard on a Linux
// terminal (locally) or on the line of a BBS door (REMOTE).
//
// Locally it takes the alternate screen and raw mode; remotely it talks to
// stdin/stdout whatever they are (a pty gets raw mode, pipes and sockets
// are used as they are) and asks the client for iCE colours and DOORWAY
// keys. Everything it changed is restored when the console is finished or
// destroyed, for SuspendForShell, and on SIGTERM, SIGHUP, SIGINT and SIGQUIT
// (the first such signal makes the console report a hang-up at the next
// poll so the program takes its exit path, and EndingSignal names it; a
// second one restores and ends at once).
#pragma once

#include <memory>
#include <optional>

#include "dos/clock.h"
#include "video/console.h"

namespace video {

struct TerminalOptions {
  bool remote = false;             // REMOTE: a BBS client on stdin/stdout
  bool mono = false;               // MONO word or NO_COLOR: monochrome display
  std::optional<Charset> charset;  // --cp437 / --utf8 / --ascii
  int rows = 25;
  int in_fd = 0;
  int out_fd = 1;
  bool ice = false;  // locally: bit 7 as bright background instead of blink
};

// Reads a command line's words for the console: REMOTE / -R, MONO,
// --cp437 / --utf8 / --ascii; NO_COLOR from the environment. Other words are
// left to the program.
TerminalOptions TerminalOptionsFromArgs(int argc, const char* const* argv);

// Opens the console on the terminal. Only one may be open at a time (the
// signal handlers restore the terminal of the open one).
std::unique_ptr<Console> OpenTerminal(dos::Clock& clock, const TerminalOptions& options);

}  // namespace video
