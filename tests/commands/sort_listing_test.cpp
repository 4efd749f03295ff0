/*
 * Runs whole sorts of a small work listing and checks each stage. The index is turned into key
 * lines in SORT.TXT, the registered VIVOZIDO command writes them in order to SORTED.TXT, and the
 * record numbers read back from there decide the new place of each entry. Most tests use the test
 * sorter, which keeps the arguments and key file of each call for inspection. The failure tests
 * compare the work index file before and after, since a sort that fails must leave it unchanged.
 */
#include "commands/sort_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "commands/commands_site.h"
#include "dos/error.h"
#include "startup/main_sequence.h"

namespace commands {
namespace {

using commands_test::CommandsSite;
using commands_test::Cont;
using commands_test::Line;

class SortSite : public ::testing::Test {
 protected:
  // The failure tests build their own site instead of using this fixture, because they need the
  // sorter absent, replaced or tampered with.
  void SetUp() override { site.UseTestSorter(); }
  CommandsSite site;
};

TEST_F(SortSite, ByNameKeepsDescriptionsWithTheirEntries) {
  site.Index({"Header line of the area", Line("zeta.zip", 300, "03-15-95", "Zeta first"),
              Cont("zeta second"), Line("ALPHA.ZIP", 100, "01-02-94", "Alpha first"),
              Line("Beta.zip", 200, "12-31-95", "Beta first"), Cont("beta second"),
              Cont("beta third")});
  site.Sort(1);
  // The names keep their own case; upper-casing happens only in the keys.
  EXPECT_EQ(site.Names(), (std::vector<std::string>{"ALPHA.ZIP", "Beta.zip", "zeta.zip"}));
  // The key file: upper-cased names in 12 columns, then the record number.
  ASSERT_EQ(site.sorter.inputs.size(), 1u);
  // Record numbers count entries, not lines: the header and the continuation lines get none, so
  // ALPHA.ZIP is 02 although it is the fourth line of the listing.
  EXPECT_EQ(site.sorter.inputs[0], "ZETA.ZIP    01\r\nALPHA.ZIP   02\r\nBETA.ZIP    03\r\n");
  // The argument text arrives split into words: the two files, the width, any column ranges, then
  // -q. The other tests index into this layout.
  EXPECT_EQ(site.sorter.args[0], (std::vector<std::string>{"SORT.TXT", "SORTED.TXT", "15", "-q"}));
  // The sorter's files are gone afterwards.
  EXPECT_FALSE(site.fs.Exists("SORT.TXT"));
  EXPECT_FALSE(site.fs.Exists("SORTED.TXT"));
  // The header belongs to no entry and stays on top, while both continuation lines of Beta.zip
  // move with it in their old sequence.
  EXPECT_EQ(site.WriteAndRead(), "Header line of the area\r\n" +
                                     Line("ALPHA.ZIP", 100, "01-02-94", "Alpha first") + "\r\n" +
                                     Line("Beta.zip", 200, "12-31-95", "Beta first") + "\r\n" +
                                     Cont("beta second") + "\r\n" + Cont("beta third") + "\r\n" +
                                     Line("zeta.zip", 300, "03-15-95", "Zeta first") + "\r\n" +
                                     Cont("zeta second") + "\r\n");
}

class DateOrders : public SortSite {
 protected:
  // Mixes two years, both date markers and a pair with equal dates, so year, marker and name
  // comparison each decide some part of the result.
  void IndexDates() {
    site.Index({Line("C.ZIP", 1, "12-31-95", "c"), Line("OFF.ZIP", 1, "OFF-LINE", "off"),
                Line("B.ZIP", 1, "01-15-95", "b"), Line("DEL.ZIP", 1, "DELETED ", "del"),
                Line("A.ZIP", 1, "01-01-00", "a"), Line("A2.ZIP", 1, "01-01-00", "a2")});
  }
};

TEST_F(DateOrders, AscendingByTwoDigitYearTextThenMarkers) {
  IndexDates();
  // Keys compare as text: 00 comes before 95, and the markers, whose keys start with ED and NE,
  // come after all digits. The year 00 is thus placed before 95.
  site.Sort(2);
  EXPECT_EQ(site.Names(),
            (std::vector<std::string>{"A.ZIP", "A2.ZIP", "B.ZIP", "C.ZIP", "DEL.ZIP", "OFF.ZIP"}));
  const std::string& keys = site.sorter.inputs[0];
  EXPECT_NE(keys.find("9512-31C.ZIP"), std::string::npos);
  EXPECT_NE(keys.find("NEOFF-LOFF.ZIP"), std::string::npos);
  EXPECT_NE(keys.find("EDDELETDEL.ZIP"), std::string::npos);
  EXPECT_EQ(site.sorter.args[0][2], "22");
}

TEST_F(DateOrders, DescendingByDateThenAscendingByName) {
  IndexDates();
  site.Sort(4);
  EXPECT_EQ(site.sorter.args[0],
            (std::vector<std::string>{"SORT.TXT", "SORTED.TXT", "22", "1-7:d", "8-20:a", "-q"}));
  // The date part runs downwards: NE, ED, 9512-31, 9501-15, 0001-01. The two files of 01-01-00
  // then follow in ascending name order, where "." (46) is below "2" (50), so A.ZIP precedes
  // A2.ZIP.
  EXPECT_EQ(site.Names(),
            (std::vector<std::string>{"OFF.ZIP", "DEL.ZIP", "C.ZIP", "B.ZIP", "A.ZIP", "A2.ZIP"}));
}

TEST_F(SortSite, NameDescending) {
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("c.zip", 1, "01-01-95", "c"),
              Line("A.ZIP", 1, "01-01-95", "a")});
  site.Sort(3);
  // The range ends at column 12, which keeps the record number in columns 13 and 14 out of the
  // comparison.
  EXPECT_EQ(site.sorter.args[0][3], "1-12:d");
  EXPECT_EQ(site.Names(), (std::vector<std::string>{"c.zip", "B.ZIP", "A.ZIP"}));
}

