// ZIP surgery on the bytes of a file: rebuilding the central directory
// from the local headers (a damaged ZIP), and removing the authenticity
// verification records (extra field 0x0007) from every header.
//
//   local header   PK 03 04, version, flags, method, time, date, CRC,
//                  packed, original, name length, extra length (30 bytes),
//                  name, extra, data [, data descriptor PK 07 08 ...]
//   central header PK 01 02, made by, version ... (46 bytes), name, extra,
//                  comment
//   end record     PK 05 06 ... entries, size, offset, comment (22 bytes +)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace archive {

struct ZipRepair {
  std::string fixed;              // the rebuilt ZIP
  std::vector<std::string> kept;  // member names, in order
  std::vector<std::string> lost;  // "NAME (why)"
};

// Every member whose local header and data are complete is kept, in file
// order, its bytes copied unchanged; the old archive comment is kept when
// the end record can be found.
ZipRepair RepairZip(std::string_view file);

struct StripResult {
  bool changed = false;  // false: the file had no such records (left alone)
  int removed = 0;       // records taken out
  std::string output;
  std::string error;  // not a readable ZIP
};

StripResult StripAuthenticity(std::string_view file);

}  // namespace archive
