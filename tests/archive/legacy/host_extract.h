// Runs a host archiver that writes members to standard output (`nomarch
// -p`, `arc p`, `unzip -p`) and returns what it wrote: the independent
// reader the packer tests hold the decoders against.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/legacy/decoded.h"

namespace legacy_test {

inline bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  for (std::size_t at = 0; at <= p.size();) {
    std::size_t end = p.find(':', at);
    if (end == std::string::npos) end = p.size();
    if (access((p.substr(at, end - at) + "/" + name).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// What `tool option ARCHIVE` writes to standard output; dir takes the file.
inline archive::legacy::Bytes HostExtract(const std::string& dir, const char* tool,
                                          const char* option, const std::string& archive) {
  std::string out = dir + "/host.out";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(tool), const_cast<char*>(option),
                          const_cast<char*>(archive.c_str()), nullptr};
  pid_t pid;
  int rc = posix_spawnp(&pid, tool, &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out, std::ios::binary);
  return archive::legacy::Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace legacy_test
