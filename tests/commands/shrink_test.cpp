/*
 * Checks the shrinking of older versions in a listing, from the name comparison up to the
 * rewritten text. A table of name pairs pins what CompareVersionNames returns, and PickVersionLine
 * is tried on descriptions built in memory. The site tests then index a small listing, run
 * ShrinkAll or ShrinkEntry on the work index, and look at the result through the index or the
 * written listing. An entry is judged against the one that follows it, so the order in which names
 * are listed decides which entries lose their continuation lines.
 */
#include "commands/shrink.h"

#include <gtest/gtest.h>

#include "commands/commands_site.h"
#include "commands/param_names.h"
#include "commands/version_line.h"
#include "listing/reading_rules.h"

namespace commands {
namespace {

using commands_test::CommandsSite;
using commands_test::Cont;
using commands_test::Line;

// Result 0 means the names are not neighbouring versions, 1 covers a one-step difference or the
// same name, and 2 a carry such as 19 to 20.
struct VersionCase {
  const char* a;
  const char* b;
  int result;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VersionCase; without it a case prints as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << c.a << " " << c.b;
}

class CompareVersionTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionTable, Result) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(CompareVersionNames(c.a, c.b), c.result) << c.a << " / " << c.b;
}

// The index in each case name keeps it unique: GAME1.ZIP comes first in two pairs, giving
// GAME1_ZIP_2 and GAME1_ZIP_7.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareVersionTable,
    ::testing::Values(VersionCase{"GAME11.ZIP", "GAME12.ZIP", 1},  // sums differ by 1
                      VersionCase{"GAME19.ZIP", "GAME20.ZIP", 2},  // 19 -> 20
                      VersionCase{"GAME1.ZIP", "GAMES.ZIP", 0},    // sums differ by 34
                      VersionCase{"FILE-A.ZIP", "FILE-B.ZIP", 1},
                      VersionCase{"game11.zip   1234", "GAME12.ZIP", 1},  // case, 12 columns
                      VersionCase{"GAME12.ZIP", "GAME19.ZIP", 0},         // 9 is not above 9
                      VersionCase{"GAME.ZIP", "GAME.ZIP", 1},             // the same name
                      VersionCase{"GAME1.ZIP", "GAME11.ZIP", 0},          // lengths differ
                      VersionCase{"AB", "AC", 0},                         // too short
                      VersionCase{"XGAME1.ZIP", "YGAME1.ZIP", 0},         // first characters differ
                      VersionCase{"ABC123.ZIP", "ABD234.ZIP", 0},         // three positions
                      VersionCase{"G-19.ZIP", "G-20.ZIP", 2},
                      VersionCase{"X19-1.ZIP", "X20-1.ZIP", 0}),  // "-" empties the texts
    [](const auto& info) { return commands_test::CaseName(info.param.a, info.index); });

// Description text starts at element 4, so two lines fill elements 4 and 5 and set EntryLast to 5.
listing::CurrentEntry Desc(std::initializer_list<const char*> lines) {
  listing::CurrentEntry e;
  int i = 4;
  for (const char* l : lines) e.EntryText[static_cast<std::size_t>(i++)] = l;
  e.EntryLast = i - 1;
  return e;
}

TEST(PickVersionLine, Choices) {
  auto e = Desc({"Great game", "Version 2.1 for DOS"});
  PickVersionLine(e);
  EXPECT_EQ(e.EntryLast, 4);
  EXPECT_EQ(e.EntryText[4], "Version 2.1 for DOS");
  EXPECT_EQ(e.EntryText[5], "");

  // The bracketed disk number wins over "v3.0" because it comes earlier.
  e = Desc({"*", "[1/3] disk", "v3.0"});
  PickVersionLine(e);
  EXPECT_EQ(e.EntryText[4], "[1/3] disk");  // "[" followed by 1

  e = Desc({"--- ---", "12 34", "Nice tool here", "More words"});
  PickVersionLine(e);
  EXPECT_EQ(e.EntryText[4], "Nice tool here");  // no version: first line of five letters

  // With neither a version nor five letters anywhere, the first line is kept.
  e = Desc({"abc", "12"});
  PickVersionLine(e);
  EXPECT_EQ(e.EntryText[4], "abc");
  EXPECT_EQ(e.EntryLast, 4);
}

