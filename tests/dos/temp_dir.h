// A fresh directory under the system temp dir per test, removed after, with
// helpers to lay out host files.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace dos_test {

using TempDir = test_common::TempDir;

// Names in a host directory, sorted.
inline std::vector<std::string> HostNames(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dos_test
