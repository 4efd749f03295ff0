// The chain to the setup program: the zolt process is replaced by zsetup
// (exec), found beside the zolt binary first, then on PATH. zsetup learns
// why from the environment variable ZOLT_SETUP_REASON: "15" ZOLT.CFG
// missing, "-2" unreadable, "-1" written for another release.
#pragma once

#include <string>

namespace startup {

inline constexpr const char* kSetupReasonVariable = "ZOLT_SETUP_REASON";

// Directory of the running program ("" when unknown).
std::string ProgramDir();
// Path of an executable `name` in `dir` first, then in the directories of
// `path_list` (PATH syntax); "" when there is none.
std::string FindProgram(const std::string& name, const std::string& dir,
                        const std::string& path_list);
// Replaces the process by zsetup; returns only when that fails (with a
// message for the terminal).
std::string ExecSetup(int reason);

}  // namespace startup
