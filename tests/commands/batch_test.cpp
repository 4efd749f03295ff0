// Batch maintenance in process: start-up's batch path with the real
// VIVOZIDO, on fixture sites, through commands::RunBatchConference.
#include "commands/batch.h"

#include <gtest/gtest.h>

#include "commands/batch_console.h"
#include "commands/batch_entries.h"
#include "commands/batch_run.h"
#include "commands/param_names.h"
#include "fixtures/site.h"
#include "outside/commands.h"
#include "startup/main_sequence.h"

namespace commands {
namespace {

using commands_test::BatchRun;
using commands_test::Entry;
using commands_test::kA;
using commands_test::kB;
using commands_test::kByDate;
using commands_test::kByName;
using commands_test::kC;
using commands_test::kUnsorted;
using commands_test::ListingText;
using commands_test::UnsortedArea;
using zolt::fixtures::FixtureArea;
using zolt::fixtures::FixtureConf;
using zolt::fixtures::Site;
using zolt::fixtures::SiteSpec;

// Two conferences of two areas each (sort bytes: name, date), plus an
// upload area in conference 0.
SiteSpec TwoConferences() {
  // With bbs_type 1, the number given to UnsortedArea decides the order the tests expect back: 1
  // gives kByName, 2 gives kByDate and 3 gives kByNameDown.
  SiteSpec s;
  s.bbs_type = 1;
  FixtureConf c0;
  c0.areas = {UnsortedArea(1), UnsortedArea(2)};
  // The tests address this upload area as area 3 of conference 0, one past its two listed areas.
  c0.upload = UnsortedArea(3);
  FixtureConf c1;
  c1.areas = {UnsortedArea(3), UnsortedArea(1)};
  s.confs = {c0, c1};
  return s;
}

const std::vector<Entry> kByNameDown{kC, kB, kA};

TEST(BatchSort, AllConferencesInTheirAreasOrders) {
  BatchRun run(TwoConferences());
  EXPECT_EQ(run.Run("SORT"), startup::kExitNormal) << run.app.start.ErrorDetail;
  // Sorted compares the whole listing text, so a lost continuation line fails here just as a wrong
  // order does.
  EXPECT_TRUE(run.Sorted(0, 1, kByName)) << run.Listing(0, 1);
  EXPECT_TRUE(run.Sorted(0, 2, kByDate)) << run.Listing(0, 2);
  EXPECT_TRUE(run.Sorted(0, 3, kByNameDown)) << run.Listing(0, 3);  // the upload area
  EXPECT_TRUE(run.Sorted(1, 1, kByNameDown)) << run.Listing(1, 1);
  EXPECT_TRUE(run.Sorted(1, 2, kByName)) << run.Listing(1, 2);
  // Three areas of conference 0, the upload area included, and two of conference 1 make five
  // lines. Index 1 belongs to conference 0 area 2, so the lines follow the area order.
  EXPECT_EQ(run.progress.size(), 5u);
  EXPECT_EQ(run.progress[1],
            "zolt: conference 0 area 2 C:\\BBS\\C0\\DIR2.TXT: 3 entries sorted "
            "(order 2)");
  // The work directory is emptied after every area.
  EXPECT_TRUE(run.fs.Find("C:\\ZLTWORK\\*.*").empty());
}

TEST(BatchSort, BackupAndIndexBesideTheListing) {
  BatchRun run(TwoConferences());
  ASSERT_EQ(run.Run("SORT 0(1)"), startup::kExitNormal);
  const std::string dir = "C:\\BBS\\C0\\DIR1";
  EXPECT_EQ(run.site.ReadFile(dir + ".BAK"), ListingText(kUnsorted));
  const std::string idx = run.site.ReadFile(dir + ".IDX");
  // Records are 16 bytes long: one header and three entries make 64. This is an ASSERT because
  // substr below throws when its start lies past the end.
  ASSERT_EQ(idx.size(), 16u * 4);
  EXPECT_EQ(idx.substr(16), commands_test::IdxEntryRecords(kByName, 0));
  const std::string listing = run.Listing(0, 1);
  const auto len = static_cast<std::uint32_t>(listing.size());
  // The header opens with the listing's length, low byte first. Its upper two bytes are expected
  // as zero, which holds only while the fixture listing stays under 65536 bytes. The braces pass a
  // list of characters, so those zeros count towards the four-byte string.
  EXPECT_EQ(idx.substr(0, 4), std::string({static_cast<char>(len & 0xFF),
                                           static_cast<char>((len >> 8) & 0xFF), 0, 0}));
  // The newest entry date: A.ZIP of 03-01-95.
  EXPECT_EQ(idx.substr(8, 2), commands_test::IdxEntryRecords({kA}, 0).substr(11, 2));
}

struct SelectionCase {
  const char* tail;
  std::vector<std::pair<int, int>> sorted;  // (conference, area) that change
};

// GoogleTest finds this overload by the argument's namespace and prints the tail in its messages;
// without it a failing case would show up as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << c.tail;
}

class BatchSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(BatchSelection, OnlyTheNamedAreasChange) {
  const SelectionCase& c = GetParam();
  BatchRun run(TwoConferences());
  ASSERT_EQ(run.Run(c.tail), startup::kExitNormal) << run.app.start.ErrorDetail;
  const std::vector<std::pair<int, int>> all{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}};
  for (const auto& ca : all) {
    const bool expect = std::find(c.sorted.begin(), c.sorted.end(), ca) != c.sorted.end();
    // Checked both ways: a named area must differ from the unsorted text, and an unnamed one must
    // still equal it.
    EXPECT_EQ(!run.Untouched(ca.first, ca.second), expect)
        << c.tail << ": conference " << ca.first << " area " << ca.second;
  }
  // One line is due for each sorted area, and one more for the skipped conference of the UPLOAD
  // form: "SORT UPLOAD 0-1" sorts a single area and expects 1 + 1 = 2. A new UPLOAD case fits this
  // sum only if it also skips exactly one conference.
  EXPECT_EQ(run.progress.size(),
            c.sorted.size() + (std::string(c.tail).find("UPLOAD") != std::string::npos ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BatchSelection,
    ::testing::Values(SelectionCase{"SORT 1", {{1, 1}, {1, 2}}},
                      SelectionCase{"SORT 0-1", {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}}},
                      SelectionCase{"SORT 0(2-3),1(2)", {{0, 2}, {0, 3}, {1, 2}}},
                      SelectionCase{"SORT 0(2)", {{0, 2}}},
                      // Conference 1 has no upload area: skipped, with a line saying so.
                      SelectionCase{"SORT UPLOAD 0-1", {{0, 3}}}),
    [](const auto& info) { return commands_test::CaseName(info.param.tail, info.index); });

TEST(BatchSort, ConferenceWithoutAreaListIsSkipped) {
  SiteSpec spec = TwoConferences();
  spec.confs[0].has_list = false;
  // The upload area goes as well as the list, so conference 0 has nothing left to sort.
  spec.confs[0].upload.reset();
  BatchRun run(spec);
  ASSERT_EQ(run.Run("SORT"), startup::kExitNormal) << run.app.start.ErrorDetail;
  EXPECT_TRUE(run.Sorted(1, 2, kByName));
  ASSERT_FALSE(run.progress.empty());
  EXPECT_EQ(run.progress[0], "zolt: conference 0 has no area list, skipped");
}

TEST(BatchSort, MissingSorterEndsWithCode53) {
  // Passing false leaves VIVOZIDO out of the shell, so the sort finds no program to run.
  BatchRun run(TwoConferences(), false);
  EXPECT_EQ(run.Run("SORT 1"), startup::kExitFatalError);
  EXPECT_EQ(run.app.start.ErrorCode, 53);
  EXPECT_EQ(run.app.start.ErrorDetail, "VIVOZIDO.EXE not found");
  EXPECT_TRUE(run.Untouched(1, 1));
  // The area's pass wrote no work files, so nothing is offered for reuse
  // (the listing on disk holds every entry).
  EXPECT_FALSE(run.fs.Exists("C:\\ZLTWORK\\DIR.ZLT"));
  EXPECT_FALSE(run.fs.Exists("C:\\ZLTWORK\\FILES.ZLT"));
}

TEST(BatchShrink, SortsByNameAndShrinksOlderVersions) {
  SiteSpec spec;
  spec.bbs_type = 1;
  FixtureConf c0;
  FixtureArea a;
  const Entry g12{"GAME12.ZIP", "02-01-95", "twelve", {"twelve more"}};
  const Entry g11{"GAME11.ZIP", "01-01-95", "eleven", {"eleven more"}};
  const Entry g20{"GAME20.ZIP", "04-01-95", "twenty", {"twenty more"}};
  const Entry g19{"GAME19.ZIP", "03-01-95", "nineteen", {"nineteen more"}};
  a.listing = ListingText({g20, g12, g19, g11});
  a.sort = 2;  // by date; the shrink sorts by name all the same
  c0.areas = {a};
  spec.confs = {c0};
  BatchRun run(spec);
  ASSERT_EQ(run.Run("SHRINK"), startup::kExitNormal) << run.app.start.ErrorDetail;
  // GAME11 and GAME19 keep their first lines and lose their continuation lines to GAME12 and
  // GAME20. GAME12 stays whole although GAME19 and GAME20 follow it, so a higher number alone does
  // not shrink an entry.
  Entry s11 = g11, s19 = g19;
  s11.cont.clear();
  s19.cont.clear();
  EXPECT_EQ(run.Listing(0, 1), ListingText({s11, g12, s19, g20}));
  ASSERT_EQ(run.progress.size(), 1u);
  EXPECT_NE(run.progress[0].find("2 shrunk"), std::string::npos) << run.progress[0];
}

TEST(BatchSort, BbsTypeFourKeepsNameOrder) {
  SiteSpec spec;
  spec.bbs_type = 4;
  FixtureConf c0;
  // Sort byte 0 depends on the BBS type: name order here under type 4, date order in the next test
  // under type 3.
  c0.areas = {UnsortedArea(0)};
  spec.confs = {c0};
  BatchRun run(spec);
  ASSERT_EQ(run.Run("SORT"), startup::kExitNormal) << run.app.start.ErrorDetail;
  EXPECT_TRUE(run.Sorted(0, 1, kByName)) << run.Listing(0, 1);
}

TEST(BatchSort, BbsTypeThreeSortsByDateForSortTypeZeroAndWritesNoIndex) {
  SiteSpec spec;
  spec.bbs_type = 3;
  FixtureConf c0;
  c0.areas = {UnsortedArea(0), UnsortedArea(1)};
  spec.confs = {c0};
  BatchRun run(spec);
  ASSERT_EQ(run.Run("SORT 0"), startup::kExitNormal) << run.app.start.ErrorDetail;
  EXPECT_TRUE(run.Sorted(0, 1, kByDate)) << run.Listing(0, 1);
  EXPECT_TRUE(run.Sorted(0, 2, kByName)) << run.Listing(0, 2);
  // Under type 1 the same kind of sort leaves a DIR1.IDX beside the listing, as
  // BackupAndIndexBesideTheListing checks.
  EXPECT_FALSE(run.fs.Exists("C:\\BBS\\C0\\DIR1.IDX"));
}

TEST(BatchConsoleTest, LastScreenGoesToTheErrorStreamAndWaitsEnd) {
  dos::VirtualClock clock;
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  {
    BatchConsole console(clock, err);
    // A wait for a key with nobody there ends as a hang-up, not a hang.
    EXPECT_THROW(console.WaitKey(), video::LineDropped);
    EXPECT_GE(console.idle_ms(), BatchConsole::kIdleLimitMs);
    // The text goes in with DOS line ends and code page bytes. It is expected back with a bare
    // line feed, each C4 byte as the UTF-8 box line U+2500, and a closing line feed that the input
    // lacks.
    console.Finish("FILE NOT FOUND!\r\n\xC4\xC4");
  }
  // The stream was last written to, and C requires a repositioning call before it may be read.
  std::rewind(err);
  char buf[64] = {};
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, err);
  std::fclose(err);
  EXPECT_EQ(std::string(buf, n), "FILE NOT FOUND!\n\u2500\u2500\n");
}

TEST(BatchConsoleTest, TimedWaitsPassWithoutHangingUp) {
  dos::VirtualClock clock;
  BatchConsole console(clock, nullptr);
  // A wait with a time limit returns an empty string when the time is up, while the unlimited
  // WaitKey in the test above throws LineDropped.
  EXPECT_EQ(console.WaitKey(2000), "");
  EXPECT_FALSE(console.HungUp());
}

}  // namespace
}  // namespace commands
