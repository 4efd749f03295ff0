// The area screen's sort keys driving the real area loop of the commands.
#include <gtest/gtest.h>

#include "areas/area_screen.h"
#include "areas/areas_site.h"
#include "commands/area_loop.h"
#include "commands/test_sorter.h"
#include "listing/layout.h"
#include "listing/work_index.h"

namespace areas {
namespace {

using areas_test::AreasSite;

// Each resize pads to a fixed column, so a short name leaves the later fields in place: name in
// 1-12, size ending in 21, date in 24-31, description from 34. The first resize would also cut a
// name longer than 12 characters.
std::string Line(const std::string& name, const std::string& desc) {
  std::string l = name;
  l.resize(12, ' ');
  l += "        1";  // size ends in column 21
  l.resize(23, ' ');
  l += "01-01-95";
  l.resize(33, ' ');
  return l + desc;
}

class AreaSortLoop : public ::testing::Test, public AreasSite {
 protected:
  AreaSortLoop() {
    commands_test::RegisterTestSorter(shell, sorter);
    layout = listing::ExampleLayout();
    layout.WorkDir = "C:\\ZLTWORK\\";
    layout.MaxDescLines = 5;
    listing::CopyDescriptionFields(layout);
    // B.ZIP is written ahead of A.ZIP, so each listing starts out unsorted and a sort shows in its
    // first line.
    for (int i = 1; i <= 3; ++i) {
      site.Put(Listing(i), Line("B.ZIP", "b") + "\r\n" + Line("A.ZIP", "a") + "\r\n");
    }
    // A new AreaLoopState is built per call, so flags and shrink mode of one run cannot carry over
    // into the next.
    hooks.AreaLoop = [this](AreaTable& t, ConfState& c, const std::string& flags, bool shrink) {
      commands::AreaLoopState loop;
      loop.AreaFlags = flags;
      loop.ShrinkMode = shrink;
      commands::AreaLoopEnv env{app, layout, t, c, wi, loop, {}, nullptr};
      commands::AreaLoop(env);
    };
    // The listings above lie under C0, where the area records of conference 0 point.
    Current(0);
  }
  static std::string Listing(int i) { return "pcb/C0/DIR" + std::to_string(i) + ".TXT"; }
  // With position 0, rfind matches at the start alone, which makes this a prefix test.
  bool Sorted(int i) { return site.Get(Listing(i)).rfind("A.ZIP", 0) == 0; }

  commands_test::SorterCalls sorter;
  listing::ListingLayout layout;
  listing::WorkIndex wi;
};

TEST_F(AreaSortLoop, AllAtTheFirstQuestionSortsEveryArea) {
  console.Type("S");
  console.Type("a");  // "SORT AREA # 1(y/N/a/q)?"
  console.Type("{Esc}");
  EXPECT_EQ(AreaScreen(sel).action, AreaAction::kBack);
  EXPECT_TRUE(Sorted(1));
  EXPECT_TRUE(Sorted(2));
  EXPECT_TRUE(Sorted(3));
  EXPECT_EQ(sorter.args.size(), 3u);
  EXPECT_EQ(console.PendingKeys(), 0u);  // no further questions
  EXPECT_EQ(conf.CurrentArea, 1);
  // The area screen is drawn again afterwards.
  EXPECT_EQ(At(12, 24, 13), "  [01] AREA 1");
}

TEST_F(AreaSortLoop, EachAreaIsAskedFor) {
  console.Type("S");
  // One key per question: n skips area 1, y sorts area 2, q ends the loop before area 3.
  console.Type("nyq");
  console.Type("{Esc}");
  AreaScreen(sel);
  EXPECT_FALSE(Sorted(1));
  EXPECT_TRUE(Sorted(2));
  EXPECT_FALSE(Sorted(3));
}

TEST_F(AreaSortLoop, CtrlSShrinksTheHighlightedAreaOnly) {
  // Down moves the highlight from area 1 to area 2, so the loop must start from the highlight and
  // stop after one area.
  console.Type("{Down}{Ctrl+S}");
  console.Type("y");  // "SHRINK DIR's Descs (y/N)?"
  console.Type("{Esc}");
  AreaScreen(sel);
  EXPECT_FALSE(Sorted(1));
  EXPECT_TRUE(Sorted(2));
  EXPECT_FALSE(Sorted(3));
}

}  // namespace
}  // namespace areas
