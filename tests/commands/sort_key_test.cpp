// S in the browser: the sort through the commands layer, then a restart
// on entry 1.
#include "commands/sort_key.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "browser/browser_site.h"
#include "commands/sort_command.h"
#include "commands/test_sorter.h"

namespace browser_test {
namespace {

// The listing order C, A, B differs from name ascending, name descending and date descending, so a
// sort by one of these shows in the listing. A new test entry should keep that property.
class BrowserSortKey : public ::testing::Test {
 protected:
  void SetUp() override {
    commands::RegisterSortKey(site.commands);
    commands_test::RegisterTestSorter(site.shell, sorter);
    site.Index({Line("C.ZIP", 1, "03-15-95", "three"), Line("A.ZIP", 1, "03-16-95", "one"),
                Line("B.ZIP", 1, "03-17-95", "two")});
  }
  BrowserSite site;
  commands_test::SorterCalls sorter;
};

TEST_F(BrowserSortKey, SortsByTheAreaOrderAndRestartsOnEntry1) {
  // {End} first puts the cursor on the last of the three entries, so finding it on entry 1
  // afterwards proves the restart. {Enter} takes the offered default order.
  site.Run("{End}sy{Enter}{Esc}");
  ASSERT_EQ(sorter.args.size(), 1u);
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  const std::string l = site.Listing();
  EXPECT_LT(l.find("A.ZIP"), l.find("B.ZIP"));
  EXPECT_LT(l.find("B.ZIP"), l.find("C.ZIP"));
}

TEST_F(BrowserSortKey, NoLeavesTheListingAsItWas) {
  const std::string before = site.Listing();
  // With "n" at the question the sorter isn't called and the cursor stays on entry 3, so the
  // restart belongs to a completed sort only.
  site.Run("{End}sn{Esc}");
  EXPECT_TRUE(sorter.args.empty());
  EXPECT_EQ(site.b.state.CursorEntry, 3);
  EXPECT_EQ(site.Listing(), before);
}

class BrowserSortCancel : public BrowserSortKey,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(BrowserSortCancel, EscOrANonDigitInTheChoiceSortsNothing) {
  const std::string before = site.Listing();
  site.Run(GetParam());
  EXPECT_TRUE(sorter.args.empty());
  EXPECT_EQ(site.Listing(), before);
}

// 0 is a digit, yet it belongs with the keys that sort nothing.
INSTANTIATE_TEST_SUITE_P(Keys, BrowserSortCancel,
                         ::testing::Values("sy{Esc}{Esc}", "syx{Esc}", "sy0{Esc}"));

TEST_F(BrowserSortKey, ADigitChoosesTheOrder) {
  // The digit sorts at once, with no {Enter} after it.
  site.Run("sy3{Esc}");  // name descending
  ASSERT_EQ(sorter.args.size(), 1u);
  const std::string l = site.Listing();
  EXPECT_LT(l.find("C.ZIP"), l.find("B.ZIP"));
  EXPECT_LT(l.find("B.ZIP"), l.find("A.ZIP"));
}

TEST_F(BrowserSortKey, DigitsBeyondTheOrdersBeepAndTheChoiceStaysOpen) {
  site.Run(
      "sy79"
      "4{Esc}");  // 7 and 9 name no order; 4 then sorts
  EXPECT_EQ(site.BeepsAt(960), 2);
  ASSERT_EQ(sorter.args.size(), 1u);
  const std::string l = site.Listing();
  EXPECT_LT(l.find("B.ZIP"), l.find("A.ZIP"));  // date descending: 03-17 first
  EXPECT_LT(l.find("A.ZIP"), l.find("C.ZIP"));
}

struct ChoiceCase {
  int bbs_type;
  std::vector<std::tuple<int, int, std::string>> texts;  // row offset, column, text
};

class BrowserSortChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BrowserSortChoices, PlacedInThePromptWindow) {
  BrowserSite site;
  const int p = site.ui.state.PromptRowOffset;
  // The last argument is the default order, which must show up in the "<Enter> = 2 " text checked
  // below.
  commands::ShowSortChoices(site.ui, GetParam().bbs_type, 2);
  const int cf = site.ui.state.ColourFlag;
  EXPECT_EQ(site.console.TextAt(p + 11, 35, 8), "SORT BY:");
  // The attribute holds the foreground in its low four bits and the background above them: with a
  // colour flag of 1 it is 14 + 16 = 30.
  EXPECT_EQ(site.console.AttrAt(p + 11, 35), 14 + 16 * cf);
  EXPECT_EQ(site.console.TextAt(p + 15, 33, 12), "<Enter> = 2 ");
  for (const auto& [row, col, text] : GetParam().texts) {
    EXPECT_EQ(site.console.TextAt(p + row, col, static_cast<int>(text.size())), text);
    // The mask drops the background, so only the bright white foreground (15) is held here: 0x1F
    // and 0x0F both pass.
    EXPECT_EQ(site.console.AttrAt(p + row, col) & 0x0F, 15);
  }
}

// Type 1 spreads five orders over three rows, while type 3 offers two on a single row.
INSTANTIATE_TEST_SUITE_P(
    BbsTypes, BrowserSortChoices,
    ::testing::Values(ChoiceCase{1,
                                 {{12, 23, "1=Name Ascending 3=Name Descending"},
                                  {13, 23, "2=Date Ascending 4=Date Descending"},
                                  {14, 30, "5=File Description"}}},
                      ChoiceCase{3, {{13, 28, "1=By Filename, 2=By Date"}}}));

}  // namespace
}  // namespace browser_test
