// The member table of an archive, parsed from the archiver's listing.
//
// Each entry is one fixed-layout text:
//   1-8   member date as the archiver printed it (at the row's date column)
//   9-16  CRC field: trimmed, blank-padded and cut to 8, upper-cased
//         ("SKIPDATE" once the EXCLUDE list matched the member)
//   17-   member name, upper-cased and trimmed (PAK: NAME.EXT rebuilt)
// A member line whose ratio field is blank is counted with an empty entry.
// An entry the ad removal took out is 24 blanks.
#pragma once

#include <string>
#include <vector>

#include "lab/archiver_table.h"

namespace lab {

struct MemberList {
  std::vector<std::string> Members;  // entries, [0] is member 1
  std::string Ratio = "NONE";
  std::string OriginalSize;  // from the totals line, else unchanged
};

// Reads the lines of a listing (filelist.0). `original_size` is the file
// size text that stands until a totals line replaces it.
MemberList ParseListing(const std::vector<std::string>& lines, const ArchiverRow& row,
                        std::string original_size);

// The name part of an entry (character 17 on).
std::string MemberName(const std::string& entry);
std::string MemberCrc(const std::string& entry);   // characters 9-16
std::string MemberDate(const std::string& entry);  // characters 1-8

// The description file among the members: the first of FILE_ID.DIZ,
// DESC.SDI, DISK.ID that is a member's whole name; failing that, the last
// member whose name holds one of them (a description in a subdirectory).
struct DescriptionFile {
  int Index = 0;     // 1..3 into the description names, 0 = none
  std::string Name;  // the member's name as it is in the archive listing
};
DescriptionFile FindDescriptionFile(const std::vector<std::string>& members);

// "FILE_ID.DIZ", "DESC.SDI", "DISK.ID" for 1..3.
const std::string& DescriptionName(int index);

}  // namespace lab