class ShrinkSite : public ::testing::Test {
 protected:
  CommandsSite site;
  // Each entry gets exactly one continuation line, so a count of 0 later means shrunk and 1 means
  // untouched.
  static std::vector<std::string> Listing(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    for (const auto& n : names) {
      lines.push_back(Line(n, 100, "03-15-95", "First of " + n));
      lines.push_back(Cont("second of " + n));
    }
    return lines;
  }
  // Continuation lines per entry in index order.
  std::vector<int> ContinuationCounts() {
    std::vector<int> out;
    for (std::int64_t n = 1; n <= site.wi.EntryCount; ++n) {
      // LoadDescription takes no entry number, so ReadEntry must make entry n the current one
      // first.
      listing::ReadEntry(site.fs, site.layout, site.wi, n);
      listing::LoadDescription(site.fs, site.layout, site.wi);
      out.push_back(site.wi.Current.EntryLast - 4);
    }
    return out;
  }
};

TEST_F(ShrinkSite, ShrinkAllOverTheEdgeCasePairs) {
  site.Index(Listing({"GAME11.ZIP", "GAME12.ZIP", "GAME19.ZIP", "GAME20.ZIP", "GAME1.ZIP",
                      "GAMES.ZIP", "FILE-A.ZIP", "FILE-B.ZIP", "ZED1.ZIP", "ZED2.ZIP"}));
  // The four hits are GAME11/GAME12, GAME19/GAME20, FILE-A/FILE-B and ZED1/ZED2; results 1 and 2
  // both shrink the earlier entry.
  EXPECT_EQ(ShrinkAll(site.fs, site.layout, site.wi, false), 4);
  EXPECT_EQ(ContinuationCounts(), (std::vector<int>{0, 1, 0, 1, 1, 1, 0, 1, 0, 1}));
  EXPECT_TRUE(site.wi.Changed);
  const std::string text = site.WriteAndRead();
  EXPECT_EQ(text.find("second of GAME11.ZIP"), std::string::npos);
  EXPECT_NE(text.find("second of GAME12.ZIP"), std::string::npos);
  EXPECT_NE(text.find("First of GAME11.ZIP"), std::string::npos);
  EXPECT_NE(text.find("second of ZED2.ZIP"), std::string::npos);  // the last entry stays
}

TEST_F(ShrinkSite, ShrinkEntryOneByOneAndTheLastEntry) {
  site.Index(Listing({"GAME11.ZIP", "GAME12.ZIP"}));
  // Entry 2 has no following entry to be compared with, so it is refused.
  EXPECT_FALSE(ShrinkEntry(site.fs, site.layout, site.wi, 2, false));  // last entry
  EXPECT_TRUE(ShrinkEntry(site.fs, site.layout, site.wi, 1, false));
  EXPECT_EQ(ContinuationCounts(), (std::vector<int>{0, 1}));
}

TEST_F(ShrinkSite, VersionStepKeepsTheVersionLine) {
  site.Index({Line("TOOL1.ZIP", 100, "03-15-95", "Great game"), Cont("Version 2.1 for DOS"),
              Cont("by someone"), Line("TOOL2.ZIP", 100, "03-16-95", "Newer"), Cont("more")});
  // With the last argument true, the version line replaces "Great game" on the file's own line,
  // and TOOL2 follows directly.
  EXPECT_EQ(ShrinkAll(site.fs, site.layout, site.wi, true), 1);
  const std::string text = site.WriteAndRead();
  EXPECT_NE(text.find(Line("TOOL1.ZIP", 100, "03-15-95", "Version 2.1 for DOS") + "\r\n" +
                      Line("TOOL2.ZIP", 100, "03-16-95", "Newer")),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Great game"), std::string::npos);
}

}  // namespace
}  // namespace commands
