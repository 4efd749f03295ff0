/*
 * Converts an entry between its struct and the fixed 96-byte record, and supplies the blank
 * trimming and 1-based slicing for fields. Encoding and decoding share the same offsets, so they
 * must change together.
 */
#include "listing/entry.h"

#include <algorithm>

#include "dos/binary.h"

namespace listing {

std::string EncodeEntryRecord(const EntryRecord& rec) {
  std::string out(kEntryRecordLength, ' ');
  dos::PutU16(out, 0, static_cast<std::uint16_t>(rec.ContCount));
  dos::PutU32(out, 2, static_cast<std::uint32_t>(rec.Block));
  // As many characters go in as come out, so the record stays 96 bytes long; a 7-character text
  // fills bytes 6 to 12.
  out.replace(6, std::min(rec.FirstLine.size(), kFirstLineLength), rec.FirstLine, 0,
              kFirstLineLength);
  return out;
}

EntryRecord DecodeEntryRecord(std::string_view bytes) {
  std::string rec(bytes.substr(0, kEntryRecordLength));
  if (rec.size() < kEntryRecordLength) {
    // A short record: missing counters are zero, the missing line blank.
    if (rec.size() < 6) rec.resize(6, '\0');
    rec.resize(kEntryRecordLength, ' ');
  }
  EntryRecord r;
  r.ContCount = dos::GetI16(rec, 0);
  r.Block = dos::GetI32(rec, 2);
  r.FirstLine = rec.substr(6);
  return r;
}

std::string RightTrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string_view Mid(std::string_view s, std::size_t start, std::size_t len) {
  // Checked first because start - 1 would wrap for 0.
  if (start < 1 || start > s.size()) return {};
  return s.substr(start - 1, len);
}

}  // namespace listing
