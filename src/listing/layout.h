// The listing settings the listing code needs, filled by the program from
// ZOLT.CFG and VEVOREV.CFG at start-up. Kept here as a plain struct so the
// listing layer does not depend on how the configuration is read.
//
// Columns are 1-based. Every description line (field 4 onward) uses the
// column and width of field 4.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace listing {

// Highest index of EntryText and of the field arrays.
inline constexpr int kMaxField = 63;
// Longest first line kept of a listing line.
inline constexpr std::size_t kFirstLineLength = 90;
// Ctrl+S: the save key; WriteListing keeps the work files for it.
inline constexpr int kSaveReason = 19;

struct ListingLayout {
  std::array<int, kMaxField + 1> FieldColumn{};  // 1 name, 2 size, 3 date, 4 description
  std::array<int, kMaxField + 1> FieldWidth{};
  int FieldCount = 4;
  int MaxDescLines = 20;  // lines of one description, first line included
  int DescReserve = 0;    // columns kept free at the end of a description line
  std::string ContMarker = "| ";
  bool BlankAfterMultiLine = false;
  int BbsType = 1;             // 3: lines go through LineFormat and no .IDX is written
  std::string LineFormat;      // template of every line when BbsType is 3
  bool BackupListing = false;  // ZOLT.CFG field 27 = "Y"
  std::string WorkDir;         // "C:\ZOLT\ZLTWORK\", always ending in "\"

  // S: bytes of one DESCS.ZLT slot ("| " + the description field).
  std::size_t SlotWidth() const { return static_cast<std::size_t>(FieldWidth[4]) + 2; }
  // Slots of one description block (continuation lines of an entry).
  std::size_t BlockSlots() const {
    return MaxDescLines > 1 ? static_cast<std::size_t>(MaxDescLines - 1) : 0;
  }
  std::size_t BlockSize() const { return SlotWidth() * BlockSlots(); }
};

// The example layout: name 1/12, size 14/8, date 24/8, description 34/45,
// with field 4 copied to every description line.
ListingLayout ExampleLayout();

// Copies column and width of field 4 to fields 5..MaxDescLines + 4 (as the
// start-up does), within the arrays.
void CopyDescriptionFields(ListingLayout& layout);

}  // namespace listing
