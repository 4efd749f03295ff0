// The member list `lsar -ja` prints (JSON, pure ASCII), for the archives
// libarchive cannot open or decode: index, name, sizes, stored CRC,
// method name, date, type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archive/member.h"

namespace archive {

struct LsarEntry {
  int index = 0;  // XADIndex, what `unar -i` takes
  Member member;
};

// Parses the JSON text; an unreadable text gives an empty list. Times are
// turned into local DOS time.
std::vector<LsarEntry> ParseLsarJson(std::string_view json);

// Runs `lsar -ja` on the archive; empty when lsar is missing or fails.
std::vector<LsarEntry> ListWithLsar(const std::string& host_path);

}  // namespace archive
