/*
 * Checks number and string formatting in the style of BASIC: PRINT USING templates, the STR$ form
 * of a number, and VAL. Template cases run from a parameter table, while mismatched values must
 * raise a run-time error with the right number. The number text has a fast path for whole numbers
 * and a general path, and a large set of values is sent through both to show that they agree.
 */
#include "screen/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

#include "dos/error.h"

namespace screen {
namespace {

struct NumberCase {
  const char* tmpl;
  double value;
  const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"' << c.tmpl << "\" with " << c.value;
}

class FormatNumber : public ::testing::TestWithParam<NumberCase> {};

// The template is repeated in the message because many cases share a value and differ by a single
// sign.
TEST_P(FormatNumber, PrintsTheClassicForm) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatUsing(c.tmpl, c.value), c.expected) << "template \"" << c.tmpl << "\"";
}

// Each # is one position, and the sign takes one too: -123 needs four in "###", so it prints in
// full behind a % as "%-123". Halves round away from zero, 2.5 to 3 and -2.5 to -3. Width is
// judged after rounding, so 99.999 in "##.##" becomes "%100.00". In "#.#" the zero of -0.5 is
// dropped to make room for the sign. An underscore prints the next character as it is, so "_###"
// is a literal # and a field of two.
INSTANTIATE_TEST_SUITE_P(
    Templates, FormatNumber,
    ::testing::Values(
        NumberCase{"###", 5, "  5"}, NumberCase{"###", 0, "  0"}, NumberCase{"###", -5, " -5"},
        NumberCase{"###", 1234, "%1234"}, NumberCase{"###", -123, "%-123"},
        NumberCase{"###", 2.5, "  3"}, NumberCase{"###", -2.5, " -3"},
        NumberCase{"###,###", 1234, "  1,234"}, NumberCase{"###,###", 999, "    999"},
        NumberCase{"###,###", 1234567, "%1,234,567"}, NumberCase{" ###,###", 12, "      12"},
        NumberCase{"###,###,###", 0, "          0"},
        NumberCase{"#,###,###,###k", 1234567, "    1,234,567k"},
        NumberCase{"#,###,###,###k", 1234567890123.0, "%1,234,567,890,123k"},
        NumberCase{"###,###,###k", 52, "         52k"}, NumberCase{"(###%)", 50, "( 50%)"},
        NumberCase{"(###%)", 100, "(100%)"}, NumberCase{"(###%)", 1000, "(%1000%)"},
        NumberCase{"(###%)", 49.5, "( 50%)"}, NumberCase{"[###%]", 42, "[ 42%]"},
        NumberCase{"###%", 7, "  7%"}, NumberCase{"   ###%", 100, "   100%"},
        NumberCase{"##) ", 3, " 3) "}, NumberCase{"##.) ", 3, " 3.) "},
        NumberCase{"##:", 12, "12:"}, NumberCase{"     #### ", 12, "       12 "},
        NumberCase{"    ##### ", 99999, "    99999 "}, NumberCase{"##.##", 3.14159, " 3.14"},
        NumberCase{"##.##", 0.5, " 0.50"}, NumberCase{".##", 0.5, ".50"},
        NumberCase{"#.#", 2, "2.0"}, NumberCase{"#.#", 12.34, "%12.3"},
        NumberCase{"#.#", -0.5, "-.5"}, NumberCase{"##.##", 99.999, "%100.00"},
        NumberCase{"#####.# ", 1234.56, " 1234.6 "}, NumberCase{"#####.# ", 0.04, "    0.0 "},
        NumberCase{"+###", 5, "  +5"}, NumberCase{"+###", -5, "  -5"},
        NumberCase{"###-", -5, "  5-"}, NumberCase{"###-", 5, "  5 "},
        NumberCase{"###+", 5, "  5+"}, NumberCase{"**###", 5, "****5"},
        NumberCase{"$$###", 5, "   $5"}, NumberCase{"_###", 5, "# 5"},
        NumberCase{"###", 1e20, "%100000000000000000000"}));

// A backslash field is as wide as its two backslashes and the blanks between them, so two blanks
// make four characters. "!" takes one character, a blank when the text is empty, while "&" takes
// the text at its own length.
TEST(FormatString, FieldsCutPadAndPass) {
  EXPECT_EQ(FormatUsing("\\  \\", "ABCDEFG"), "ABCD");
  EXPECT_EQ(FormatUsing("\\  \\", "AB"), "AB  ");
  EXPECT_EQ(FormatUsing("\\\\", "ABC"), "AB");
  EXPECT_EQ(FormatUsing("!", "hello"), "h");
  EXPECT_EQ(FormatUsing("!", ""), " ");
  EXPECT_EQ(FormatUsing("&", "hello"), "hello");
  EXPECT_EQ(FormatUsing("[&]", ""), "[]");
  EXPECT_EQ(FormatUsing("Tape \\  \\ end", "12"), "Tape 12   end");
  // A backslash that does not close a field is printed.
  EXPECT_EQ(FormatUsing("C:\\X &", "Y"), "C:\\X Y");
}

