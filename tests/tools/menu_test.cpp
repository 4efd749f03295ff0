#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "tools/menu_file.h"
#include "tools/pull_down_menu.h"
#include "tools_fixture.h"
#include "video/keys.h"

namespace tools {
namespace {

using testing::Attr;
using testing::CrLf;

struct CodeCase {
  const char* code;
  std::string key;
};

class ToolsMenuKeyCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ToolsMenuKeyCode, DecodesByLength) {
  EXPECT_EQ(MenuKeyFromCode(GetParam().code), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(ToolsCodes, ToolsMenuKeyCode,
                         ::testing::Values(CodeCase{"083", "S"}, CodeCase{"013", "\r"},
                                           CodeCase{"K059", video::Extended(59)},  // F1
                                           CodeCase{"A031", video::Extended(31)},  // Alt+S
                                           CodeCase{"X", "X"}, CodeCase{"ABCDE", "ABCDE"},
                                           CodeCase{"", ""}));

// A separator line of the menus ("─" repeated).
std::string Sep(int n) {
  return std::string(static_cast<std::size_t>(n), '\xC4');
}

const std::vector<std::string> kMenu = {
    "2",     "Files,4",       "Move tagged M,077", Sep(11) + ",000", "Sort S,083", "Help F1,K059",
    "Lab,2", "Process P,080", "Options B,066",
};

class ToolsMenuFile : public testing::ToolsTest {};

TEST_F(ToolsMenuFile, ReadsBarColumnsWidthsAndSeparators) {
  WriteHostFile("Dirmenu.dat", CrLf(kMenu));
  MenuFile f = ReadMenuFile(fs, "Dirmenu.dat");
  ASSERT_EQ(f.menus.size(), 2u);
  EXPECT_EQ(f.bar, "  Files    Lab    ");
  EXPECT_EQ(f.menus[0].bar_column, 2);
  EXPECT_EQ(f.menus[1].bar_column, 11);
  EXPECT_EQ(f.menus[0].width, 13);  // "Move tagged M", the longest item
  ASSERT_EQ(f.menus[0].items.size(), 4u);
  EXPECT_FALSE(f.menus[0].items[0].separator);
  EXPECT_TRUE(f.menus[0].items[1].separator);
  EXPECT_EQ(f.menus[0].items[2].key, "S");
  EXPECT_EQ(f.menus[0].items[3].key, video::Extended(59));
  EXPECT_EQ(f.menus[1].items[1].key, "B");
}

TEST_F(ToolsMenuFile, KeepsAtMostFiveMenusAndTwentyOneItems) {
  std::vector<std::string> lines = {"7", "Big,23"};
  for (int i = 1; i <= 23; ++i) lines.push_back("Item " + std::to_string(i) + ",065");
  for (int m = 2; m <= 7; ++m) {
    lines.push_back("M" + std::to_string(m) + ",1");
    lines.push_back("Only,066");
  }
  WriteHostFile("Dirmenu.dat", CrLf(lines));
  MenuFile f = ReadMenuFile(fs, "Dirmenu.dat");
  ASSERT_EQ(f.menus.size(), 5u);
  EXPECT_EQ(f.menus[0].items.size(), 21u);
  // The items past 21 are skipped, so the next menu still starts at its title.
  EXPECT_EQ(f.menus[1].title, "M2");
  EXPECT_EQ(f.menus[4].title, "M5");
}

class ToolsPullDown : public testing::ToolsTest {
 protected:
  void SetUp() override {
    WriteHostFile("Dirmenu.dat", CrLf(kMenu));
    Fill('.');
  }
  std::string Run(const char* keys, int kind = 1) {
    console.Type(keys);
    std::string key = "/";
    PullDownMenu(ui, kind, key);
    EXPECT_EQ(console.PendingKeys(), 0u) << keys;
    return key;
  }
};

TEST_F(ToolsPullDown, EnterReturnsTheItemsKey) {
  EXPECT_EQ(Run("{Enter}"), "M");
  EXPECT_EQ(Run("{Down}{Down}{Enter}"), video::Extended(59));  // 1 -> 3 -> 4
  EXPECT_EQ(Run("{Esc}"), "");
}

TEST_F(ToolsPullDown, SeparatorIsSkippedInTheDirectionOfTheMove) {
  // Item 1, Down -> item 3 (S); Up from item 3 -> item 1 (M).
  EXPECT_EQ(Run("{Down}{Enter}"), "S");
  EXPECT_EQ(Run("{Down}{Up}{Enter}"), "M");
  // Up from item 1 wraps to the last item; Down past the last to the first.
  EXPECT_EQ(Run("{Up}{Enter}"), video::Extended(59));
  EXPECT_EQ(Run("{Up}{Down}{Enter}"), "M");
}

TEST_F(ToolsPullDown, LeftAndRightChangeMenuAndWrap) {
  EXPECT_EQ(Run("{Right}{Down}{Enter}"), "B");
  EXPECT_EQ(Run("{Left}{Enter}"), "P");               // before the first: the last
  EXPECT_EQ(Run("{Right}{Right}{Enter}"), "M");       // after the last: the first
  EXPECT_EQ(Run("{Down}{Down}{Right}{Enter}"), "P");  // a new menu starts on item 1
}

TEST_F(ToolsPullDown, OtherKeysAreIgnored) {
  EXPECT_EQ(Run("xq{F2}{Down}{Enter}"), "S");
}

TEST_F(ToolsPullDown, DrawsOnPageOneAndLeavesPageZeroUntouched) {
  auto before = console.video().PageCells(0);
  EXPECT_EQ(Run("{Down}{Esc}"), "");
  EXPECT_EQ(console.video().PageCells(0), before);
  EXPECT_EQ(console.video().VisualPage(), 0);
  EXPECT_EQ(console.video().ActivePage(), 0);
  // Page 1 keeps the last drawing: the bar and the open menu, item 3 current.
  const auto& v = console.video();
  auto text = [&](int row, int col, int n) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(v.At(1, row, c).ch);
    return s;
  };
  // The open menu's title is drawn over the bar at its bar column + 1.
  EXPECT_EQ(text(2, 1, 18), "   Files   Lab    ");
  EXPECT_EQ(v.At(1, 2, 80).attr, Attr(0, 7));  // the bar is padded to 80 columns
  EXPECT_EQ(text(2, 3, 7), " Files ");         // title at bar column + 1
  EXPECT_EQ(v.At(1, 2, 4).attr, Attr(15, 0));
  EXPECT_EQ(text(3, 1, 5), "\xDA\xC4\xD9 \xC0");  // "┌─┘ └"
  EXPECT_EQ(v.At(1, 3, 19).ch, 0xBF);             // "┐" after the width of 13
  EXPECT_EQ(text(4, 1, 19), "\xB3  Move tagged M  \xB3");
  EXPECT_EQ(text(7, 1, 19), "\xB3  Help F1        \xB3");
  EXPECT_EQ(v.At(1, 4, 4).attr, Attr(8, 7));   // item 1 not current
  EXPECT_EQ(v.At(1, 6, 4).attr, Attr(15, 0));  // item 3 current
  EXPECT_EQ(text(8, 1, 19), "\xC0" + std::string(17, '\xC4') + "\xD9");
  // Shadow: two columns right of the box, one row below it, in 8 on 0,
  // over the characters that were there.
  for (int row = 4; row <= 8; ++row) {
    EXPECT_EQ(v.At(1, row, 20).attr, Attr(8, 0)) << row;
    EXPECT_EQ(v.At(1, row, 21).attr, Attr(8, 0)) << row;
    EXPECT_EQ(v.At(1, row, 22).attr, Attr(7, 0)) << row;
  }
  EXPECT_EQ(v.At(1, 5, 20).ch, '.');
  EXPECT_EQ(v.At(1, 9, 2).attr, Attr(7, 0));
  EXPECT_EQ(v.At(1, 9, 3).attr, Attr(8, 0));
  EXPECT_EQ(v.At(1, 9, 21).attr, Attr(8, 0));
  EXPECT_EQ(v.At(1, 9, 22).attr, Attr(7, 0));
}

TEST_F(ToolsPullDown, ChangingMenuClearsTheOldBox) {
  EXPECT_EQ(Run("{Right}{Esc}"), "");
  const auto& v = console.video();
  // The Files box (rows 4-8 from column 1) is gone; the Lab box starts at
  // its bar column - 1 = 10.
  EXPECT_EQ(v.At(1, 5, 1).ch, '.');
  EXPECT_EQ(v.At(1, 5, 1).attr, Attr(7, 0));
  EXPECT_EQ(v.At(1, 3, 10).ch, 0xDA);
  EXPECT_EQ(v.At(1, 4, 10).ch, 0xB3);
}

TEST_F(ToolsPullDown, AreaMenuDrawsTheBlockRows) {
  WriteHostFile("Areamenu.dat", CrLf(kMenu));
  EXPECT_EQ(Run("{Esc}", 2), "");
  const auto& v = console.video();
  EXPECT_EQ(v.At(1, 1, 40).ch, 0xDC);  // ▄
  EXPECT_EQ(v.At(1, 1, 40).attr, Attr(15, 0));
  EXPECT_EQ(v.At(1, 3, 60).ch, 0xDF);  // ▀
  EXPECT_EQ(v.At(1, 3, 60).attr & 0x0F, 8);
}

TEST_F(ToolsPullDown, MissingMenuFileOnlyBeeps) {
  auto before = console.video().PageCells(0);
  std::string key = "/";
  PullDownMenu(ui, 2, key);
  EXPECT_EQ(key, "");
  ASSERT_EQ(console.Beeps().size(), 1u);
  EXPECT_EQ(console.Beeps()[0].frequency, 960);
  EXPECT_EQ(console.video().PageCells(0), before);
  EXPECT_EQ(console.video().VisualPage(), 0);
}

}  // namespace
}  // namespace tools
