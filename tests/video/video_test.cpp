/*
 * Exercises the text screen through its public calls: printing, scrolling, the print region, pages
 * and row modes. Text goes to the active page at the cursor in the current colour, and the tests
 * read it back by cell with ScreenChar and ScreenAttr or by row with RowOf. Rows and columns count
 * from 1, pages from 0. Print also ends the line and can scroll, while PrintNoNewline leaves the
 * cursor after the text. The region tests start from numbered rows, so the result shows which row
 * went where.
 */
#include "video/video.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"

namespace video {
namespace {

// A negative page means the active one. Trailing blanks are cut, so a row of spaces and an
// untouched row both give ""; use ScreenAttr to tell them apart by colour.
std::string RowOf(const Video& v, int row, int page = -1) {
  if (page < 0) page = v.ActivePage();
  std::string s;
  for (int c = 1; c <= kColumns; ++c) s += static_cast<char>(v.At(page, row, c).ch);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(VideoAttr, MakeAttrPacksColours) {
  EXPECT_EQ(MakeAttr(7, 0), 0x07);
  EXPECT_EQ(MakeAttr(15, 1), 0x1F);
  // 31 is 16 + 15: blink sets 0x80, background 3 gives 0x30 and the foreground 0x0F, together
  // 0xBF.
  EXPECT_EQ(MakeAttr(31, 3), 0xBF);  // blinking white on cyan
  EXPECT_EQ(MakeAttr(0, 7), 0x70);
  // Background 9 is 8 + 1, so its high bit lands in the same bit 7 as blinking: 0x80 + 0x10 +
  // 0x0E.
  EXPECT_EQ(MakeAttr(14, 9), 0x9E);  // bright background sets bit 7
}

TEST(VideoPrint, WritesAtCursorInCurrentColourAndEndsLine) {
  Video v;
  v.Locate(3, 10);
  v.Colour(14, 1);
  v.PrintNoNewline("AB");
  EXPECT_EQ(v.CursorRow(), 3);
  EXPECT_EQ(v.CursorColumn(), 12);
  v.Print("C");
  EXPECT_EQ(v.CursorRow(), 4);
  EXPECT_EQ(v.CursorColumn(), 1);
  EXPECT_EQ(v.ScreenChar(3, 10), 'A');
  EXPECT_EQ(v.ScreenChar(3, 12), 'C');
  EXPECT_EQ(v.ScreenAttr(3, 11), 0x1E);
  EXPECT_EQ(v.ScreenAttr(3, 13), 0x07);  // untouched
}

TEST(VideoPrint, ControlBytesAreStoredAsGlyphs) {
  Video v;
  v.Locate(1, 1);
  v.PrintNoNewline(std::string("\x07\r\n\x18", 4));
  EXPECT_EQ(v.ScreenChar(1, 1), 7);
  // CR and LF take up cells like other characters and do not move the cursor to another row; line
  // ends come from Print.
  EXPECT_EQ(v.ScreenChar(1, 2), 13);
  EXPECT_EQ(v.ScreenChar(1, 3), 10);
  EXPECT_EQ(v.ScreenChar(1, 4), 24);
  EXPECT_EQ(v.CursorRow(), 1);
}

TEST(VideoPrint, WritingColumn80OfLastRowDoesNotScroll) {
  Video v;
  v.Locate(1, 1);
  v.PrintNoNewline("top");
  v.Locate(25, 80);
  v.PrintNoNewline("X");
  EXPECT_EQ(v.ScreenChar(25, 80), 'X');
  EXPECT_EQ(RowOf(v, 1), "top");
  // After column 80 the cursor stays there and the wrap waits for the next character. Wrapping at
  // once would scroll "top" off the screen.
  EXPECT_EQ(v.CursorColumn(), 80);
}

TEST(VideoPrint, EightyCharactersAndLineEndMoveOneRow) {
  Video v;
  v.Locate(5, 1);
  v.Print(std::string(80, '-'));
  // The waiting wrap and the line end count as one step. Taken separately they would end on row 7
  // and leave a blank row after full-width lines.
  EXPECT_EQ(v.CursorRow(), 6);
  EXPECT_EQ(v.CursorColumn(), 1);
}

TEST(VideoPrint, LongTextWrapsToNextRow) {
  Video v;
  v.Locate(2, 78);
  v.PrintNoNewline("ABCDE");
  // substr counts from 0, so 77 is column 78. ABC fills columns 78 to 80 and D starts the next
  // row.
  EXPECT_EQ(RowOf(v, 2).substr(77), "ABC");
  EXPECT_EQ(RowOf(v, 3), "DE");
  EXPECT_EQ(v.CursorRow(), 3);
  EXPECT_EQ(v.CursorColumn(), 3);
}

TEST(VideoPrint, LineEndOnBottomRowScrollsWholeScreen) {
  Video v;
  v.Locate(1, 1);
  v.PrintNoNewline("first");
  v.Locate(2, 1);
  v.PrintNoNewline("second");
  v.Colour(7, 1);
  v.Locate(25, 1);
  v.Print("last");
  EXPECT_EQ(RowOf(v, 1), "second");
  EXPECT_EQ(RowOf(v, 24), "last");
  EXPECT_EQ(RowOf(v, 25), "");
  // 0x17 is foreground 7 on background 1, the colour set before the scroll.
  EXPECT_EQ(v.ScreenAttr(25, 1), 0x17);  // new row in the current colour
  EXPECT_EQ(v.CursorRow(), 25);
}

// Writes its number into each of the 25 rows. PrintNoNewline matters here, as a line end on row 25
// would scroll the rows before the test starts.
class VideoRegion : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 1; r <= 25; ++r) {
      v.Locate(r, 1);
      v.PrintNoNewline("row" + std::to_string(r));
    }
  }
  Video v;
};

