// Batch runs of the real zolt binary (ZOLT_BIN) on fixture sites, the way
// cron starts it: no terminal, stdin from /dev/null, stdout to a file, no
// TERM. The listings, .BAK and .IDX files are compared with expected ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/batch_entries.h"
#include "commands/param_names.h"
#include "fixtures/run_zolt.h"
#include "fixtures/site.h"

namespace {

using commands_test::Entry;
using commands_test::kByDate;
using commands_test::kByName;
using commands_test::kUnsorted;
using commands_test::ListingText;
using commands_test::UnsortedArea;
using zolt::fixtures::FixtureArea;
using zolt::fixtures::FixtureConf;
using zolt::fixtures::RunZolt;
using zolt::fixtures::Site;
using zolt::fixtures::SiteSpec;
using zolt::fixtures::ZoltRun;

SiteSpec TwoConferences() {
  SiteSpec s;
  FixtureConf c0;
  c0.areas = {UnsortedArea(1), UnsortedArea(2)};
  c0.upload = UnsortedArea(1);
  FixtureConf c1;
  c1.areas = {UnsortedArea(2)};
  s.confs = {c0, c1};
  return s;
}

std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BinaryCase {
  std::vector<std::string> args;
  std::vector<std::pair<int, int>> sorted;  // (conference, area) that are rewritten
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
  for (const auto& w : c.args) *os << w << " ";
}

class BatchBinary : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BatchBinary, SelectionFormsRewriteTheNamedAreas) {
  const BinaryCase& c = GetParam();
  Site site(TwoConferences());
  const ZoltRun r = RunZolt(site, c.args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::pair<int, int>> all{{0, 1}, {0, 2}, {0, 3}, {1, 1}};
  for (const auto& [conf, area] : all) {
    const std::string path = site.ListingPath(conf, area);
    const bool expect =
        std::find(c.sorted.begin(), c.sorted.end(), std::pair{conf, area}) != c.sorted.end();
    const std::string base = path.substr(0, path.rfind('.'));
    if (!expect) {
      EXPECT_EQ(site.ReadFile(path), ListingText(kUnsorted)) << path;
      EXPECT_FALSE(std::filesystem::exists(site.Host(base + ".IDX"))) << base;
      continue;
    }
    // Sort byte 1 is by name, 2 by date (the upload area has 1).
    const bool by_date = (conf == 0 && area == 2) || conf == 1;
    const auto& order = by_date ? kByDate : kByName;
    EXPECT_EQ(site.ReadFile(path), ListingText(order)) << path;
    EXPECT_EQ(site.ReadFile(base + ".BAK"), ListingText(kUnsorted)) << base;
    const std::string idx = site.ReadFile(base + ".IDX");
    ASSERT_EQ(idx.size(), 16u * 4) << base;
    EXPECT_EQ(idx.substr(16), commands_test::IdxEntryRecords(order, 0)) << base;
    EXPECT_EQ(static_cast<unsigned char>(idx[0]), ListingText(order).size());
  }
  // One progress line per rewritten area on stderr, since stdout is no terminal.
  std::size_t lines = 0;
  for (std::size_t at = r.err.find("zolt: conference"); at != std::string::npos;
       at = r.err.find("zolt: conference", at + 1)) {
    ++lines;
  }
  EXPECT_GE(lines, c.sorted.size()) << r.err;
  EXPECT_EQ(r.out.find("\x1b["), std::string::npos) << "terminal output on a file";
}

INSTANTIATE_TEST_SUITE_P(Forms, BatchBinary,
                         ::testing::Values(BinaryCase{{"SORT"}, {{0, 1}, {0, 2}, {0, 3}, {1, 1}}},
                                           BinaryCase{{"SORT", "1"}, {{1, 1}}},
                                           BinaryCase{{"SORT", "0-1"},
                                                      {{0, 1}, {0, 2}, {0, 3}, {1, 1}}},
                                           BinaryCase{{"sort", "0(2,3)"}, {{0, 2}, {0, 3}}},
                                           BinaryCase{{"SORT", "UPLOAD", "0,1"}, {{0, 3}}}),
                         [](const auto& info) {
                           std::string words;
                           for (const auto& w : info.param.args) words += w + " ";
                           return commands_test::CaseName(words, info.index);
                         });

TEST(BatchBinaryRun, ShrinkSortsByNameAndShrinks) {
  SiteSpec spec;
  FixtureConf c0;
  FixtureArea a;
  const Entry g12{"GAME12.ZIP", "02-01-95", "twelve", {"twelve more"}};
  const Entry g11{"GAME11.ZIP", "01-01-95", "eleven", {"eleven more", "and more"}};
  a.listing = ListingText({g12, g11}, "Header of the area");
  a.sort = 2;
  c0.areas = {a};
  spec.confs = {c0};
  Site site(spec);
  const ZoltRun r = RunZolt(site, {"SHRINK"});
  ASSERT_EQ(r.status, 0) << r.err;
  Entry s11 = g11;
  s11.cont.clear();
  EXPECT_EQ(site.ReadFile(site.ListingPath(0, 1)), ListingText({s11, g12}, "Header of the area"));
  EXPECT_EQ(site.ReadFile("C:\\BBS\\C0\\DIR1.BAK"), ListingText({g12, g11}, "Header of the area"));
  const std::string idx = site.ReadFile("C:\\BBS\\C0\\DIR1.IDX");
  EXPECT_EQ(idx.substr(16), commands_test::IdxEntryRecords({s11, g12}, 20));
  EXPECT_NE(r.err.find("1 shrunk"), std::string::npos) << r.err;
}

// A batch run killed at any moment leaves the listing whole (the old one or
// the sorted one, every description with its file) and no work files that
// the next interactive start would offer to reuse: reused, they could stand
// for a listing whose descriptions they do not hold.
TEST(BatchBinaryRun, KilledRunLosesNoDescriptionAndLeavesNothingToReuse) {
  std::vector<Entry> entries;
  for (int i = 0; i < 20000; ++i) {
    const int id = (i * 7919) % 20000;  // unsorted
    const std::string name = "F" + std::to_string(100000 + id).substr(1) + ".ZIP";
    entries.push_back(Entry{name, "03-15-95", "file " + name, {"more on " + name, name + " end"}});
  }
  std::vector<Entry> by_name = entries;
  std::sort(by_name.begin(), by_name.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  const std::string original = ListingText(entries), sorted = ListingText(by_name);
  SiteSpec spec;
  FixtureConf c0;
  FixtureArea a;
  a.sort = 1;
  c0.areas = {a};
  spec.confs = {c0};
  Site site(spec);
  const std::string path = site.Host(site.ListingPath(0, 1));
  const std::string work = site.Host("C:\\ZLTWORK");
  int old_seen = 0, new_seen = 0;
  // The last run is not killed: it must end with the sorted listing.
  for (int ms : {0, 5, 20, 50, 100, 200, 400, 800, -1}) {
    SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
    {
      std::filesystem::remove(path);
      std::ofstream out(path, std::ios::binary);
      out << original;
    }
    // An interrupted interactive session's work files, which the run's
    // area replaces by none.
    std::filesystem::create_directories(work);
    std::ofstream(work + "/DIR.ZLT") << "0\r\n1 " << original.size() << " 0\r\n";
    std::ofstream(work + "/FILES.ZLT") << std::string(96, ' ');
    std::ofstream(work + "/DESCS.ZLT") << std::string(47, ' ');
    RunZolt(site, {"SORT"}, ms);
    const std::string now = ReadHost(path);
    EXPECT_TRUE(now == original || now == sorted) << now.size();
    old_seen += now == original;
    new_seen += now == sorted;
    const bool offer = std::filesystem::exists(work + "/DIR.ZLT");
    if (offer) {
      // Only the untouched set of the interrupted session may still be there.
      EXPECT_EQ(ReadHost(work + "/FILES.ZLT"), std::string(96, ' '));
      EXPECT_EQ(ReadHost(work + "/DESCS.ZLT"), std::string(47, ' '));
    }
  }
  EXPECT_EQ(ReadHost(path), sorted);
  RecordProperty("old listings", old_seen);
  RecordProperty("sorted listings", new_seen);
}

TEST(BatchBinaryRun, FatalErrorGivesTheErrorStatusAndScreen) {
  Site site(TwoConferences());
  std::filesystem::remove(site.Host(site.ConfListPath(1)));  // the area list is gone
  const ZoltRun r = RunZolt(site, {"SORT", "1"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("FILE NOT FOUND"), std::string::npos) << r.err;
}

// One listing with every awkward form the reading rules name, as a BBS
// leaves it, sorted through the binary: header block (with a blank line
// that stood between entries), a stray continuation line before the first
// file, CR-only and LF-only line ends, colour codes widening the cut, an
// over-long continuation, too many continuation lines, a continuation
// without marker, OFF-LINE / DELETED entries and a Ctrl+Z end. The expected
// listing and .IDX bytes are written out by hand.
TEST(BatchBinaryRun, AwkwardListingIsRewrittenByTheReadingRules) {
  using commands_test::Cont;
  using commands_test::Line;
  SiteSpec spec;
  FixtureConf c0;
  FixtureArea a;
  a.sort = 1;
  c0.areas = {a};
  spec.confs = {c0};
  spec.edit_cfg = [](zolt::demo::ZoltCfg& cfg) { cfg.DescReserve = 5; };
  spec.edit_lab = [](zolt::demo::LabLines& lab) { lab[34] = "4"; };  // 3 continuation lines
  Site site(spec);
  const std::string path = site.ListingPath(0, 1);
  const std::string original =
      "  Files of the area\r\n"
      "\r\n" +
      Cont("stray line before any file") + "\r\n" + std::string(40, '=') + "\r\n" +
      Line("ZETA.ZIP", 300, "03-15-95",
           "Zeta @X0Fbright @X0Etext and more words here to run past the field end") +
      "\r" + Cont("zeta two") + "\n" + "\r\n" + Line("ALPHA.ZIP", 10, "OFF-LINE", "Gone for now") +
      "\r\n" + std::string(33, ' ') + "plain continuation\r\n" +
      Line("BETA.ZIP", 20, "DELETED ", "Removed") + "\r\n" + Cont("beta 1") + "\r\n" +
      Cont("beta two is a long line that runs past forty columns") + "\r\n" + Cont("beta 3") +
      "\r\n" + Cont("beta 4 is one too many") + "\r\n" + Line("GAMMA.ZIP", 5, "12/31/99", "Gamma") +
      "\r\n\x1A" + Line("OMEGA.ZIP", 1, "01-01-01", "after the end of the text") + "\r\n";
  {
    std::ofstream out(site.Host(path), std::ios::binary | std::ios::trunc);
    out << original;
  }
  const ZoltRun r = RunZolt(site, {"SORT"});
  ASSERT_EQ(r.status, 0) << r.err;

  const std::string header = "  Files of the area\r\n\r\n" + std::string(40, '=') + "\r\n\r\n";
  const std::string alpha = Line("ALPHA.ZIP", 10, "OFF-LINE", "Gone for now") + "\r\n" +
                            Cont("plain continuation") + "\r\n";
  const std::string beta = Line("BETA.ZIP", 20, "DELETED ", "Removed") + "\r\n" + Cont("beta 1") +
                           "\r\n" + Cont("beta two is a long line that runs past f") + "\r\n" +
                           Cont("beta 3") + "\r\n";
  const std::string gamma = Line("GAMMA.ZIP", 5, "12/31/99", "Gamma") + "\r\n";
  // The Ctrl+Z end mark is dropped: an upload appended after it stays.
  const std::string omega = Line("OMEGA.ZIP", 1, "01-01-01", "after the end of the text") + "\r\n";
  // Two colour codes: 40 + 4 + 4 = 48 characters of the first line.
  const std::string zeta =
      Line("ZETA.ZIP", 300, "03-15-95", "Zeta @X0Fbright @X0Etext and more words here to") +
      "\r\n" + Cont("zeta two") + "\r\n";
  const std::string expected = header + alpha + beta + gamma + omega + zeta;
  EXPECT_EQ(site.ReadFile(path), expected);

  const std::string base = path.substr(0, path.rfind('.'));
  EXPECT_EQ(site.ReadFile(base + ".BAK"), original);
  const std::string idx = site.ReadFile(base + ".IDX");
  ASSERT_EQ(idx.size(), 16u * 6);
  auto rec = [](std::string name, int lo, int hi, std::size_t offset) {
    std::string out = std::move(name);
    out += static_cast<char>(lo);
    out += static_cast<char>(hi);
    out += static_cast<char>(offset & 0xFF);
    out += static_cast<char>((offset >> 8) & 0xFF);
    out += static_cast<char>((offset >> 16) & 0xFF);
    return out;
  };
  std::size_t at = header.size();
  std::string entries = rec("ALPHA   ZIP", 126, 28, at);
  entries += rec("BETA    ZIP", 126, 28, at += alpha.size());
  entries += rec("GAMMA   ZIP", 159, 39, at += beta.size());   // 1999-12-31
  entries += rec("OMEGA   ZIP", 33, 42, at += gamma.size());   // 2001-01-01
  entries += rec("ZETA    ZIP", 111, 30, at += omega.size());  // 1995-03-15
  EXPECT_EQ(idx.substr(16), entries);
  const std::size_t length = expected.size();
  EXPECT_EQ(idx.substr(0, 4), std::string({static_cast<char>(length & 0xFF),
                                           static_cast<char>((length >> 8) & 0xFF), '\0', '\0'}));
  // The newest entry date: OMEGA's 2001-01-01.
  EXPECT_EQ(idx.substr(8, 2), std::string({static_cast<char>(33), static_cast<char>(42)}));
  EXPECT_EQ(idx.substr(10, 6), std::string(6, '\0'));

  // Nothing of the run is left behind: the work directory is empty and the
  // sorter's files are gone.
  for (const auto& e : std::filesystem::directory_iterator(site.root())) {
    const std::string name = e.path().filename().string();
    EXPECT_NE(name.rfind("SORT", 0), 0u) << name;
    if (name == "ZLTWORK") {
      EXPECT_TRUE(std::filesystem::is_empty(e.path()));
    }
  }
}

}  // namespace
