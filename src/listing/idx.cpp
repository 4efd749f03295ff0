/*
 * Builds the 16-byte records of a listing's index. An entry record is put together from the name
 * and date columns of a first line plus its byte offset, and the entry's date is handed back with
 * it. The header takes the newest of the entry dates as an argument, so the entries have to be
 * worked through before it can be made.
 */
#include "listing/idx.h"

#include <algorithm>
#include <cmath>

#include "dos/binary.h"
#include "listing/entry.h"

namespace listing {
namespace {

// VAL of a short date part: blanks skipped, an optional sign, the digits up
// to the first other character ("5-" is 5, "  " is 0).
int ValueAt(std::string_view line, std::size_t col, std::size_t len) {
  std::string_view s = Mid(line, col, len);
  int sign = 1, value = 0;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
  for (; i < s.size(); ++i) {
    // Blanks between digits are skipped too, so "1 5" reads as 15.
    if (s[i] == ' ') continue;
    if (s[i] < '0' || s[i] > '9') break;
    value = value * 10 + (s[i] - '0');
  }
  return sign * value;
}

// "NAME    EXT" into out[0..10].
void PutDirectoryFormName(std::string_view name, char* out) {
  // Blanks go in first, since the copies below write only as many characters as the name has.
  std::fill(out, out + 11, ' ');
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    name = name.substr(0, 11);
    std::copy(name.begin(), name.end(), out);
    return;
  }
  // Base and extension are cut separately: "LONGFILENAME.ZIP" becomes "LONGFILEZIP".
  std::string_view base = name.substr(0, std::min<std::size_t>(dot, 8));
  std::string_view ext = name.substr(dot + 1, 3);
  std::copy(base.begin(), base.end(), out);
  std::copy(ext.begin(), ext.end(), out + 8);
}

}  // namespace

std::string DirectoryFormName(std::string_view name) {
  std::string out(11, ' ');
  PutDirectoryFormName(name, out.data());
  return out;
}

std::uint16_t LineIdxDate(const ListingLayout& layout, std::string_view line) {
  // The configured date column serves only the marker test; the date's digits are read from fixed
  // columns below.
  const std::size_t date_col = layout.FieldColumn[3] > 0 ? layout.FieldColumn[3] : 24;
  std::string_view field = Mid(line, date_col, 8);
  if (field.starts_with("DELETED") || field.starts_with("OFF-LINE")) return kMarkerIdxDate;
  const int month = ValueAt(line, 24, 2);
  const int day = ValueAt(line, 27, 2);
  int year = ValueAt(line, 30, 2);
  year += year < 80 ? 2000 : 1900;
  // The high byte holds the year doubled, because the month's top bit belongs to its lowest bit.
  // For 12-25-95, high is 30 and low is 12 * 32 + 25 = 409; the carry makes them 31 and 153.
  int high = (year - 1980) * 2;
  int low = month * 32 + day;
  // Each excess of 256 in the low byte carries into the high byte.
  if (low >= 256) {
    high += low / 256;
    low %= 256;
  }
  return static_cast<std::uint16_t>(((high & 0xFF) << 8) | (low & 0xFF));
}

std::uint16_t PutEntryIdxRecord(const ListingLayout& layout, std::string_view first_line,
                                std::int64_t offset, char* rec) {
  const std::size_t name_col = layout.FieldColumn[1] > 0 ? layout.FieldColumn[1] : 1;
  const std::size_t name_len = layout.FieldWidth[1] > 0 ? layout.FieldWidth[1] : 12;
  std::string_view name = Mid(first_line, name_col, name_len);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  PutDirectoryFormName(name, rec);
  const std::uint16_t date = LineIdxDate(layout, first_line);
  rec[11] = static_cast<char>(date & 0xFF);
  rec[12] = static_cast<char>(date >> 8);
  // Lowest byte first: offset 70000 is stored as 112, 17, 1. Higher bits are lost, so offsets
  // repeat from 16777216 on.
  const auto off = static_cast<std::uint32_t>(offset);
  rec[13] = static_cast<char>(off & 0xFF);
  rec[14] = static_cast<char>((off >> 8) & 0xFF);
  rec[15] = static_cast<char>((off >> 16) & 0xFF);
  return date;
}

std::string EntryIdxRecord(const ListingLayout& layout, std::string_view first_line,
                           std::int64_t offset) {
  std::string rec(kIdxRecordLength, '\0');
  PutEntryIdxRecord(layout, first_line, offset, rec.data());
  return rec;
}

std::string HeaderIdxRecord(std::int64_t listing_length, int minutes, std::uint16_t today,
                            std::uint16_t newest) {
  // The zero fill also supplies bytes 10 to 15, which nothing below sets.
  std::string rec(kIdxRecordLength, '\0');
  dos::PutU32(rec, 0, static_cast<std::uint32_t>(listing_length));
  // Computed in single precision, as the numbers always were.
  const float m = static_cast<float>(minutes);
  const float h = std::floor(m / 7.51f);
  // For 750 minutes h is 99, the remainder 6.51, and this gives 208.
  const float rest = std::floor((m - h * 7.51f) * 32.0f);
  rec[4] = static_cast<char>(static_cast<int>(std::clamp(rest, 0.0f, 255.0f)));
  rec[5] = static_cast<char>(static_cast<int>(h) & 0xFF);
  dos::PutU16(rec, 6, today);
  dos::PutU16(rec, 8, newest);
  return rec;
}

}  // namespace listing
