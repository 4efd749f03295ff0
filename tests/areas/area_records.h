// Area records of a BBS of type 1 (128 bytes: listing 1/30, path 31/30,
// name 61/35, sort byte 96) for the area tests.
#pragma once

#include <string>

namespace areas_test {

inline std::string Field(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

inline std::string Record(const std::string& dir, const std::string& path, const std::string& name,
                          int sort = 0) {
  std::string r = Field(dir, 30) + Field(path, 30) + Field(name, 35);
  r += static_cast<char>(sort);
  return Field(r, 128);
}

// That layout (BBS type 1, home C:\BBS\) in either form of the area
// settings: ZOLT.CFG's (startup::Settings) or the area tables'
// (areas::AreaSettings).
template <class AreaSettingsLike>
void SetRecordLayout(AreaSettingsLike& s) {
  s.BbsType = 1;
  s.AreaRecLength = 128;
  s.AreaDirFilePos = 1;
  s.AreaDirFileLen = 30;
  s.AreaPathPos = 31;
  s.AreaPathLen = 30;
  s.AreaNamePos = 61;
  s.AreaNameLen = 35;
  s.AreaSortPos = 96;
  s.BbsHome = "C:\\BBS\\";
}

}  // namespace areas_test
