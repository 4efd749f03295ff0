/*
 * Scripted keystrokes drive the area loop and the single-area sort command against a test site,
 * and the results are read back from listing files, sorter arguments, reports and screen text. The
 * first fixture builds three areas, and its Run queues the keys before entering the loop, which
 * then consumes them as answers. Table, loop state and reports belong to the fixture, so a second
 * Run in the same test continues from what the first left. The second fixture indexes two entries
 * and also checks the returned result and the flag string.
 */
#include "commands/area_loop.h"

#include <gtest/gtest.h>

#include "commands/commands_site.h"
#include "commands/sort_command.h"
#include "common/screen_rows.h"

namespace commands {
namespace {

using commands_test::CommandsSite;
using commands_test::Cont;
using commands_test::Line;

// Three areas whose listings are out of name order.
class AreaLoopSite : public ::testing::Test {
 protected:
  void SetUp() override {
    site.UseTestSorter();
    table.AreaCount = 3;
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "DIR" + std::to_string(i) + ".TXT";
      // B.ZIP stands before A.ZIP, so a listing that starts with A.ZIP proves an ascending sort.
      // The continuation line belongs to A.ZIP and must not count as an entry, hence two entries
      // in the reports.
      site.dir.Write(name, Line("B.ZIP", 1, "01-01-95", "b") + "\r\n" +
                               Line("A.ZIP", 1, "01-01-95", "a") + "\r\n" + Cont("more a") +
                               "\r\n");
      // Tests address area 1 as index 1, so these pushes rely on the table already holding an
      // element at index 0.
      table.AreaDirFile.push_back("C:\\" + name);
      table.AreaPath.push_back("C:\\");
      table.AreaName.push_back("Area " + std::to_string(i));
      table.AreaSort.push_back(1);
    }
    conf.CurrentArea = 2;
  }
  bool Sorted(int i) {
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // test.
    return site.dir.Read("DIR" + std::to_string(i) + ".TXT").rfind("A.ZIP", 0) == 0;
  }
  // Position i - 1 of the flags stands for area i: "YNY" selects areas 1 and 3.
  void Run(const std::string& flags, const std::string& keys) {
    loop.AreaFlags = flags;
    site.console.Type(keys);
    AreaLoopEnv env{site.app, site.layout, table, conf, site.wi, loop, {}, nullptr};
    env.on_area = [this](const AreaReport& r) { reports.push_back(r); };
    AreaLoop(env);
  }
  CommandsSite site;
  areas::AreaTable table;
  areas::ConfState conf;
  AreaLoopState loop;
  std::vector<AreaReport> reports;
};

TEST_F(AreaLoopSite, AllAtTheFirstQuestionSortsEveryFlaggedArea) {
  Run("YNY", "a");
  EXPECT_TRUE(Sorted(1));
  EXPECT_FALSE(Sorted(2));
  EXPECT_TRUE(Sorted(3));
  EXPECT_EQ(site.sorter.args.size(), 2u);  // one question only: area 3 ran unasked
  EXPECT_EQ(site.console.PendingKeys(), 0u);
  EXPECT_EQ(conf.CurrentArea, 2);  // restored
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].area, 3);
  EXPECT_EQ(reports[1].entries, 2);
  // Work files are gone after each written area.
  EXPECT_FALSE(site.fs.Exists("C:\\ZLTWORK\\FILES.ZLT"));
}

TEST_F(AreaLoopSite, YesNoAndQuit) {
  Run("YYY", "yxq");
  EXPECT_TRUE(Sorted(1));
  EXPECT_FALSE(Sorted(2));
  EXPECT_FALSE(Sorted(3));
}

TEST_F(AreaLoopSite, QuestionShowsAreaAndName) {
  Run("NYN", "{Esc}");
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(12, 28, 23), "SORT AREA # 2(y/N/a/q)?");
  EXPECT_EQ(site.console.TextAt(13, 37, 6), "Area 2");
  EXPECT_EQ(site.console.TextAt(15, 31, 19), "<A> = Sort ALL dirs");
  EXPECT_FALSE(Sorted(2));
}

