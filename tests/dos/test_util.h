// Shared bits of the dos tests.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "dos/error.h"
#include "dos/paths.h"
#include "dos/temp_dir.h"

namespace dos_test {

// Runs f and returns the DOS error number it threw (0 for none).
template <typename F>
int ErrorOf(F&& f) {
  try {
    f();
  } catch (const dos::Error& e) {
    return e.number();
  }
  return 0;
}

// Drives C: and D: in the host directories c and d of a test's directory.
inline dos::DriveMap MakeMap(const TempDir& t) {
  dos::DriveMap m;
  m.drives['C'] = t.Mkdir("c");
  m.drives['D'] = t.Mkdir("d");
  return m;
}

// Changes the process's current directory for one test.
class CwdGuard {
 public:
  explicit CwdGuard(const std::string& dir) {
    char buf[PATH_MAX];
    old_ = getcwd(buf, sizeof buf) ? buf : "/";
    if (chdir(dir.c_str()) != 0) std::abort();
  }
  ~CwdGuard() {
    if (chdir(old_.c_str()) != 0) std::abort();
  }

 private:
  std::string old_;
};

}  // namespace dos_test