TEST_F(SortSite, DescriptionOrderIsByteOrderWithCaseAndColourCodes) {
  site.Index({Line("A.ZIP", 1, "01-01-95", "apple"), Line("B.ZIP", 1, "01-01-95", "Banana"),
              Line("C.ZIP", 1, "01-01-95", "@X0Ezebra"), Line("D.ZIP", 1, "01-01-95", "Apple"),
              Line("E.ZIP", 1, "01-01-95", "Apple")});
  site.Sort(5);
  // The first bytes decide: "@" is 64, "A" 65, "B" 66 and "a" 97. D.ZIP and E.ZIP have equal
  // descriptions, so the name that follows in the key settles their order.
  EXPECT_EQ(site.Names(), (std::vector<std::string>{"C.ZIP", "D.ZIP", "E.ZIP", "B.ZIP", "A.ZIP"}));
  EXPECT_NE(site.sorter.inputs[0].find("Apple  D.ZIP"), std::string::npos);
  EXPECT_EQ(site.sorter.args[0][2], "47");
}

TEST_F(SortSite, TagsFollowTheirEntries) {
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a")});
  site.wi.EntryTags[1] = 1;  // B.ZIP
  site.Sort(1);
  // Tags are stored by entry number, so the tag must move from slot 1 to slot 2 along with B.ZIP.
  EXPECT_EQ(site.wi.EntryTags[1], 0);
  EXPECT_EQ(site.wi.EntryTags[2], 1);
}

TEST_F(SortSite, ExpertMoveModeIsLeftAndTagsCleared) {
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a")});
  site.wi.EntryTags[1] = 1;
  bool expert = true;
  // The fourth value is the area number and the last points to the expert flag, which the sort
  // switches off through the pointer. With the flag set, tags are cleared instead of following
  // their entries.
  SortEnv env{site.app, site.layout, site.wi, 1, &expert};
  SortListing(env, 1);
  EXPECT_FALSE(expert);
  EXPECT_EQ(site.wi.EntryTags[1] + site.wi.EntryTags[2], 0);
}

TEST_F(SortSite, EmptyListingStillRunsTheSorter) {
  site.Index({"Only a header"});
  ASSERT_EQ(site.wi.EntryCount, 0);
  site.Sort(1);
  ASSERT_EQ(site.sorter.inputs.size(), 1u);
  // With no entries the sorter still gets its input file, only empty, and the listing counts as
  // changed afterwards.
  EXPECT_EQ(site.sorter.inputs[0], "");
  EXPECT_EQ(site.wi.EntryCount, 0);
  EXPECT_TRUE(site.wi.Changed);
}

TEST_F(SortSite, PromptWindowShowsAreaAndCount) {
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a")});
  // This caller has no expert flag and passes null; the sort must run through all the same.
  SortEnv env{site.app, site.layout, site.wi, 3, nullptr};
  SortListing(env, 1);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(14, 30, 17), "Area #3 - 2 Files");
  EXPECT_EQ(site.console.TextAt(12, 32, 15), "*** SORTING ***");
}

TEST(SortFailures, MissingSorterIsFatalCode53) {
  CommandsSite site;  // no VIVOZIDO registered, none on the host
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a")});
  const std::string before = site.dir.Read("ZLTWORK/FILES.ZLT");
  // The missing command surfaces as a recorded error, with its code and text left in the start
  // state.
  EXPECT_THROW(site.Sort(1), startup::RecordedError);
  EXPECT_EQ(site.app.start.ErrorCode, 53);
  EXPECT_EQ(site.app.start.ErrorDetail, "VIVOZIDO.EXE not found");
  EXPECT_EQ(site.dir.Read("ZLTWORK/FILES.ZLT"), before);
}

