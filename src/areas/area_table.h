// The area table of the current conference, built from its area list:
// BbsType 1-3 a record file of AreaRecLength-byte records (record i = area
// i), BbsType 4 a text file whose "CONF_FILEPATH" lines define the areas
// (number in columns 15-21). Upload areas of BbsType 1 come from UPLDIR.LST
// (records 2c + 1 and 2c + 2 for conference c).
//
// Indices run 1..AreaCount; element 0 is unused; the arrays hold
// AreaCount + 2 elements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "areas/area_settings.h"
#include "areas/conferences.h"
#include "dos/paths.h"

namespace areas {

struct AreaTable {
  std::vector<std::string> AreaDirFile{1};  // path of the area's listing
  std::vector<std::string> AreaPath{1};     // directory of the area's files
  std::vector<std::string> AreaName{1};
  std::vector<std::int16_t> AreaSort{1};  // the BBS's sort type byte
  int AreaCount = 0;                      // upload areas included
  int UploadArea = 0;                     // 0 = none
  std::int64_t ListRecords = 0;           // records of the area list (types 1-3)
};

// Where the program stands: the conference and area being worked on.
struct ConfState {
  int CurrentConf = 0;
  std::string CurrentConfText = "0";
  int CurrentArea = 1;
  std::string ConfName;
  std::string ConfListPath;
};

// One area field cut from a raw record (fixed width, or count-byte
// prefixed when RecLengthPrefixed is 1); pos is 1-based, 0 = absent.
std::string CutField(const AreaSettings& s, std::string_view record, int pos, int len);

// Parses one raw area record (or CONF_FILEPATH line) into entry i of the
// table, with the clean-up rules ("..\" -> BbsHome, NUL cut, BbsType 3
// trailing "\").
void ParseAreaRecord(const AreaSettings& s, std::string_view record, AreaTable& table, int i);

// Looks up conf.CurrentConf in Confs.dat (ConfName, ConfListPath) and loads
// its area table. A conference with a blank list path has no areas. A
// missing area list, Confs.dat or UPLDIR.LST is dos::Error.
AreaTable LoadAreas(const dos::Fs& fs, const AreaSettings& s, ConfState& conf);

// Loads the area table from a given list file (the part of LoadAreas after
// the conference lookup).
AreaTable LoadAreaList(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path,
                       int conf);

// What opening area i gives the rest of the program.
struct SelectedArea {
  std::string ListingPath;
  std::string DownloadDir;
  std::string Title;
  int SortType = 0;
};

// Makes area i current (conf.CurrentArea = i).
SelectedArea SelectArea(const AreaTable& table, ConfState& conf, int i);

// Swaps records a and b (1-based) of a record-form area list and the two
// entries of the table (area reordering).
void SwapAreaRecords(const dos::Fs& fs, const AreaSettings& s, std::string_view list_path,
                     AreaTable& table, int a, int b);

}  // namespace areas
