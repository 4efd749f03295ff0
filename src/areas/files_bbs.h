// The FILES.BBS forms of CD-ROM collections and their master lists, read
// into listing lines of the area's layout.
//
// A FILES.BBS line (1-based columns; the name is always columns 1-12):
//   form 1  name, size to col 23, date MM-DD-YY at 24-31, text from 34
//   form 3  "[0]" at 15-17 (a download counter), text from 20
//   form 4  date at 25-32, text from 36
//   form 2  anything else: text from column 14, left-trimmed
// A line starting with a blank continues the last file's description (from
// the column of that file's form). Blank lines, lines starting with one of
// *`';:.,()@^-=!%?/[\] and lines starting with a code below 32 or above 122
// are comments.
//
// A master list names one directory a line: "path,description" (a comma at
// 1-15), "FILES.nnn: \path [description]", or "path description".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace areas {

enum class FilesBbsLineKind { kComment, kFile, kContinuation };

struct FilesBbsLine {
  FilesBbsLineKind kind = FilesBbsLineKind::kComment;
  int form = 0;             // 1..4 for a file line
  std::string name;         // columns 1-12, right-trimmed
  std::string date;         // form 1 and 4: the date in the line; else ""
  double listed_size = 0;   // form 1: the value of columns 15-23
  std::string description;  // the description text of the line
};

// Reads one line. `last_form` is the form of the last file line (for a
// continuation line's column); 0 before the first.
FilesBbsLine ParseFilesBbsLine(std::string_view line, int last_form);

struct MasterListEntry {
  std::string path;         // drive + directory, ending in "\"
  std::string files_name;   // the directory's listing: "FILES.BBS" or FILES.nnn
  std::string description;  // cut to the area name's width
};

// One master-list line; nullopt for a line that names no directory (a
// path holding ".", an empty path). `drive` is "X:" or "" (the master
// list's own drive).
std::optional<MasterListEntry> ParseMasterListLine(std::string_view line, std::string_view drive,
                                                   int name_width);

// The listing layout the converted lines are built in.
struct ImportLayout {
  int NameColumn = 1, NameWidth = 12;
  int SizeColumn = 14, SizeWidth = 8;
  int DateColumn = 23, DateWidth = 8;
  int DescColumn = 32, DescWidth = 45;
  int DescReserve = 0;
  int BbsType = 1;
};

// What the conversion needs to know of the directory: the size of a file
// (nullopt: missing) and its date from DUVARIR.DAT (today when unknown).
struct ImportSource {
  std::function<std::optional<double>(const std::string& name)> Size;
  std::function<std::string(const std::string& name)> Date;
};

struct ImportResult {
  std::vector<std::string> lines;  // the listing's lines, before LineFormat
  int files = 0;                   // file lines taken
  int continuations = 0;           // description lines taken
  int comments = 0;                // lines skipped as comments
  int orphans = 0;                 // continuation lines before any file (kept nowhere)
  int cut = 0;                     // descriptions cut to the listing's width
};

// Converts the lines of a FILES.BBS into listing lines.
ImportResult ConvertFilesBbs(const std::vector<std::string>& lines, const ImportLayout& layout,
                             const ImportSource& source);

}  // namespace areas
