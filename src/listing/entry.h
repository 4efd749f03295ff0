// One entry of a listing as the work indexes hold it, and the working copy
// of the current entry.
//
// FILES.ZLT record (96 bytes, little-endian):
//   0  2  continuation lines of the entry (int16)
//   2  4  description block number in DESCS.ZLT (int32, 1-based)
//   6 90  the entry's first listing line, blank-padded
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/layout.h"

namespace listing {

inline constexpr std::size_t kEntryRecordLength = 96;

struct EntryRecord {
  std::int16_t ContCount = 0;
  std::int32_t Block = 0;
  std::string FirstLine;  // up to 90 characters; padded when encoded
};

std::string EncodeEntryRecord(const EntryRecord& rec);  // always 96 bytes
EntryRecord DecodeEntryRecord(std::string_view bytes);  // short input reads as blanks/zeros

// The current entry: the record read last and its text split into fields.
// EntryText(1..FieldCount) are the first line's fields, (5..EntryLast) the
// continuation lines; EntryLast is 4 when the description has one line.
struct CurrentEntry {
  std::int64_t RecordNumber = 0;  // FILES.ZLT record of `Record`, 0 = none read
  EntryRecord Record;
  std::array<std::string, kMaxField + 1> EntryText;
  int EntryLast = 4;
};

// Right-trims blanks (RTRIM$).
std::string RightTrim(std::string_view s);
// MID$(s, start, len): 1-based; out of range gives "" or the part there is.
std::string_view Mid(std::string_view s, std::size_t start,
                     std::size_t len = std::string_view::npos);

}  // namespace listing
