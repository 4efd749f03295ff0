/*
 * Checks that sleeping moves a virtual clock's date, time and timer together over midnight.
 */
#include "dos/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualClock, SleepAdvancesAtOnce) {
  dos::VirtualClock clock;
  clock.SetLocal({1995, 3, 15, 23, 59, 58, 0});
  EXPECT_EQ(clock.DateText(), "03-15-1995");
  EXPECT_EQ(clock.TimeText(), "23:59:58");
  EXPECT_DOUBLE_EQ(clock.Timer(), 86398.0);
  clock.Sleep(2500);
  EXPECT_EQ(clock.DateText(), "03-16-1995");
  EXPECT_EQ(clock.TimeText(), "00:00:00");
  // 2.5 s from 23:59:58 ends half a second into the new day.
  EXPECT_NEAR(clock.Timer(), 0.5, 1e-9);
}

}  // namespace
