// VAL: one table of what it reads.
#include "dos/val.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dos {
namespace {

TEST(DosVal, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      // Plain numbers, signs, points.
      {"95", 95}, {"+7", 7}, {"-5x", -5}, {"-3.5", -3.5}, {".5", 0.5}, {"5.", 5},
      {"1.2.3", 1.2}, {"-", 0}, {"+", 0}, {".", 0}, {"", 0},
      // Blanks, tabs and line feeds are ignored anywhere.
      {" 1 2", 12}, {"1 2", 12}, {"  42abc", 42}, {"\t-\t1\n0", -10}, {" - 1 . 5", -1.5},
      // Trailing text ends the number; text first gives 0.
      {"12-31-95", 12}, {"OFF-LINE", 0}, {"abc", 0}, {"0A", 0}, {"12abc", 12},
      // Exponents: E or D, either case, an optional sign; a bare E is text.
      {"1.5e2", 150}, {"1E3", 1000}, {"2D2", 200}, {"2d1", 20}, {"2E2x", 200},
      {"5E-1", 0.5}, {"5D+1", 50}, {"1E", 1}, {"1E+", 1}, {"3 E 2", 300},
      // Not numbers for VAL, whatever strtod would make of them.
      {"inf", 0}, {"nan", 0}, {"0x10", 0},
      // &H hex and &O (or &) octal, read as 16-bit signed integers.
      {"&H10", 16}, {"&h1f", 31}, {"&HFF", 255}, {"&H7FFF", 32767}, {"&H8000", -32768},
      {"&HFFFF", -1}, {"&O17", 15}, {"&o7", 7}, {"&17", 15}, {"&H 1 0", 16}, {"&HZZ", 0},
      {"&", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(DosVal, OutOfRangeIsInfinite) {
  EXPECT_TRUE(std::isinf(Val("1E999")));
  EXPECT_LT(Val("-1D999"), 0);
}

}  // namespace
}  // namespace dos
