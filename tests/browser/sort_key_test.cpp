// S in the browser: the sort through the commands layer, then a restart
// on entry 1.
#include "browser/sort_key.h"

#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "commands/test_sorter.h"

namespace browser_test {
namespace {

class BrowserSortKey : public ::testing::Test {
 protected:
  void SetUp() override {
    browser::RegisterSortCommand(site.commands);
    commands_test::RegisterTestSorter(site.shell, sorter);
    // The names start out of order (C, A, B) while the dates already ascend, so a sort by name
    // visibly changes the listing.
    site.Index({Line("C.ZIP", 1, "03-15-95", "three"), Line("A.ZIP", 1, "03-16-95", "one"),
                Line("B.ZIP", 1, "03-17-95", "two")});
  }
  BrowserSite site;
  commands_test::SorterCalls sorter;
};

TEST_F(BrowserSortKey, SortsByTheAreaOrderAndRestartsOnEntry1) {
  // {End} first puts the cursor on entry 3; otherwise the restart on entry 1 could not be told
  // from a cursor that never moved.
  site.Run("{End}sy{Enter}{Esc}");
  ASSERT_EQ(sorter.args.size(), 1u);
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  const std::string l = site.Listing();
  EXPECT_LT(l.find("A.ZIP"), l.find("B.ZIP"));
  EXPECT_LT(l.find("B.ZIP"), l.find("C.ZIP"));
}

TEST_F(BrowserSortKey, NoLeavesTheListingAsItWas) {
  const std::string before = site.Listing();
  site.Run("{End}sn{Esc}");
  EXPECT_TRUE(sorter.args.empty());
  // Answering n skips both the sorter and the restart, so the cursor keeps the place {End} gave
  // it.
  EXPECT_EQ(site.b.state.CursorEntry, 3);
  EXPECT_EQ(site.Listing(), before);
}

}  // namespace
}  // namespace browser_test
