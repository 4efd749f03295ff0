/*
 * Replaces the running process by zsetup. ExecSetup hands the directory from ProgramDir to
 * FindProgram, which tries it before PATH, then leaves the reason in the environment, where execv
 * lets the new program inherit it. The helpers answer "" on failure, and ExecSetup comes back only
 * with an error message.
 */
#include "startup/setup_chain.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace startup {
namespace {

bool IsExecutable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string ProgramDir() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminating NUL, so the length has to come from n.
  std::string path(buf.data(), static_cast<std::size_t>(n));
  auto slash = path.rfind('/');
  // "/opt/zolt" gives "/opt"; "/zolt" keeps its slash and gives "/".
  return slash == std::string::npos ? std::string{} : path.substr(0, slash == 0 ? 1 : slash);
}

std::string FindProgram(const std::string& name, const std::string& dir,
                        const std::string& path_list) {
  if (!dir.empty()) {
    std::string here = dir + "/" + name;
    if (IsExecutable(here)) return here;
  }
  std::size_t start = 0;
  // The last entry sets end to size(), so start becomes size() + 1 and the loop stops; an empty
  // list makes one pass and finds nothing.
  while (start <= path_list.size()) {
    std::size_t end = path_list.find(':', start);
    if (end == std::string::npos) end = path_list.size();
    std::string d = path_list.substr(start, end - start);
    // An empty PATH entry is not taken as the current directory: a program
    // of the BBS's data directories must never run by accident.
    if (!d.empty() && d[0] == '/') {
      d.append("/").append(name);
      if (IsExecutable(d)) return d;
    }
    start = end + 1;
  }
  return {};
}

std::string ExecSetup(int reason) {
  const char* path_env = std::getenv("PATH");
  std::string program = FindProgram("zsetup", ProgramDir(), path_env ? path_env : "");
  if (program.empty()) return "zolt: cannot find zsetup beside zolt or on PATH";
  std::string value = std::to_string(reason);
  if (reason == 0) {
    unsetenv(kSetupReasonVariable);  // asked for by the sysop: nothing to explain
  } else {
    setenv(kSetupReasonVariable, value.c_str(), 1);
  }
  // execv takes pointers to mutable char, hence an array instead of a literal; the null pointer
  // ends the list.
  char arg0[] = "zsetup";
  char* argv[] = {arg0, nullptr};
  execv(program.c_str(), argv);
  return "zolt: cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace startup
