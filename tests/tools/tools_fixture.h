// The headless screen of the tool tests (the library's screen rig) with a
// helper to write CP437 text files under C:.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_fixture.h"

namespace tools::testing {

using screen::testing::Attr;
using screen::testing::ScreenRig;

// Lines joined with CR LF, as the site's text files are written.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

class ToolsTest : public ::testing::Test, public ScreenRig {
 protected:
  explicit ToolsTest(int rows = 25, bool colour = true, bool remote = false)
      : ScreenRig(rows, colour, remote) {}
};

}  // namespace tools::testing
