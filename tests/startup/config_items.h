// ZOLT.CFG contents for tests: the items of a working BbsType 1
// configuration with the example listing layout, one item per line, any of
// which a test replaces before writing.
#pragma once

#include <string>
#include <vector>

namespace startup_test {

inline std::vector<std::string> GoodConfigItems() {
  std::vector<std::string> items = {
      // group 1
      "Test BBS", "\"1.05 Test\"", "DE", "N", "1", "Y", "N",
      // group 2
      "VPIC", "/RE", "MODPLAY", "", "VOCPLAY", "", "", "EDIT", "", "RIPVIEW",
      // group 3
      "LIST", "N", "", "N", "C:\\SCAN\\", "SCAN /A", "", "2", "N", "Y", "LIST", "",
      // group 4
      "0", "Uploaded by:", "C:\\BBS\\", "43", "Y", "", "1", "", "The Test BBS", "SYSOP", "", "", "",
      "", "", "", "2",
      // group 5
      "0", "128", "1", "40", "41", "40", "81", "35", "116", "128", "61", "73", "3", "4",
      // group 6
      "1,12", "14,8", "24,8", "34,45",
      // group 7
      "@X0B", "@X03", "19", "5", "\"| \"", "Filename Date Description", "Filename Size",
      "\\          \\", "\\      \\", "&", "####k", "&", "YYNY"};
  return items;
}

inline std::string JoinItems(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += i + "\r\n";
  return out;
}

}  // namespace startup_test