// The sorter runs out of disk space half way: a full disk is what the run
// reports (not a bad record of a cut SORTED.TXT), and the index stays.
TEST(SortFailures, SorterOnAFullDiskIsDiskFull) {
  CommandsSite site;
  // Takes the sorter's place: it leaves a cut line in the output file and then fails, so both a
  // damaged result and an error exist at once.
  site.shell.Register("VIVOZIDO", [](dos::CommandContext& ctx) -> int {
    dos::TextWriter out(ctx.fs, ctx.args.at(1));
    out.Write("00000001 half a li");
    out.Close();
    throw dos::Error(dos::kDiskFull, ctx.args.at(1));
  });
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a")});
  const std::string before = site.dir.Read("ZLTWORK/FILES.ZLT");
  EXPECT_THROW(site.Sort(1), startup::RecordedError);
  EXPECT_EQ(site.app.start.ErrorCode, dos::kDiskFull);
  EXPECT_EQ(site.app.start.ErrorDetail, "sorting into SORTED.TXT");
  EXPECT_EQ(site.dir.Read("ZLTWORK/FILES.ZLT"), before);
  // The half-written output must be removed on the failure path too.
  EXPECT_FALSE(site.dir.Has("SORTED.TXT"));
}

// A faulty sort result is an error, and the work index stays as it was.
struct SorterFault {
  const char* name;
  bool drop_last;     // the sorted file is a line short
  bool repeat_first;  // one record number comes twice, another not at all
  int error;
};

class SortResultFaults : public ::testing::TestWithParam<SorterFault> {};

TEST_P(SortResultFaults, AreErrorsAndKeepTheIndex) {
  CommandsSite site;
  site.UseTestSorter();
  // One of the three lines is missing, so reading the third record runs past the end of the file.
  site.sorter.drop_last = GetParam().drop_last;
  // The sorted records are 2, 1, 3 and become 2, 1, 2. The line count is still right, so only a
  // check for repeated numbers can notice that C.ZIP would be lost.
  site.sorter.repeat_first = GetParam().repeat_first;
  site.Index({Line("B.ZIP", 1, "01-01-95", "b"), Line("A.ZIP", 1, "01-01-95", "a"),
              Line("C.ZIP", 1, "01-01-95", "c")});
  const std::string before = site.dir.Read("ZLTWORK/FILES.ZLT");
  // A plain try block is used because the error number has to be compared, not just the exception
  // type.
  try {
    site.Sort(1);
    FAIL() << "no error";
  } catch (const dos::Error& e) {
    EXPECT_EQ(e.number(), GetParam().error);
  }
  EXPECT_EQ(site.dir.Read("ZLTWORK/FILES.ZLT"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Sorter, SortResultFaults,
    ::testing::Values(SorterFault{"ShortSortedFileIsInputPastEnd", true, false, dos::kInputPastEnd},
                      SorterFault{"RepeatedRecordIsRefusedInsteadOfLosingAnEntry", false, true,
                                  dos::kBadRecordNumber}),
    [](const auto& info) { return std::string(info.param.name); });

// Beyond 20,799 entries the two-character record number cannot hold the
// entry: the wide form must sort every entry to its place with its own
// description.
TEST(SortLarge, ThirtyThousandEntries) {
  CommandsSite site;
  site.UseTestSorter();
  constexpr int kCount = 30000;
  std::vector<int> ids(kCount);
  for (int i = 0; i < kCount; ++i) ids[static_cast<std::size_t>(i)] = i;
  // The fixed seed gives the same shuffle on each run with the same standard library, so a failure
  // can be repeated.
  std::shuffle(ids.begin(), ids.end(), std::mt19937(42));
  std::vector<std::string> lines;
  // Zero-padding makes name order equal to number order: 7 becomes F00007.ZIP. Ids must stay
  // within five digits, or the unsigned subtraction wraps.
  auto name = [](int id) {
    std::string s = std::to_string(id);
    return "F" + std::string(5 - s.size(), '0') + s + ".ZIP";
  };
  for (int id : ids) {
    lines.push_back(Line(name(id), id, "01-01-95", "first " + std::to_string(id)));
    // The continuation line carries the same id as its entry, so a description attached to the
    // wrong file shows up in the comparison.
    lines.push_back(Cont("cont " + std::to_string(id)));
  }
  site.Index(lines);
  ASSERT_EQ(site.wi.EntryCount, kCount);
  site.Sort(1);
  EXPECT_EQ(site.sorter.args[0][2], "18");  // 12 key columns + 5 digits + 1
  ASSERT_EQ(site.wi.EntryCount, kCount);
  const std::string text = site.WriteAndRead();
  std::string expected;
  for (int id = 0; id < kCount; ++id) {
    expected += Line(name(id), id, "01-01-95", "first " + std::to_string(id)) + "\r\n" +
                Cont("cont " + std::to_string(id)) + "\r\n";
  }
  // Comparing to a bool keeps two texts of 60,000 lines each out of the failure message.
  EXPECT_TRUE(text == expected) << "the sorted listing differs";
}

}  // namespace
}  // namespace commands
