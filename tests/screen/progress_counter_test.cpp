#include "screen/progress_counter.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/format.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using testing::ScreenRig;

// A million counts on a clock that moves 1 ms every 1,000 entries (a fast
// indexing run) are drawn about 25 times a second of that clock, the first
// at once, and Done draws the final figure whatever the timing.
TEST(ProgressCounter, DrawsAFewDozenTimesASecondAndAlwaysTheLastCount) {
  ScreenRig rig;
  std::vector<std::int64_t> drawn;
  ProgressCounter counter(rig.ui, [&](std::int64_t n) { drawn.push_back(n); });
  for (std::int64_t n = 1; n <= 1'000'000; ++n) {
    counter.Count(n);
    if (n % 1000 == 0) rig.clock.Advance(1);
  }
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), 1);
  // 1,000 ms of clock: 25 draws a second, give or take the look interval.
  EXPECT_GE(drawn.size(), 20u);
  EXPECT_LE(drawn.size(), 27u);
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_GE(drawn[i] - drawn[i - 1], 39'000) << "draw " << i;
  }
  counter.Done(1'000'000);
  EXPECT_EQ(drawn.back(), 1'000'000);
}

TEST(ProgressCounter, AStoppedClockDrawsOnlyTheFirstCount) {
  ScreenRig rig;
  std::vector<std::int64_t> drawn;
  ProgressCounter counter(rig.ui, [&](std::int64_t n) { drawn.push_back(n); });
  for (std::int64_t n = 1; n <= 100'000; ++n) counter.Count(n);
  EXPECT_EQ(drawn, std::vector<std::int64_t>{1});
  // The count is on the screen the sysop sees.
  ProgressCounter shown(rig.ui, [&](std::int64_t n) {
    rig.ui.video().Locate(5, 14);
    rig.ui.video().PrintNoNewline(NumberText(static_cast<double>(n)));
  });
  shown.Count(7);
  EXPECT_EQ(rig.TextAt(5, 14, 3), " 7 ");
}

}  // namespace
}  // namespace screen
