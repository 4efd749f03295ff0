// Main, the entry sequence, and ExitProgram, the one exit path.
//
// Every end converges on ExitProgram: a "quit" anywhere (the screens return
// it to their loops, up to Main), the end of a batch or report run, and any
// error that reaches the general error trap. Main returns what the process should do next; the
// program's top restores the terminal, then exits or chains to the setup program.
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

// An error already recorded in ErrorCode or ErrorDetail (a failed backup,
// a missing sorter): Main takes the exit path, which shows it.
struct RecordedError {};
[[noreturn]] void EndWithRecordedError();

// The entry sequence with the DOS command tail (words joined by blanks).
MainOutcome Main(App& app, std::string_view command_tail);

// The detail of a DOS error as the fatal screen shows it: a host path in
// it becomes its DOS path; anything else stays.
std::string DosDetail(const dos::Fs& fs, const std::string& detail);

// The exit path; returns the process status.
int ExitProgram(App& app);

// The message of an unreadable Vevorev.cfg.
inline constexpr const char* kLabConfigMessage = "*** ERROR READING VEVOREV.CFG - RUN ZSETUP ***";

}  // namespace startup
