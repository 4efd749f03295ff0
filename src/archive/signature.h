// Which archive format a file is, from its first bytes (never from its
// name): ZIP "PK\3\4" (also an empty "PK\5\6" and a self-extracting "MZ"
// file with a ZIP end record), ARJ 60 EA, LHA "-lh?-"/"-lz?-" at offset 2,
// RAR "Rar!", 7z, CAB "MSCF", ARC 1A + method 1-9, PAK (ARC headers with
// methods 10/11 or the FE trailer).
#pragma once

#include <string>
#include <string_view>

#include "archive/member.h"

namespace archive {

// `head` is the start of the file (at least 64 bytes when the file has
// them), `tail` its last bytes (up to 64 KiB, for the ZIP end record of a
// self-extracting file and the PAK trailer).
Format DetectFormat(std::string_view head, std::string_view tail);

// Reads head and tail of a host file and detects; kUnknown when it cannot
// be read.
Format DetectFileFormat(const std::string& host_path);

}  // namespace archive
