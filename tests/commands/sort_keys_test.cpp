/*
 * Checks the text that passes between the listing and the external sorter, without running a sort.
 * MakeSortCommand turns an order and an entry count into column widths and arguments; KeyLine then
 * writes a key and its record number in that layout, and DecodeRecordNumber reads the number back.
 * Encoding and decoding must therefore use the same command, since the count decides how wide the
 * number is. The last table covers a separate choice, the order offered by default.
 */
#include "commands/sort_keys.h"

#include <gtest/gtest.h>

#include "commands/default_sort_order.h"

namespace commands {
namespace {

TEST(SortKeys, RecordNumberTwoCharacterForm) {
  // Each character carries one base-100 digit added to "0" (48): 1234 splits into 12 and 34,
  // giving 60 "<" and 82 "R".
  EXPECT_EQ(EncodeRecordNumber(1234, 2), "<R");
  EXPECT_EQ(EncodeRecordNumber(5, 2), "05");
  EXPECT_EQ(EncodeRecordNumber(100, 2), "10");
  const SortCommand cmd = MakeSortCommand(1, 20799);
  ASSERT_EQ(cmd.record_digits, 2);
  for (std::int64_t n : {1, 5, 99, 100, 1234, 9999, 20799}) {
    EXPECT_EQ(DecodeRecordNumber(KeyLine(cmd, "X", n), cmd), n) << n;
  }
  // The highest two-character number stays a single byte each.
  EXPECT_EQ(EncodeRecordNumber(kNarrowRecordLimit, 2), std::string("\xFF\x93", 2));
}

TEST(SortKeys, WideRecordNumbersBeyondTwoCharacters) {
  EXPECT_EQ(RecordDigits(20799), 2);
  EXPECT_EQ(RecordDigits(20800), 5);
  EXPECT_EQ(RecordDigits(30000), 5);
  EXPECT_EQ(RecordDigits(1000000), 7);
  const SortCommand cmd = MakeSortCommand(1, 30000);
  // Twelve name columns and five digits make 17; the number passed to the sorter is one more, 18.
  EXPECT_EQ(cmd.LineWidth(), 17);
  EXPECT_EQ(cmd.arguments, " 18  -q");
  const std::string line = KeyLine(cmd, "GAME.ZIP", 20800);
  EXPECT_EQ(line, "GAME.ZIP    20800");
  EXPECT_EQ(DecodeRecordNumber(line, cmd), 20800);
  EXPECT_EQ(DecodeRecordNumber(KeyLine(cmd, "A", 7), cmd), 7);
  // The zeros matter for order as well as width: unpadded, "9999" would compare above "10000".
  EXPECT_EQ(KeyLine(cmd, "A", 7).substr(12), "00007");
  // The wide form keeps the key order: decimal digits of equal length.
  EXPECT_LT(KeyLine(cmd, "A", 9999), KeyLine(cmd, "A", 10000));
}

TEST(SortKeys, DamagedLinesDecodeAsNoRecord) {
  const SortCommand narrow = MakeSortCommand(1, 10);
  // The line ends before the record column, so there is nothing to decode and -1 comes back.
  EXPECT_EQ(DecodeRecordNumber("SHORT", narrow), -1);
  EXPECT_EQ(DecodeRecordNumber("GAME.ZIP    /0", narrow), -1);  // "/" is below "0"
  const SortCommand wide = MakeSortCommand(1, 30000);
  // The second character of the number is the letter O, and the wide form accepts digits only.
  EXPECT_EQ(DecodeRecordNumber("GAME.ZIP    2O800", wide), -1);
}

struct OrderCase {
  int order;
  // Counts the key columns and the two record characters, for example 7 date + 12 name + 2 = 21
  // for orders 2 and 4.
  int width;
  const char* arguments;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter, so it must stay in the same namespace as the type.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << "order " << c.order;
}

class SortCommandTable : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortCommandTable, WidthAndArguments) {
  const OrderCase& c = GetParam();
  const SortCommand cmd = MakeSortCommand(c.order, 10);
  EXPECT_EQ(cmd.key_width, c.width);
  // Columns count from 1, so in a 14-column line the two record characters begin at column 13.
  EXPECT_EQ(cmd.RecordColumn(), c.width - 1);
  EXPECT_EQ(cmd.arguments, c.arguments);
  EXPECT_EQ(KeyLine(cmd, "X", 1).size(), static_cast<std::size_t>(c.width));
}

// Orders 0 and 6 lie outside 1 to 5 and get the same command as order 1.
INSTANTIATE_TEST_SUITE_P(Orders, SortCommandTable,
                         ::testing::Values(OrderCase{1, 14, " 15  -q"}, OrderCase{2, 21, " 22  -q"},
                                           OrderCase{3, 14, " 15 1-12:d -q"},
                                           OrderCase{4, 21, " 22 1-7:d 8-20:a -q"},
                                           OrderCase{5, 46, " 47  -q"}, OrderCase{0, 14, " 15  -q"},
                                           OrderCase{6, 14, " 15  -q"}),
                         [](const auto& info) {
                           return "Order" + std::to_string(info.param.order);
                         });

TEST(SortKeys, KeysOfTheOrders) {
  EXPECT_EQ(SortKey(1, "game.zip", "03-15-95", "A game"), "GAME.ZIP");
  EXPECT_EQ(SortKey(3, "Game.Zip", "03-15-95", "A game"), "GAME.ZIP");
  // The date key is the last two characters followed by the first five, so 12-31-95 becomes 95 and
  // 12-31 and compares by year first. The markers go through the same cut: OFF-LINE gives NE and
  // OFF-L.
  EXPECT_EQ(SortKey(2, "GAME.ZIP", "12-31-95", "x"), "9512-31GAME.ZIP");
  EXPECT_EQ(SortKey(4, "game.zip", "01-01-00", "x"), "0001-01game.zip");
  EXPECT_EQ(SortKey(2, "A.ZIP", "OFF-LINE", "x"), "NEOFF-LA.ZIP");
  // EntryText(3) is right-trimmed, so "DELETED " ends in "ED".
  EXPECT_EQ(SortKey(2, "A.ZIP", "DELETED", "x"), "EDDELETA.ZIP");
  // Colour codes stay in the key and take part in the order; two spaces and the name follow the
  // description.
  EXPECT_EQ(SortKey(5, "A.ZIP", "03-15-95", "@X0FBright game"), "@X0FBright game  A.ZIP");
}

TEST(SortKeys, AppendedKeyLinesMatchTheKeys) {
  for (int order = 1; order <= 5; ++order) {
    for (std::int64_t count : {10, 30000}) {
      const SortCommand cmd = MakeSortCommand(order, count);
      for (const char* date : {"03-15-95", "OFF-LINE", "DELETED"}) {
        // The text already in the buffer must survive, because the call appends one line, with its
        // CR LF, to whatever is there.
        std::string out = "prefix";
        AppendKeyLine(out, cmd, "game.zip", date, "@X0FA long description line of text", 7);
        EXPECT_EQ(out, "prefix" +
                           KeyLine(cmd,
                                   SortKey(order, "game.zip", date,
                                           "@X0FA long description line of text"),
                                   7) +
                           "\r\n")
            << order << " " << date;
      }
    }
  }
}

TEST(SortKeys, KeyLineCutsAndPads) {
  const SortCommand cmd = MakeSortCommand(1, 10);
  EXPECT_EQ(KeyLine(cmd, "A.ZIP", 5), "A.ZIP       05");
  // Only the first 12 characters of the name fit. The record number keeps its columns, so an
  // overlong key can't push it out of place.
  EXPECT_EQ(KeyLine(cmd, "ABCDEFGHIJKLMNOP", 5), "ABCDEFGHIJKL05");
}

struct DefaultCase {
  int bbs_type, sort_type, order, expected;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
  *os << "type " << c.bbs_type << " sort " << c.sort_type;
}

class DefaultOrderTable : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultOrderTable, FromSortType) {
  const DefaultCase& c = GetParam();
  EXPECT_EQ(DefaultSortOrder(c.bbs_type, c.sort_type, c.order), c.expected);
}

// In these rows type 1 takes the sort type if it is 4 or 5 and falls back to 1 for 0 and 7. Type 3
// swaps the given order, 1 to 2 and 2 to 1, while type 4 keeps a 3 and turns 0 into 1.
INSTANTIATE_TEST_SUITE_P(BbsTypes, DefaultOrderTable,
                         ::testing::Values(DefaultCase{1, 4, 1, 4}, DefaultCase{1, 5, 2, 5},
                                           DefaultCase{1, 0, 3, 1}, DefaultCase{1, 7, 3, 1},
                                           DefaultCase{2, 4, 3, 1}, DefaultCase{3, 0, 1, 2},
                                           DefaultCase{3, 3, 2, 1}, DefaultCase{4, 9, 3, 3},
                                           DefaultCase{4, 2, 0, 1}),
                         [](const auto& info) {
                           const DefaultCase& c = info.param;
                           // All three inputs go into the name because suite names must be unique
                           // and several rows share a type.
                           return "Type" + std::to_string(c.bbs_type) + "Sort" +
                                  std::to_string(c.sort_type) + "Order" + std::to_string(c.order);
                         });

}  // namespace
}  // namespace commands
