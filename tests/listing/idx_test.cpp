/*
 * Checks the index data built from listing lines: names in directory form, packed dates, 16-byte
 * entry and header records, the index and backup file names, and the width rules for descriptions.
 * Cases that read a line take their columns from ExampleLayout, so the sample lines here must
 * change along with that layout. Expected record bytes are written out as literals, which pins
 * both their order and their position.
 */
#include "listing/idx.h"

#include <gtest/gtest.h>

#include <string>

#include "listing/layout.h"
#include "listing/writer.h"

namespace listing {
namespace {

// The date is found by position alone: 23 blanks put it in column 24, where the layout expects it.
std::string DateLine(const std::string& date) {
  return std::string(23, ' ') + date + "  x";
}

// name in 1-12, size right-aligned in 14-21, date 24-31, two blanks.
const std::string kStart = "GAME.ZIP         1234  03-15-95";

TEST(ListingIdxName, DirectoryForm) {
  EXPECT_EQ(DirectoryFormName("GAME.ZIP"), "GAME    ZIP");
  EXPECT_EQ(DirectoryFormName("A.B"), "A       B  ");
  EXPECT_EQ(DirectoryFormName("README"), "README     ");
  // Without a dot there is no extension to split off, so the name runs on into its three places
  // and is cut at 11.
  EXPECT_EQ(DirectoryFormName("LONGERNAME12"), "LONGERNAME1");
  EXPECT_EQ(DirectoryFormName("TOOLONGNAME.TEXT"), "TOOLONGNTEX");
  EXPECT_EQ(DirectoryFormName(""), "           ");
}

struct DateCase {
  const char* date;
  std::uint16_t expected;
};

TEST(ListingIdxDate, ComputedFromTheFixedColumns) {
  const ListingLayout l = ExampleLayout();
  // (year - 1980) << 9 | month << 5 | day, worked out by hand.
  const DateCase cases[] = {
      {"03-15-95", 0x1E6F},                        // 15 << 9 = 0x1E00, 3 * 32 + 15 = 111
      {"12-31-99", 0x279F},                        // 19 << 9 = 0x2600, 415 = 0x19F carries one
      {"01-01-80", 0x0021}, {"07-04-05", 0x32E4},  // 2005: 25 << 9 = 0x3200, 7 * 32 + 4 = 228
      {"03/15/95", 0x1E6F}, {"OFF-LINE", kMarkerIdxDate}, {"DELETED ", kMarkerIdxDate},
  };
  // The two-digit year 80 counts as 1980, offset 0, and 05 as 2005, offset 25. Text in place of a
  // date gives the marker value.
  for (const DateCase& c : cases) EXPECT_EQ(LineIdxDate(l, DateLine(c.date)), c.expected) << c.date;
  EXPECT_EQ(kMarkerIdxDate & 0xFF, 126);
  EXPECT_EQ(kMarkerIdxDate >> 8, 28);
}

TEST(ListingIdxRecord, EntryBytes) {
  const ListingLayout l = ExampleLayout();
  std::string line = kStart + "  A game";
  // Four different byte values make a swapped order visible. The record is 11 bytes of name, 2 of
  // date and 3 of offset, low byte first.
  std::string rec = EntryIdxRecord(l, line, 0x01020304);
  ASSERT_EQ(rec.size(), 16u);
  EXPECT_EQ(rec.substr(0, 11), "GAME    ZIP");
  EXPECT_EQ(static_cast<unsigned char>(rec[11]), 0x6F);
  EXPECT_EQ(static_cast<unsigned char>(rec[12]), 0x1E);
  // Only the low three bytes of the offset.
  EXPECT_EQ(static_cast<unsigned char>(rec[13]), 0x04);
  // The high byte 0x01 is lost, so 0x01020304 and 0x00020304 give the same record.
  EXPECT_EQ(static_cast<unsigned char>(rec[14]), 0x03);
  EXPECT_EQ(static_cast<unsigned char>(rec[15]), 0x02);
}

TEST(ListingIdxRecord, HeaderBytes) {
  // 10:30 -> m = 630, h = int(630 / 7.51) = 83, int((630 - 623.33) * 32) = 213.
  std::string rec = HeaderIdxRecord(0x00123456, 630, 0x1E6F, 0x279F);
  // Bytes 0-3 hold the first argument, low byte first, then come the time's remainder and
  // quotient, the two dates and six zeros. The remainder stays below 7.51 * 32 = 240.32, so it
  // fits one byte.
  const unsigned char expected[16] = {0x56, 0x34, 0x12, 0x00, 213, 83, 0x6F, 0x1E,
                                      0x9F, 0x27, 0,    0,    0,   0,  0,    0};
  ASSERT_EQ(rec.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<unsigned char>(rec[i]), expected[i]) << i;
  std::string midnight = HeaderIdxRecord(0, 0, 0, 0);
  EXPECT_EQ(midnight, std::string(16, '\0'));
  // 23:59 -> m = 1439, h = 191, int((1439 - 1434.41) * 32) = 146.
  std::string late = HeaderIdxRecord(0, 1439, 0, 0);
  EXPECT_EQ(static_cast<unsigned char>(late[4]), 146);
  EXPECT_EQ(static_cast<unsigned char>(late[5]), 191);
}

TEST(ListingIdxName, SiblingFilesStayInTheListingsDirectory) {
  EXPECT_EQ(IndexFileName("C:\\PCB\\DIR1"), "C:\\PCB\\DIR1.IDX");
  EXPECT_EQ(IndexFileName("C:\\PCB\\DIR1.TXT"), "C:\\PCB\\DIR1.IDX");
  EXPECT_EQ(BackupFileName("C:\\PCB\\DIR1"), "C:\\PCB\\DIR1.BAK");
  // The dot in the directory name must not be taken for the start of an extension.
  EXPECT_EQ(IndexFileName("C:\\PCB.DIR\\DIR1"), "C:\\PCB.DIR\\DIR1.IDX");
  EXPECT_EQ(BackupFileName("DIR5.TXT"), "DIR5.BAK");
}

TEST(ListingWidthRule, ColourCodesDoNotUseUpWidth) {
  ListingLayout l = ExampleLayout();
  l.DescReserve = 5;
  EXPECT_EQ(WidthLimit(l, "plain text"), 40u);
  EXPECT_EQ(WidthLimit(l, "@X0Fone @X07two"), 48u);  // 40, then 44, then 48
  // The third code adds nothing, because 48 is already past the field width of 45.
  EXPECT_EQ(WidthLimit(l, "@X0F@X07@X0E"), 48u);     // stops once past the field width
  EXPECT_EQ(WidthLimit(l, "@X0Fonly one"), 44u);
  l.DescReserve = 0;
  // With no reserve the limit starts at the full 45, so even the first code adds nothing.
  EXPECT_EQ(WidthLimit(l, "@X0Fcode"), 45u);
}

TEST(ListingWidthRule, FirstAndContinuationLinesAreCut) {
  ListingLayout l = ExampleLayout();
  l.DescReserve = 5;
  const std::string desc = std::string(50, 'd');
  std::string stored = kStart + "||" + desc;
  stored.resize(90, ' ');
  // The stored "||" comes out as two blanks, and the cut to 40 also drops the padding up to 90.
  EXPECT_EQ(FormatFirstLine(l, stored), kStart + "  " + std::string(40, 'd'));
  // The code's four characters are allowed on top of the 40, so all 40 visible ones remain.
  EXPECT_EQ(FormatContinuationLine(l, "@X0F" + desc),
            std::string(31, ' ') + "| @X0F" + std::string(40, 'd'));
  l.ContMarker = "! ";
  EXPECT_EQ(FormatContinuationLine(l, ""), std::string(31, ' ') + "! ");
}

}  // namespace
}  // namespace listing
