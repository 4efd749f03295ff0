// Host programs: finding them by their DOS name and running them.
//
// A command word is tried as written, in lower case, without ".EXE",
// ".COM" or ".BAT", and with ".sh", in the current directory (the home,
// where site scripts live) and then on PATH; a word with a directory is
// looked up only there. A script ending in ".sh" that is not executable is
// run through /bin/sh with the script as its first argument (never -c).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace dos {

struct HostProgram {
  std::string path;     // absolute host path
  bool via_sh = false;  // run as /bin/sh path args...
};

// File names tried for one base name, in order, without duplicates.
std::vector<std::string> HostCandidates(std::string_view base);

std::optional<HostProgram> FindHostProgram(const Fs& fs, std::string_view word,
                                           const std::string& cwd_host, std::string_view path_env);

// An argument as a host program gets it: a DOS path with a drive letter
// becomes the host path (a missing last component kept as written); any
// other word is passed unchanged.
std::string HostArgument(const Fs& fs, const std::string& word);

struct SpawnRequest {
  std::string program;            // host path to execute
  std::vector<std::string> argv;  // argv[0] included
  std::string cwd;                // host directory to run in
  std::vector<std::string> env;   // "NAME=value"
  int in_fd = 0, out_fd = 1, err_fd = 2;
};

// Starts the program and waits for it. Returns its exit status (128 +
// signal number when killed), or -1 with `error` set when it could not be
// started.
int SpawnAndWait(const SpawnRequest& request, std::string& error);

}  // namespace dos
