// What an upload is, from its first bytes and its extension.
//
//   FileType  TypeName                               ArchiveInfo
//   1..6      ZIP ARJ LHARC ARC PAK RAR              archiver text (+ version)
//   100 101   GIF JPG                                picture version text
//   110       TD0                                    "TeleDisk"
//   -1        Non-Archive, .EXE file, .COM file,     TypeName, or
//             Text file, ANSi file                   "Text file (n lines)"
//
// A ZIP's end-of-central-directory record is looked for in its last 6500
// bytes; its first central header gives the version and host system. With
// the text scan on, every central header is walked and the members that
// may be advertisement texts are collected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/archiver_table.h"
#include "lab/byte_source.h"
#include "screen/picture_info.h"

namespace lab {

struct FileTypeResult {
  int FileType = -1;
  std::string TypeName = "Non-Archive";
  std::string ArchiveInfo;
  ArchiverRow Row;  // the archiver row (Type -1 for other files)
  double FileSize = 0;
  // A spanned ZIP (first bytes "PK" 07 08, or an end record naming another
  // disk): it cannot be tested, the run ends with the warning.
  bool SpannedZip = false;
  bool EndRecordFound = false;
  // ZIP members that may hold advertisement text (txtfiles.0), names as
  // stored in the archive.
  std::vector<std::string> TextMembers;
  screen::PictureData Picture;  // GIF and JPEG
  int TextLines = 0;            // non-archives read as text
};

// "Amiga" .. "CP/M" for host system 1..9, "" otherwise.
std::string HostSystemName(int host);

// The ZIP end record search on its own (also used for embedded ZIPs):
// offset of "PK" 05 06 or -1. `other_disk` is set when the record names
// another disk for the central directory.
std::int64_t FindZipEndRecord(const ByteSource& file, bool& other_disk);

// `extension` is the upper-cased text from the first "." of the full path
// (empty when none). `text_scan` collects TextMembers.
FileTypeResult DetectFileType(const ByteSource& file, const std::string& extension, bool text_scan);

// Decides whether one ZIP member (central header of 46 bytes and its name)
// may be an advertisement text.
bool IsTextCandidate(const std::string& header46, const std::string& name);

}  // namespace lab
