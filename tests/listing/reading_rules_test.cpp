/*
 * Checks how a single listing line is judged and cut, without touching a file. A table of cases
 * gives ClassifyLine a line, its number, whether an entry has begun and whether the run is
 * incremental, and compares the kind that comes back. Two plain tests then cut a first line into
 * fields with SplitFirstLine and take the description columns from a continuation line with
 * ContinuationText. The lines are built by hand at the columns of the example layout, so a change
 * to that layout changes the expected values too.
 */
#include "listing/reading_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "listing/layout.h"

namespace listing {
namespace {

// A line of the example layout with the date column at 24.
std::string FirstLine(const std::string& name, const std::string& date, const std::string& desc) {
  std::string line = name;
  // The name fills columns 1-13, the size ends at 21, the date starts at 24 and the description at
  // 34. resize also cuts, so a name over 13 characters would lose its tail.
  line.resize(13, ' ');
  line += "  123456";
  line.resize(23, ' ');
  line += date;
  line.resize(33, ' ');
  return line + desc;
}

struct ClassifyCase {
  // Shown when a case fails and also the source of the test's name, so two texts must still differ
  // once blanks and punctuation are gone.
  const char* what;
  std::string line;
  std::int64_t line_number;
  bool entry_started;
  bool incremental;
  LineKind expected;
};

class ListingClassifyLine : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ListingClassifyLine, Kind) {
  const ClassifyCase& c = GetParam();
  EXPECT_EQ(ClassifyLine(ExampleLayout(), c.line, c.line_number, c.entry_started, c.incremental),
            c.expected)
      << c.what;
}

const std::string kCont = std::string(31, ' ') + "| more text";
// 31 + 2 + 7 = 40 characters with the marker at column 32. The marker makes it a stray
// continuation, where a long banner without one is a header.
const std::string kLong40 = std::string(31, '=') + "| " + std::string(7, '=');

INSTANTIATE_TEST_SUITE_P(
    ListingRules, ListingClassifyLine,
    ::testing::Values(
        ClassifyCase{"short line in the first 50", "Welcome!", 3, false, false, LineKind::kHeader},
        ClassifyCase{"empty line 50", "", 50, true, false, LineKind::kHeader},
        ClassifyCase{"short line after 50", "", 51, true, false, LineKind::kDropped},
        ClassifyCase{"short line, incremental", "x", 1, false, true, LineKind::kDropped},
        ClassifyCase{"dash date", FirstLine("A.ZIP", "03-15-95", "x"), 1, false, false,
                     LineKind::kFirstLine},
        ClassifyCase{"slash date", FirstLine("A.ZIP", "03/15/95", "x"), 9, true, false,
                     LineKind::kFirstLine},
        ClassifyCase{"OFF-LINE", FirstLine("A.ZIP", "OFF-LINE", "x"), 9, true, false,
                     LineKind::kFirstLine},
        ClassifyCase{"DELETED", FirstLine("A.ZIP", "DELETED ", "x"), 9, true, false,
                     LineKind::kFirstLine},
        ClassifyCase{"no blank before the date",
                     std::string(22, ' ') + "x03-15-95" + std::string(10, ' '), 2, true, false,
                     LineKind::kContinuation},
        ClassifyCase{"stray continuation before any entry", kCont, 2, false, false,
                     LineKind::kDropped},
        ClassifyCase{"40 characters with a marker at 32", kLong40, 1, false, false,
                     LineKind::kDropped},
        ClassifyCase{"long banner before any entry", std::string(60, '*'), 4, false, false,
                     LineKind::kHeader},
        ClassifyCase{"long banner after line 50", std::string(60, '*'), 60, false, false,
                     LineKind::kDropped},
        ClassifyCase{"continuation without marker", std::string(40, 'x'), 70, true, false,
                     LineKind::kContinuation},
        ClassifyCase{"continuation, incremental, no entry yet", kCont, 1, false, true,
                     LineKind::kDropped}),
    [](const ::testing::TestParamInfo<ClassifyCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        // gtest accepts only letters, digits and underscores in a parameter name: "dash date"
        // becomes "dashdate".
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) {
          name += *p;
        }
      }
      return name;
    });

TEST(ListingSplitFirstLine, CutsFieldsAndTrims) {
  CurrentEntry e;
  SplitFirstLine(ExampleLayout(), FirstLine("GAME.ZIP", "03-15-95", "A fine game   "), e);
  EXPECT_EQ(e.EntryText[1], "GAME.ZIP");
  // The size keeps its leading blanks; the name and the description lose their trailing ones.
  EXPECT_EQ(e.EntryText[2], "  123456");
  EXPECT_EQ(e.EntryText[3], "03-15-95");
  EXPECT_EQ(e.EntryText[4], "A fine game");
}

TEST(ListingContinuationText, TakesTheDescriptionFieldWhateverStandsBefore) {
  ListingLayout l = ExampleLayout();
  std::string line = std::string(33, '#') + "text";
  // The field is 45 columns wide: "text" is filled up with 41 blanks, and 50 characters are cut to
  // 45.
  EXPECT_EQ(ContinuationText(l, line), "text" + std::string(41, ' '));
  EXPECT_EQ(ContinuationText(l, std::string(33, ' ') + std::string(50, 'y')), std::string(45, 'y'));
}

}  // namespace
}  // namespace listing