TEST_F(VideoRegion, ScrollStaysInsideRegion) {
  ASSERT_TRUE(v.SetPrintRegion(4, 22));
  // Setting a region also moves the cursor to its top row.
  EXPECT_EQ(v.CursorRow(), 4);
  v.Locate(22, 1);
  v.Print("new");
  EXPECT_EQ(RowOf(v, 3), "row3");
  EXPECT_EQ(RowOf(v, 4), "row5");
  // "new" replaces the first three letters of "row22", and the scroll then lifts the result to row
  // 21.
  EXPECT_EQ(RowOf(v, 21), "new22");  // printed over row22, then scrolled
  EXPECT_EQ(RowOf(v, 22), "");
  EXPECT_EQ(RowOf(v, 23), "row23");
  EXPECT_EQ(RowOf(v, 25), "row25");
}

TEST_F(VideoRegion, ClsClearsOnlyRegion) {
  ASSERT_TRUE(v.SetPrintRegion(4, 22));
  v.Colour(7, 1);
  v.Cls();
  EXPECT_EQ(RowOf(v, 3), "row3");
  EXPECT_EQ(RowOf(v, 4), "");
  // The clear fills with the current colour, not with the default 0x07.
  EXPECT_EQ(v.ScreenAttr(10, 5), 0x17);
  EXPECT_EQ(RowOf(v, 23), "row23");
  EXPECT_EQ(v.CursorRow(), 4);
  v.ResetPrintRegion();
  v.Cls();
  EXPECT_EQ(RowOf(v, 25), "");
}

TEST_F(VideoRegion, InvalidRegionIsRefused) {
  EXPECT_FALSE(v.SetPrintRegion(0, 10));
  EXPECT_FALSE(v.SetPrintRegion(10, 26));
  // The top may not lie below the bottom. After the three refusals the region is still the full
  // screen.
  EXPECT_FALSE(v.SetPrintRegion(12, 11));
  EXPECT_EQ(v.RegionTop(), 1);
  EXPECT_EQ(v.RegionBottom(), 25);
}

TEST_F(VideoRegion, LineEndBelowRegionDoesNotScroll) {
  ASSERT_TRUE(v.SetPrintRegion(1, 20));
  // Row 25 is outside the region, so the line end neither scrolls rows 1 to 20 nor leaves the
  // bottom row.
  v.Locate(25, 1);
  v.Print("x");
  EXPECT_EQ(RowOf(v, 1), "row1");
  EXPECT_EQ(v.CursorRow(), 25);
}

