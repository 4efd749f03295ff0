// The listing index (.IDX) beside a listing, 16-byte records, little-endian.
//
// Record 1 (header, written last):
//   0  4  length of the listing in bytes
//   4  2  time of writing: byte 4 = int((m - h * 7.51) * 32) (at most 255),
//         byte 5 = h = int(m / 7.51), m = minutes since midnight
//   6  2  date of writing (DOS date)
//   8  2  newest entry date of the listing (DOS date)
//  10  6  zero
// Record n + 1 (entry n):
//   0 11  name in directory form: "NAME    EXT"
//  11  2  DOS date of the entry; 126, 28 for DELETED / OFF-LINE entries
//  13  3  offset of the entry's first line (low three bytes)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/paths.h"
#include "listing/layout.h"

namespace listing {

inline constexpr std::size_t kIdxRecordLength = 16;
// The date bytes of a DELETED or OFF-LINE entry (low byte 126, high 28).
inline constexpr std::uint16_t kMarkerIdxDate = 28 * 256 + 126;

// "GAME.ZIP" -> "GAME    ZIP"; a name without "." is its first 11 characters.
std::string DirectoryFormName(std::string_view name);

// DOS date from the fixed date columns of a line (month 24-25, day 27-28,
// year 30-31; a year below 80 is 20xx). DELETED / OFF-LINE in the date
// field gives kMarkerIdxDate.
std::uint16_t LineIdxDate(const ListingLayout& layout, std::string_view line);

// One entry record for a first line at byte `offset` of the listing,
// written to rec[0..15]; returns the entry's date.
std::uint16_t PutEntryIdxRecord(const ListingLayout& layout, std::string_view first_line,
                                std::int64_t offset, char* rec);
std::string EntryIdxRecord(const ListingLayout& layout, std::string_view first_line,
                           std::int64_t offset);

// The header record. minutes = hours * 60 + minutes of the time of writing.
std::string HeaderIdxRecord(std::int64_t listing_length, int minutes, std::uint16_t today,
                            std::uint16_t newest);

// The listing's index and backup: "C:\PCB\DIR1" -> "C:\PCB\DIR1.IDX",
// "C:\PCB\DIR1.BAK" (dos::WithExtension).
inline std::string IndexFileName(std::string_view listing_path) {
  return dos::WithExtension(listing_path, ".IDX");
}
inline std::string BackupFileName(std::string_view listing_path) {
  return dos::WithExtension(listing_path, ".BAK");
}

}  // namespace listing
