// Main, the entry sequence, and ExitProgram, the one exit path.
//
// Every end converges on ExitProgram: a "quit" anywhere (RequestExit), the
// end of a batch or report run, and any error that reaches the general
// error trap. Main returns what the process should do next; the program's
// top restores the terminal, then exits or chains to the setup program.
#pragma once

#include <string>
#include <string_view>

#include "startup/app.h"

namespace startup {

// Exit statuses of the zolt process.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatalError = 1;   // ended after the fatal error screen
inline constexpr int kExitSetupFailed = 2;  // configuration failure, zsetup not started
inline constexpr int kExitLabConfig = 3;    // Vevorev.cfg unreadable
inline constexpr int kExitRefused = 4;      // start refused (directory outside the drives...)

struct MainOutcome {
  int status = kExitNormal;
  // The configuration failure path: replace the process by zsetup, telling
  // it the error code (15, -2 or -1).
  bool chain_setup = false;
  int setup_reason = 0;
  // The last screen should stay readable on the normal screen.
  bool keep_screen = false;
};

// Thrown by RequestExit; Main takes the exit path when it arrives.
struct ExitRequest {};
// Leaves the program through the exit path from anywhere (the "quit" keys).
[[noreturn]] void RequestExit();

// Thrown by RequestSetupProgram; Main returns at once asking for the chain
// to zsetup (reason 0: the sysop asked for it), without the exit path.
struct SetupRequest {};
// The program is replaced by the setup program (the conference screen's S).
[[noreturn]] void RequestSetupProgram();

// The entry sequence with the DOS command tail (words joined by blanks).
MainOutcome Main(App& app, std::string_view command_tail);

// The exit path; returns the process status.
int ExitProgram(App& app);

// The message of an unreadable Vevorev.cfg.
inline constexpr const char* kLabConfigMessage = "*** ERROR READING VEVOREV.CFG - RUN ZSETUP ***";

}  // namespace startup
