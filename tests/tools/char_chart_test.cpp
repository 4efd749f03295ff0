/*
 * Checks the character chart: where the codes land, which typed numbers give a character, and that
 * the caller's screen and key buffer survive. The layout cases call ChartPosition directly, while
 * the others type keys ahead and run the picker until it returns. By then the chart has been taken
 * off the screen, so one test copies it from a trapped key while the field is waiting.
 */
#include "tools/char_chart.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "tools/char_chart_key.h"
#include "tools_fixture.h"

namespace tools {
namespace {

using testing::Attr;

struct PositionCase {
  int rows;
  int code;
  int row, column;
};

class ToolsCharChartPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ToolsCharChartPosition, LaysTheCodesOutInRows) {
  // Half of the rows beyond 25, in whole numbers: 43 rows give 9 and 50 give 12, so those charts
  // start at rows 7 and 10.
  int offset = (GetParam().rows - 25) / 2;
  ChartCell c = ChartPosition(GetParam().rows, offset, GetParam().code);
  EXPECT_EQ(c.row, GetParam().row);
  EXPECT_EQ(c.column, GetParam().column);
}

// Code 254 is 127 places after the first. At 21 a row that is 6 rows and 1 place: row 4 + 6 x 2 =
// 16, column 9 + 3 = 12. At 16 a row it is 7 rows and 15 places: row 7 + 7 x 3 = 28, column 9 + 15
// x 4 = 69.
INSTANTIATE_TEST_SUITE_P(ToolsLayout, ToolsCharChartPosition,
                         ::testing::Values(
                             // 25 rows: from row 4 every 2 rows, columns 9, 12 ... 69 (21 a row).
                             PositionCase{25, 127, 4, 9}, PositionCase{25, 147, 4, 69},
                             PositionCase{25, 148, 6, 9}, PositionCase{25, 254, 16, 12},
                             // Taller: from PromptRowOffset - 2 every 3 rows, columns 9, 13 ... 69.
                             PositionCase{43, 127, 7, 9}, PositionCase{43, 142, 7, 69},
                             PositionCase{43, 143, 10, 9}, PositionCase{43, 254, 28, 69},
                             PositionCase{50, 127, 10, 9}));

struct PickCase {
  const char* keys;
  std::string result;
};

class ToolsCharChartPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(ToolsCharChartPick, ReturnsTheCharacterOfACodeFrom32To254) {
  testing::ScreenRig f;
  f.console.Type(GetParam().keys);
  EXPECT_EQ(PickExtendedChar(f.ui), GetParam().result);
  EXPECT_EQ(f.console.PendingKeys(), 0u);
}

// Codes below 127 are accepted though the chart does not show them. A number out of range or no
// number gives an empty result at once, without a second question, and Esc drops what was typed.
INSTANTIATE_TEST_SUITE_P(ToolsCodes, ToolsCharChartPick,
                         ::testing::Values(PickCase{"65{Enter}", "A"}, PickCase{"32{Enter}", " "},
                                           PickCase{"254{Enter}", "\xFE"},
                                           PickCase{"200{Enter}", "\xC8"},
                                           PickCase{"31{Enter}", ""}, PickCase{"255{Enter}", ""},
                                           PickCase{"abc{Enter}", ""}, PickCase{"{Enter}", ""},
                                           PickCase{"65{Esc}", ""}));

class ToolsCharChart : public testing::ToolsTest {};

TEST_F(ToolsCharChart, DrawsCharactersWithTheirCodesAndRestoresTheScreen) {
  Fill('.');
  auto before = console.video().PageCells(0);
  // A trapped F2 pressed while the chart's field waits takes a picture of it.
  std::vector<video::Cell> shown;
  console.traps().Bind(2, [&] { shown = console.video().PageCells(console.video().VisualPage()); });
  console.traps().On(2);
  console.Type("{F2}{Esc}");
  EXPECT_EQ(PickExtendedChar(ui), "");
  EXPECT_EQ(console.video().PageCells(0), before);
  // If the trap never ran, shown is empty and the lookups below would read past its end.
  ASSERT_EQ(shown.size(), 25u * 80u);
  // Rows and columns count from 1 and the cells from 0: row 10, column 39 is cell 9 x 80 + 38 =
  // 758.
  auto at = [&](int row, int col) {
    return shown[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
  };
  // Screen cells hold code page 437 bytes, so they are converted before they are compared with the
  // UTF-8 literals.
  auto cell = [&](int row, int col, int n) {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(at(row, c).ch);
    return dos::Cp437ToUtf8(bytes);
  };
  auto attr = [&](int row, int col) { return at(row, col).attr; };
  EXPECT_EQ(cell(2, 27, 26), "« EXTENDED CHARACTER SET »");
  // 200 is the 74th character: row 4 + 3 x 2, column 9 + 10 x 3.
  EXPECT_EQ(cell(10, 39, 1), "╚");
  EXPECT_EQ(attr(10, 39), Attr(15, 0));
  EXPECT_EQ(cell(11, 38, 3), "200");
  EXPECT_EQ(attr(11, 38), Attr(2, 0));  // even codes green
  EXPECT_EQ(cell(11, 41, 3), "201");
  EXPECT_EQ(attr(11, 41), Attr(10, 0));  // odd codes bright green
  EXPECT_EQ(cell(4, 9, 1), "⌂");         // 127
  EXPECT_EQ(cell(5, 8, 3), "127");
  EXPECT_EQ(cell(19, 27, 21), "Extended Character #:");
  EXPECT_EQ(attr(19, 48), Attr(15, 5));
  EXPECT_EQ(attr(19, 51), Attr(15, 5));
}

TEST_F(ToolsCharChart, KeepsTheCallersKeyBuffer) {
  state.KeyBuffer = "x";
  console.Type("66{Enter}");
  EXPECT_EQ(PickExtendedChar(ui), "B");
  EXPECT_EQ(state.KeyBuffer, "x");
}

TEST_F(ToolsCharChart, F3HandsTheChoiceToTheOpenFieldOnly) {
  console.Type("66{Enter}");
  ExtendedCharKey(ui, true);
  EXPECT_EQ(state.KeyBuffer, "B");
  // Emptied so that the B of the first call cannot be taken for a result of the second.
  state.KeyBuffer.clear();
  console.Type("66{Enter}");
  ExtendedCharKey(ui, false);
  EXPECT_EQ(state.KeyBuffer, "");
  console.Type("{Esc}");
  ExtendedCharKey(ui, true);
  EXPECT_EQ(state.KeyBuffer, "");
}

}  // namespace
}  // namespace tools
