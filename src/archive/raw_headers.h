// The ARJ and ARC/PAK headers, read straight from the file's bytes (the
// formats are simple, and their own headers carry the CRC the listings
// show). Pure functions over a byte view, so they can be fuzzed.
//
// ARJ:  60 EA, header size (2), basic header, CRC-32 (4), extended headers
//       (size 2 + data + CRC 4, until size 0), then the packed data. Basic
//       header: size of its fixed part (1), version, min version, host OS,
//       flags, method, file type, reserved, DOS time+date (4), packed (4),
//       original (4), CRC-32 (4), ..., access mode (2) at 26; the name and
//       the comment follow the fixed part, each ending in NUL. The first
//       header is the archive's own (file type 2, the archive comment).
// ARC:  1A, method (0 = end), name (13, NUL-terminated), packed (4), DOS
//       date (2), time (2), CRC-16 (2), original (4; not for method 1),
//       then the packed data. PAK adds methods 10 and 11, and extended
//       records (FE ...) after the end mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/member.h"

namespace archive {

struct RawMember {
  Member member;
  std::uint64_t data_offset = 0;  // where the packed bytes start
};

struct RawListing {
  bool ok = false;      // the headers made sense up to the end
  std::string comment;  // ARJ archive comment
  std::vector<RawMember> members;
};

RawListing ParseArjHeaders(std::string_view file);
RawListing ParseArcHeaders(std::string_view file, bool pak);

}  // namespace archive
