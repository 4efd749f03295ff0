// The ZOLT.CFG items that say how the BBS's conference and area definitions
// are read (fields 32, 36, 47-55, 59), filled by the program at start-up.
#pragma once

#include <string>

namespace areas {

struct AreaSettings {
  int BbsType = 1;            // 1..4; 4 = text list of CONF_FILEPATH lines
  int RecLengthPrefixed = 0;  // 1 = text fields start with a count byte
  int AreaRecLength = 0;
  int AreaDirFilePos = 0;  // 1-based; 0 = no listing-file field
  int AreaDirFileLen = 0;
  int AreaPathPos = 0;
  int AreaPathLen = 0;
  int AreaNamePos = 0;
  int AreaNameLen = 0;
  int AreaSortPos = 0;  // 0 = no sort byte
  int ConfMax = 0;      // 0 = the BBS has no conferences
  std::string BbsHome;  // replaces a leading "..\" of area paths
};

}  // namespace areas