TEST(VideoPages, PCopySavesAndRestoresScreen) {
  Video v;
  v.Locate(1, 1);
  v.Colour(15, 4);
  v.PrintNoNewline("saved");
  // The source comes first, then the target. Colours are copied with the characters, as the 0x4F
  // below shows.
  v.PCopy(0, 3);
  v.ClsScreen();
  EXPECT_EQ(v.ScreenChar(1, 1), ' ');
  v.PCopy(3, 0);
  EXPECT_EQ(RowOf(v, 1), "saved");
  EXPECT_EQ(v.ScreenAttr(1, 1), 0x4F);
}

TEST(VideoPages, ActivePageIsWrittenVisualPageShown) {
  Video v;
  v.SetActivePage(1);
  v.Locate(1, 1);
  v.PrintNoNewline("log");
  EXPECT_EQ(RowOf(v, 1, 1), "log");
  EXPECT_EQ(RowOf(v, 1, 0), "");
  EXPECT_EQ(v.VisualPage(), 0);
  auto before = v.Generation();
  v.SetVisualPage(1);
  // The generation changes although no cell was written, so code watching it learns that the shown
  // page is another one.
  EXPECT_NE(v.Generation(), before);
  // Pages count from 0, so kPageCount is the first number past the end.
  v.SetActivePage(kPageCount);  // out of range: ignored
  EXPECT_EQ(v.ActivePage(), 1);
}

TEST(VideoPages, ReadBackOutsideScreenIsZero) {
  Video v;
  EXPECT_EQ(v.ScreenChar(0, 1), 0);
  EXPECT_EQ(v.ScreenChar(26, 1), 0);
  EXPECT_EQ(v.ScreenAttr(1, 81), 0);
  // At throws for a position outside the screen, where ScreenChar and ScreenAttr return 0.
  EXPECT_THROW(v.At(0, 26, 1), std::out_of_range);
}

TEST(VideoModes, SetRowsResizesAndClears) {
  Video v;
  v.Locate(1, 1);
  v.PrintNoNewline("x");
  ASSERT_TRUE(v.SetRows(50));
  EXPECT_EQ(v.Rows(), 50);
  EXPECT_EQ(v.RegionBottom(), 50);
  EXPECT_EQ(v.ScreenChar(1, 1), ' ');
  v.Locate(50, 80);
  EXPECT_EQ(v.CursorRow(), 50);
  // 30 is not an accepted row count; the call fails and the 50 rows stay.
  EXPECT_FALSE(v.SetRows(30));
  EXPECT_EQ(v.Rows(), 50);
}

TEST(VideoModes, RefusedModeLeavesScreenAlone) {
  Video v;
  // The callback can veto a mode. It is asked before anything is cleared, so a refusal leaves both
  // size and text as they were.
  v.SetModeRequest([](int rows) { return rows == 25; });
  v.Locate(1, 1);
  v.PrintNoNewline("keep");
  EXPECT_FALSE(v.SetRows(43));
  EXPECT_EQ(v.Rows(), 25);
  EXPECT_EQ(RowOf(v, 1), "keep");
  EXPECT_TRUE(v.SetRows(25));
}

TEST(VideoCursor, ShapeVisibilityAndClamping) {
  Video v;
  v.ShowCursor(true);
  v.SetCursorShape(0, 6);
  EXPECT_TRUE(v.CursorVisible());
  EXPECT_EQ(v.CursorStart(), 0);
  EXPECT_EQ(v.CursorStop(), 6);
  // Out-of-range positions are clamped to the nearest edge: 99 becomes row 25 and -3 becomes
  // column 1.
  v.Locate(99, -3);
  EXPECT_EQ(v.CursorRow(), 25);
  EXPECT_EQ(v.CursorColumn(), 1);
}

TEST(VideoPrint, Cp437TextKeepsBytes) {
  Video v;
  v.Locate(1, 1);
  // The suffix turns each of these characters into a single CP437 byte; as plain UTF-8 they would
  // fill three cells apiece.
  v.PrintNoNewline("╒═╕"_cp);
  EXPECT_EQ(v.ScreenChar(1, 1), 0xD5);
  EXPECT_EQ(v.ScreenChar(1, 2), 0xCD);
  EXPECT_EQ(v.ScreenChar(1, 3), 0xB8);
}

}  // namespace
}  // namespace video
