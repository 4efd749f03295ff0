// test_common: a host directory as drive C: of the program's file system,
// the current directory its root, the way the tests' sites map it.
#pragma once

#include <string>

#include "dos/paths.h"

namespace test_common {

inline dos::DriveMap MapOf(const std::string& root) {
  dos::DriveMap m;
  m.drives['C'] = root;
  return m;
}

inline dos::Fs DriveC(const std::string& root, const std::string& dir = "\\") {
  return dos::Fs(MapOf(root), 'C', dir);
}

}  // namespace test_common
