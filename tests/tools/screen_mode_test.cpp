/*
 * Drives the screen mode menu by typed keys and checks three things: the rows it returns, the item
 * it marks at the start, and the mode that startup::ChooseScreenMode sets from its answer. The
 * menu answers with a row count of 25, 43 or 50, or with 0 after Esc.
 */
#include <gtest/gtest.h>

#include "startup/geometry.h"
#include "tools/screen_mode_menu.h"
#include "tools_fixture.h"

namespace tools {
namespace {

using testing::Attr;

struct ModeCase {
  int current;
  const char* keys;
  int result;
};

// googletest finds this by its name and uses it to show the case in readable form when a test
// fails.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.current << " " << c.keys;
}

class ToolsScreenModeKeys : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ToolsScreenModeKeys, ReturnsTheChosenRows) {
  testing::ScreenRig f;
  f.console.Type(GetParam().keys);
  EXPECT_EQ(ChooseScreenModeMenu(f.ui, GetParam().current), GetParam().result);
  // No key may be left over: in "5{Enter}" the digit only moves the mark, and it is Enter that
  // closes the menu.
  EXPECT_EQ(f.console.PendingKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ToolsKeys, ToolsScreenModeKeys,
    ::testing::Values(ModeCase{25, "{Enter}", 25}, ModeCase{43, "{Enter}", 43},
                      ModeCase{25, "{Down}{Enter}", 43},
                      ModeCase{25, "{Down}{Down}{Down}{Enter}", 50},  // no wrap
                      ModeCase{50, "{Up}{Up}{Up}{Enter}", 25}, ModeCase{25, "5{Enter}", 50},
                      ModeCase{50, "2{Enter}", 25}, ModeCase{25, "4{Enter}", 43},
                      ModeCase{43, "x3{Left}{Enter}", 43},  // other keys are ignored
                      ModeCase{30, "{Enter}", 25},          // no item of 30 rows: item 1
                      ModeCase{43, "{Down}{Esc}", 0}));

struct StartCase {
  int rows;
  int current_item;  // 0-based
};

class ToolsScreenModeStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ToolsScreenModeStart, MarksTheItemOfTheCurrentRows) {
  // The rig is built with the rows of the case, so the offset read next belongs to that screen
  // height.
  testing::ScreenRig f(GetParam().rows);
  const int p = f.state.PromptRowOffset;
  f.console.Type("{Esc}");
  ChooseScreenModeMenu(f.ui, GetParam().rows);
  EXPECT_EQ(f.TextAt(p + 10, 32, 15), "« SCREEN MODE »");
  EXPECT_EQ(f.AttrAt(p + 10, 32), Attr(15, 0));
  const char* items[] = {"25 line mode (CGA)", "43 line mode (EGA)", "50 line mode (VGA)"};
  for (int i = 0; i < 3; ++i) {
    const bool on = i == GetParam().current_item;
    EXPECT_EQ(f.TextAt(p + 12 + i, 30, 18), items[i]);
    EXPECT_EQ(f.TextAt(p + 12 + i, 29, 1), on ? "►" : " ") << i;
    EXPECT_EQ(f.AttrAt(p + 12 + i, 30), on ? Attr(14, 0) : Attr(14, 1)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(ToolsRows, ToolsScreenModeStart,
                         ::testing::Values(StartCase{25, 0}, StartCase{43, 1}, StartCase{50, 2}));

class ToolsScreenModeApply : public testing::ToolsTest {};

TEST_F(ToolsScreenModeApply, ChosenModeIsSetAndARefusedOneFallsBackTo25) {
  // ScreenRows is read at each call, so the second menu opens on the 43 rows set by the first.
  auto menu = [this] { return ChooseScreenModeMenu(ui, state.ScreenRows); };
  console.Type("4{Enter}");
  startup::ChooseScreenMode(ui, menu);
  EXPECT_EQ(state.ScreenRows, 43);
  // With 43 rows there are 18 more than 25, and half of them, 9, is the offset.
  EXPECT_EQ(state.PromptRowOffset, 9);
  EXPECT_EQ(console.video().Rows(), 43);

  console.RefuseRows({50});
  console.Type("5{Enter}");
  startup::ChooseScreenMode(ui, menu);
  // A refused 50 ends at 25 rows, not at the 43 that were set before.
  EXPECT_EQ(state.ScreenRows, 25);
  EXPECT_EQ(console.video().Rows(), 25);

  console.Type("{Esc}");
  startup::ChooseScreenMode(ui, menu);
  EXPECT_EQ(state.ScreenRows, 25);
}

}  // namespace
}  // namespace tools
