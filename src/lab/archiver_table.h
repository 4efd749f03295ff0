// The archivers the lab knows, one constant row per archive type, and the
// values derived from a row (comment option, ZIP packer with "-~").
//
// Columns are 1-based character positions in one line of the archiver's
// listing: the member date (8 characters) starts at DateColumn; the name,
// ratio, size (read from the totals line) and CRC fields are column/length
// pairs. The commands are DOS command words run through the shell.
#pragma once

#include <string>

namespace lab {

struct ArchiverRow {
  int Type = -1;
  std::string TypeName;
  std::string Description;
  int DateColumn = 0;
  int NameColumn = 0, NameLength = 0;
  int RatioColumn = 0, RatioLength = 0;
  int SizeColumn = 0, SizeLength = 0;
  int CrcColumn = 0, CrcLength = 0;
  std::string Unpacker, Packer;
  std::string ListFilePrefix;  // "@" or "!"
  std::string ListOption, TestOption, ExtractOption, DeleteOption, AddOption;
};

// The row of a type number (1 ZIP, 2 ARJ, 3 LHA, 4 ARC, 5 PAK, 6 RAR);
// an empty row (Type -1, no unpacker) for any other number.
const ArchiverRow& ReadArchiverRow(int type);

// The option that puts one file into an existing archive: "-a" where the
// add option is "-u" (update would skip an older file), else the add option.
std::string CommentOption(const ArchiverRow& row);

// "PKZIP -~ " when Vevorev.cfg line 60 is "Y", else "PKZIP " (with its blank).
std::string ZipPacker(bool tilde);

}  // namespace lab