TEST_F(AreaLoopSite, ShrinkModeAsksTheShrinkQuestionAndSortsByName) {
  // GAME2 has the earlier date, so date order and name order differ and the expected text can only
  // come from sorting by name. GAME1 also loses its continuation line.
  site.dir.Write("DIR1.TXT", Line("GAME2.ZIP", 1, "01-01-95", "new") + "\r\n" +
                                 Line("GAME1.ZIP", 1, "02-01-95", "old") + "\r\n" +
                                 Cont("old more") + "\r\n");
  table.AreaSort[1] = 2;  // by date, but the shrink sorts by name
  loop.ShrinkMode = true;
  Run("YNN", "y");
  EXPECT_EQ(site.dir.Read("DIR1.TXT"), Line("GAME1.ZIP", 1, "02-01-95", "old") + "\r\n" +
                                           Line("GAME2.ZIP", 1, "01-01-95", "new") + "\r\n");
  // Shrink mode lasts for one run; the loop clears it.
  EXPECT_FALSE(loop.ShrinkMode);
}

TEST_F(AreaLoopSite, BatchModeAnnouncesWithoutAsking) {
  site.app.start.BatchMode = true;
  Run("YNN", "");
  EXPECT_TRUE(Sorted(1));
  // An area without a listing is skipped, so its announcement stays visible.
  table.AreaDirFile[3].clear();
  Run("NNY", "");
  // Reports accumulate over both runs: the first comes from area 1, the second from the skipped
  // area 3.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[1].skipped);
  site.console.Present();
  test_common::ExpectRow(site.console, 13,
                         "                   │      CONFERENCE #: 0 - Area #: 3     │");
}

TEST_F(AreaLoopSite, AreaSortTypeChoosesTheOrder) {
  site.app.settings.BbsType = 1;
  table.AreaSort[1] = 3;  // name descending
  site.app.start.BatchMode = true;
  Run("YNN", "");
  // A descending sort leaves B.ZIP first, as it was, so the sorter argument and the reported order
  // are what show that a sort ran.
  EXPECT_EQ(site.sorter.args[0][3], "1-12:d");
  EXPECT_FALSE(Sorted(1));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].order, 3);
}

class SortCommandKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    site.UseTestSorter();
    site.Index({Line("B.ZIP", 1, "02-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a")});
  }
  SortCommandResult Run(const std::string& keys, int default_order = 2) {
    site.console.Type(keys);
    SortEnv env{site.app, site.layout, site.wi, 2, nullptr};
    return RunSortCommand(env, default_order, &flags);
  }
  CommandsSite site;
  std::string flags = "YYY";
};

TEST_F(SortCommandKeys, EnterKeepsTheDefaultOrder) {
  EXPECT_EQ(Run("y{Enter}"), SortCommandResult::kSorted);
  EXPECT_EQ(site.sorter.args[0][2], "22");  // order 2
  // Sorting area 2 clears its flag, the second character, and leaves the others.
  EXPECT_EQ(flags, "YNY");
  EXPECT_EQ(site.Names(), (std::vector<std::string>{"A.ZIP", "B.ZIP"}));
}

TEST_F(SortCommandKeys, DigitChoosesAndSixToNineAreRefused) {
  // The 7 is refused with a beep and the prompt stays open, so the 3 still selects descending name
  // order.
  EXPECT_EQ(Run("y73"), SortCommandResult::kSorted);
  EXPECT_EQ(site.sorter.args[0][3], "1-12:d");
  EXPECT_FALSE(site.console.Beeps().empty());
}

TEST_F(SortCommandKeys, ChoicesAreShown) {
  EXPECT_EQ(Run("y{Esc}", 4), SortCommandResult::kCancelled);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(11, 35, 8), "SORT BY:");
  EXPECT_EQ(site.console.TextAt(15, 33, 12), "<Enter> = 4 ");
  EXPECT_EQ(site.console.TextAt(12, 23, 34), "1=Name Ascending 3=Name Descending");
  EXPECT_EQ(site.console.TextAt(14, 30, 18), "5=File Description");
}

TEST_F(SortCommandKeys, CancelPathsSortNothing) {
  // Unlike 6 to 9, a 0 at the order prompt cancels. The runs share one console, so a key left
  // unread would reach the next case.
  for (const char* keys : {"n", "{Esc}", "y{Esc}", "yx", "y0"}) {
    EXPECT_EQ(Run(keys), SortCommandResult::kCancelled) << keys;
  }
  EXPECT_TRUE(site.sorter.args.empty());
  EXPECT_EQ(flags, "YYY");
}

}  // namespace
}  // namespace commands