// When values remain at the end of the template, it starts again from the beginning, so "##"
// prints three values in six columns.
TEST(FormatUsing, SeveralValuesAndTemplateReuse) {
  EXPECT_EQ(FormatUsing("## ##", std::vector<UsingValue>{1.0, 2.0}), " 1  2");
  EXPECT_EQ(FormatUsing("##", std::vector<UsingValue>{1.0, 2.0, 3.0}), " 1 2 3");
  EXPECT_EQ(FormatUsing("& ###", std::vector<UsingValue>{std::string("A"), 7.0}), "A   7");
  // Without values the literals before the first field are printed.
  EXPECT_EQ(FormatUsing("ab## cd", std::vector<UsingValue>{}), "ab");
}

// 13 is "Type mismatch" and 5 "Illegal function call". A template without a field has to fail,
// since restarting it would never use up the value. FAIL leaves the test by returning, so the
// handlers see nothing but real errors.
TEST(FormatUsing, MismatchedValuesAreRunTimeErrors) {
  try {
    FormatUsing("###", "x");
    FAIL() << "no error";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), 13);
  }
  try {
    FormatUsing("&", 5.0);
    FAIL() << "no error";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), 13);
  }
  try {
    FormatUsing("no fields", 5.0);
    FAIL() << "no error";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

// A blank holds the place of the sign, and no zero is printed before the point. Sixteen
// significant digits are kept, which turns 0.1 + 0.2 into " .3". A whole number of seventeen
// digits, such as 1E16, changes to the D exponent form.
TEST(FormatNumberText, ClassicStrForm) {
  struct {
    double v;
    const char* s;
  } cases[] = {{0, " 0"},
               {5, " 5"},
               {-5, "-5"},
               {1200, " 1200"},
               {12.5, " 12.5"},
               {0.5, " .5"},
               {-0.25, "-.25"},
               {0.1 + 0.2, " .3"},
               {4294967296.0, " 4294967296"},
               {9999999999999998.0, " 9999999999999998"},
               {1e16, " 1D+16"},
               {1.5e20, " 1.5D+20"},
               {123456789012345678.0, " 1.234567890123457D+17"},
               {0.00001, " .00001"},
               {1e-20, " 1D-20"},
               {-3e-18, "-3D-18"}};
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.v), c.s) << c.v;
  EXPECT_EQ(NumberTextTrimmed(42), "42");
  EXPECT_EQ(NumberTextTrimmed(-42), "-42");
}

// The whole-number shortcut must print exactly what the general path does:
// every small count, the edges of each power of ten and two up to 1E16 and
// beyond, random whole numbers of every magnitude, and fractions (which
// must not take the shortcut).
TEST(FormatNumberText, WholeNumberShortcutMatchesTheGeneralPath) {
  std::vector<double> values;
  for (int i = -1000; i <= 10000; ++i) values.push_back(i);
  // Above 2^53 a double cannot hold each whole number, so some of the neighbours fall back onto p
  // itself. Such repeats do no harm.
  for (double p = 1; p <= 1e17; p *= 10) {
    for (double d : {-1.0, 0.0, 1.0}) values.insert(values.end(), {p + d, -(p + d)});
  }
  for (int e = 0; e <= 60; ++e) {
    const double p = std::ldexp(1.0, e);
    for (double d : {-1.0, 0.0, 1.0, 2.0}) values.insert(values.end(), {p + d, -(p + d)});
  }
  values.insert(values.end(),
                {9999999999999998.0, 9999999999999999.0, 1e16, 1e16 + 2, 9007199254740993.0, -0.0,
                 0.5, -0.5, 12.5, 1e15 + 0.5, 4503599627370495.5, 1e-300, 123456.000001});
  // The seed is fixed, so a failing value turns up again on the next run.
  std::mt19937_64 rng(11);
  for (int i = 0; i < 5000; ++i) {
    const int digits = 1 + i % 17;
    // The top 53 bits of the random number, scaled by 2^-53, give a fraction from 0 up to but not
    // including 1. Multiplied by a power of ten and floored, it becomes a whole number of at most
    // the chosen number of digits.
    const double whole =
        std::floor(std::ldexp(static_cast<double>(rng() >> 11), -53) * std::pow(10.0, digits));
    values.push_back(i % 2 ? whole : -whole);
    // The quarter forces the general path for smaller values; near seventeen digits it is lost in
    // rounding and the sum is whole again.
    values.push_back(whole + 0.25);
  }
  for (double v : values)
    ASSERT_EQ(NumberText(v), NumberTextGeneral(v)) << std::setprecision(17) << v;
}

// Blanks between digits are skipped and reading stops at the first foreign character, so " 1 2x"
// is 12.
TEST(FormatNumberValue, IsTheOneVal) {
  // The cases of VAL are in tests/dos/val_test.cpp.
  EXPECT_DOUBLE_EQ(NumberValue("&H10"), 16);
  EXPECT_DOUBLE_EQ(NumberValue(" 1 2x"), 12);
}

}  // namespace
}  // namespace screen
