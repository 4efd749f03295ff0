// The BBS's conference and area definitions in the layouts the program
// reads (positions from ZOLT.CFG items 47-55, 1-based):
//
//   Confs.dat    100-byte records, record c + 1 = conference c:
//                [0,35) name blank-padded, [35,100) area list path blank-padded
//   area list    BbsType 1-3: AreaRecLength-byte records, record i = area i;
//                fields fixed-width blank-padded, or (RecLengthPrefixed 1)
//                a count byte then the text; BbsType 3 ends texts with NUL.
//                BbsType 4: text lines "CONF_FILEPATH" + area number in
//                columns 15-21 + the fields at their positions.
//   UPLDIR.LST   area records, 2c + 1 the public and 2c + 2 the private
//                upload area of conference c; a blank record = none.
#pragma once

#include <string>

#include "demo/zolt_cfg_writer.h"

namespace zolt::demo {

struct AreaDef {
  std::string dir_file;  // DOS path of the listing
  std::string path;      // DOS download directory, ending in "\"
  std::string name;
  int sort = 0;  // the BBS's sort-type byte
};

std::string ConfsDatRecord(const std::string& name, const std::string& list_path);

// One area record for BbsType 1, 2 and 3 in the layout of `cfg`.
std::string AreaRecord(const ZoltCfg& cfg, const AreaDef& area);

// A record of blanks: no upload area in UPLDIR.LST.
std::string BlankAreaRecord(const ZoltCfg& cfg);

// One "CONF_FILEPATH" line of a BbsType 4 area list (no line end).
std::string Type4AreaLine(const ZoltCfg& cfg, int number, const AreaDef& area);

}  // namespace zolt::demo
