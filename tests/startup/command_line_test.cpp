/*
 * Checks how the words after the program name become a run mode, a report code, a choice of
 * conferences and a choice of areas. MakeCommandLine normalises the text first, and the other
 * functions work on its upper-case result. BuildConfSelection yields the conference picks and the
 * area lists kept beside them, which BatchAreaFlags then turns into one letter per area. The table
 * covers the conference level; the single tests cover areas, uploads, switches and the normalising
 * itself.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <ostream>

namespace startup {
namespace {

// One command line with its expected outcome. In selection, Y is a whole conference, P one picked
// with an area list in parentheses, and N one left out. start is empty when nothing is selected,
// and report is empty outside report mode.
struct SelectionCase {
  const char* tail;
  RunMode mode;
  const char* report;     // report mode
  const char* selection;  // conferences 0..5
  const char* start;      // first selected conference
};
// GoogleTest finds this by argument-dependent lookup and prints the command line for a case
// instead of the bytes of the struct.
inline void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << '"' << c.tail << '"';
}

class StartupConfSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(StartupConfSelectionTest, SelectsTheListedConferences) {
  const SelectionCase& c = GetParam();
  std::string cl = MakeCommandLine(c.tail);
  EXPECT_EQ(RunModeOf(cl), c.mode) << c.tail;
  EXPECT_EQ(ReportModeOf(cl), c.report) << c.tail;
  // The 5 is the highest conference number, not a count, so the result has six letters for 0 to 5.
  ConfSelectionResult r = BuildConfSelection(cl, 5);
  EXPECT_EQ(ConfPickLetters(r.ConfSelection), c.selection) << c.tail;
  EXPECT_EQ(r.StartConf, c.start) << c.tail;
}

// Commas inside parentheses belong to the area list, so 0,2-3,5(1,4-6) gives YNYYNP. A range is
// cut at the highest conference: 4-99 selects 4 and 5. A number out of range selects nothing and
// does not fall back to all, as SORT 9 shows, and its area list is skipped with it: 7(1,2),1
// leaves just conference 1. A blank ends an unclosed list, so in 2(3 4 the 3 is an area and the 4
// a conference. A report word wins over SORT or SHRINK.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupConfSelectionTest,
    ::testing::Values(SelectionCase{"", RunMode::kInteractive, "", "YYYYYY", "0"},
                      SelectionCase{"SORT", RunMode::kBatch, "", "YYYYYY", "0"},
                      SelectionCase{"sort", RunMode::kBatch, "", "YYYYYY", "0"},
                      SelectionCase{"SORT 3", RunMode::kBatch, "", "NNNYNN", "3"},
                      SelectionCase{"SORT 0,2-3,5(1,4-6)", RunMode::kBatch, "", "YNYYNP", "0"},
                      SelectionCase{"SORT 3 SHRINK", RunMode::kBatch, "", "NNNYNN", "3"},
                      SelectionCase{"SORT UPLOAD", RunMode::kBatch, "", "YYYYYY", "0"},
                      SelectionCase{"SHRINK REMOTE NODEL", RunMode::kBatch, "", "YYYYYY", "0"},
                      SelectionCase{"SORT UPLOAD 2", RunMode::kBatch, "", "NNYNNN", "2"},
                      SelectionCase{"SHRINK X,4", RunMode::kBatch, "", "NNNNYN", "4"},
                      SelectionCase{"SORT 0", RunMode::kBatch, "", "YNNNNN", "0"},
                      SelectionCase{"SORT 9", RunMode::kBatch, "", "NNNNNN", ""},
                      SelectionCase{"SORT 4-99", RunMode::kBatch, "", "NNNNYY", "4"},
                      SelectionCase{"SORT 7(1,2),1", RunMode::kBatch, "", "NYNNNN", "1"},
                      SelectionCase{"SORT 2(3 4", RunMode::kBatch, "", "NNPNYN", "2"},
                      SelectionCase{"SORT -NS 1", RunMode::kBatch, "", "NYNNNN", "1"},
                      SelectionCase{"STATS LIST", RunMode::kReport, "F", "YYYYYY", "0"},
                      SelectionCase{"LIST TIMESDL", RunMode::kReport, "T", "YYYYYY", "0"},
                      SelectionCase{"LIST", RunMode::kReport, "LIST", "YYYYYY", "0"},
                      SelectionCase{"SORT STATS 1", RunMode::kReport, "F", "NYNNNN", "1"},
                      SelectionCase{"SHRINK TIMESDL", RunMode::kReport, "T", "YYYYYY", "0"},
                      SelectionCase{"MONO", RunMode::kInteractive, "", "YYYYYY", "0"}));

TEST(StartupConfSelectionTest, ParenthesisedAreasOfAPartlySelectedConference) {
  std::string cl = MakeCommandLine("SORT 0,2-3,5(1,4-6)");
  ConfSelectionResult r = BuildConfSelection(cl, 5);
  EXPECT_EQ(r.AreaLists[5], "1,4-6");
  // The first letter stands for area 1, so 1,4-6 over eight areas sets letters 1, 4, 5 and 6.
  EXPECT_EQ(AreaFlagsFromList(r.AreaLists[5], 8), "YNNYYYNN");
  EXPECT_EQ(BatchAreaFlags(cl, r, 5, 8, 0), "YNNYYYNN");
  EXPECT_EQ(BatchAreaFlags(cl, r, 2, 3, 0), "YYY");
  // Area numbers beyond the conference's areas and area 0 are not honoured.
  EXPECT_EQ(AreaFlagsFromList("0,2,9,3-12", 4), "NYYY");
}

TEST(StartupConfSelectionTest, UploadMarksOnlyTheUploadArea) {
  std::string cl = MakeCommandLine("SORT UPLOAD 1");
  ConfSelectionResult r = BuildConfSelection(cl, 3);
  EXPECT_EQ(ConfPickLetters(r.ConfSelection), "NYNN");
  // The arguments after the selection are conference 1, its five areas and upload area 5, so just
  // the fifth letter is Y.
  EXPECT_EQ(BatchAreaFlags(cl, r, 1, 5, 5), "NNNNY");
  // Without an upload area nothing of the conference is processed.
  EXPECT_EQ(BatchAreaFlags(cl, r, 1, 5, 0), "NNNNN");
}

TEST(StartupConfSelectionTest, BbsWithoutConferencesHasOneEntry) {
  // A highest number of 0 still leaves conference 0. Plain SORT takes it, while SORT 1 names a
  // conference that does not exist and selects nothing.
  EXPECT_EQ(ConfPickLetters(BuildConfSelection("SORT", 0).ConfSelection), "Y");
  EXPECT_EQ(ConfPickLetters(BuildConfSelection("SORT 1", 0).ConfSelection), "N");
}

TEST(StartupCommandLineTest, UpperCasesOnlyLettersAndDropsLeadingBlanks) {
  EXPECT_EQ(MakeCommandLine("   sort 3 mono"), "SORT 3 MONO");
  // The byte 0x82 lies outside a to z and has to pass through unchanged. The blank after it also
  // ends the hex escape in the literal.
  EXPECT_EQ(MakeCommandLine("caf\x82 x"), "CAF\x82 X");
  EXPECT_EQ(MakeCommandLine(""), "");
  // The program name in argv[0] is left out, and the case is kept, since raising it is the work of
  // MakeCommandLine.
  const char* argv[] = {"zolt", "sort", "0,1", "-nd"};
  EXPECT_EQ(JoinArguments(4, argv), "sort 0,1 -nd");
}

TEST(StartupCommandLineTest, SwitchFlags) {
  struct {
    const char* cl;
    bool no_shell, no_delete, no_config;
  } cases[] = {{"", false, false, false},
               {"NOSHELL", true, false, false},
               {"-NS", true, false, false},
               {"NODEL", false, true, false},
               {"-ND -NC", false, true, true},
               {"NOCFG NOSHELL", true, false, true},
               {"SORT 1 -NS NODEL", true, true, false}};
  for (const auto& c : cases) {
    const Switches s = MakeSwitchFlags(c.cl);
    EXPECT_EQ(s.NoShell, c.no_shell) << c.cl;
    EXPECT_EQ(s.NoDelete, c.no_delete) << c.cl;
    EXPECT_EQ(s.NoConfigChange, c.no_config) << c.cl;
  }
}

}  // namespace
}  // namespace startup
