// The listing the archive viewer shows: "Zipdir.txt" read into at most 350
// stored lines, each one tag character (blank, character 16 = tagged,
// "√" = viewed, "α" = scanned) and the archiver's line, padded or cut to 100 characters.
//
//   stored line:  T + archiver output (TAB expanded to the next multiple
//                 of 8 plus one)
//   header:       the first line starting with the row's header text;
//                 the first member line is two lines after it
//   member lines: from there up to the closing line of dashes, those whose
//                 date column holds a date (a name on a line of its own,
//                 a directory or an empty line are not members)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewers/archiver_rows.h"

namespace viewers {

inline constexpr char kTagMark = '\x10';
inline constexpr char kViewedMark = '\xfb';   // "√"
inline constexpr char kScannedMark = '\xe0';  // "α": the directory viewer's scanned file
inline constexpr std::size_t kMaxViewerLines = 350;

struct ViewerListing {
  std::vector<std::string> lines;  // stored lines, 100 characters
  int first_file_line = -1;        // index of the first member line, -1 none
  int last_file_line = -1;         // index after the last line of the member area
};

// Builds the stored lines from the archiver's output lines.
ViewerListing BuildListing(const std::vector<std::string>& output, const ArchiverRow& row);

bool IsMemberLine(const ViewerListing& l, int index, const ArchiverRow& row);

// The member name of a stored line: the upper-cased, trimmed text at the
// row's name column; for row 5 a name longer than 8 becomes the first 8
// (trimmed) + "." + the text from its 10th character.
std::string MemberNameOf(const std::string& stored, const ArchiverRow& row);
// The CRC column, upper-cased and trimmed.
std::string CrcOf(const std::string& stored, const ArchiverRow& row);
// The size column's value.
double SizeOf(const std::string& stored, const ArchiverRow& row);

// A name as the tagged-name list writes it: character 255 as "?", and a
// name longer than 8 without ".", "\", "/" or ":" split as 8 + "." + rest.
std::string ListFileName(std::string name);

}  // namespace viewers
