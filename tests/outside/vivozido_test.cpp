// VIVOZIDO with the argument strings the program sends: the listing sort
// orders, the duplicate-check buckets and the ZAP list.
#include "outside/vivozido.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/file_size_limit.h"
#include "outside/commands.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

class Vivozido : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    outside::RegisterCommands(*shell_);
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
  }
};

// A sort key line of the listing sort: key in w - 2 columns, then the
// record number as two characters 48 + n / 100, 48 + n % 100.
std::string KeyLine(const std::string& key, int w, int n) {
  std::string k = key.substr(0, static_cast<std::size_t>(w - 2));
  k.resize(static_cast<std::size_t>(w - 2), ' ');
  k += static_cast<char>(48 + n / 100);
  k += static_cast<char>(48 + n % 100);
  return k;
}

struct OrderCase {
  const char* name;
  const char* args;  // as the program appends it
  int w;
  std::vector<std::string> keys;    // in input order, record numbers 1..n
  std::vector<int> expected_order;  // record numbers
};

class VivozidoOrders : public Vivozido, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(VivozidoOrders, SortsTheKeyFile) {
  const OrderCase& c = GetParam();
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < c.keys.size(); ++i)
    lines.push_back(KeyLine(c.keys[i], c.w, static_cast<int>(i + 1)));
  Write("SORT.TXT", Join(lines));
  EXPECT_EQ(Run(std::string("VIVOZIDO SORT.TXT SORTED.TXT") + c.args), 0) << errors_;
  std::vector<std::string> want;
  for (int n : c.expected_order) want.push_back(lines[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(Read("SORTED.TXT"), Join(want));
  EXPECT_EQ(console_, "");  // -q
}

INSTANTIATE_TEST_SUITE_P(
    VivozidoListing, VivozidoOrders,
    ::testing::Values(
        OrderCase{
            "NameAscending", " 15 -q", 14, {"ZETA.ZIP", "ALPHA.ZIP", "MIDDLE.ARJ"}, {2, 3, 1}},
        OrderCase{"NameDescending",
                  " 15 1-12:d -q",
                  14,
                  {"BETA.ZIP", "ALPHA.ZIP", "GAMMA.ZIP", "ALPHA.ZI"},
                  {3, 1, 2, 4}},
        // Date keys: two-digit year first; OFF-LINE and DELETED keys follow.
        OrderCase{"DateAscending",
                  " 22 -q",
                  21,
                  {"9512-31GAME.ZIP", "9501-15TOOL.ZIP", "0001-01NEW.ZIP", "NEOFF-LGONE.ZIP",
                   "EDDELETDEAD.ZIP"},
                  {3, 2, 1, 5, 4}},
        OrderCase{"DateDescendingNameAscending",
                  " 22 1-7:d 8-20:a -q",
                  21,
                  {"9501-15ZED.ZIP", "9512-31BBB.ZIP", "9501-15ABC.ZIP", "NEOFF-LGONE.ZIP",
                   "9512-31AAA.ZIP"},
                  {4, 5, 2, 3, 1}},
        OrderCase{"Description",
                  " 47 -q",
                  46,
                  {"the game  A.ZIP", "The Game  B.ZIP", "@X0FColour  C.ZIP", "The Game  A.ZIP"},
                  {3, 4, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vivozido, RecordNumberCharactersSortAsBytes) {
  // Record 1234 is "<R", record 5 is "05"; equal keys order by them.
  Write("SORT.TXT", Join({KeyLine("SAME", 14, 1234), KeyLine("SAME", 14, 5)}));
  EXPECT_EQ(Run("VIVOZIDO SORT.TXT SORTED.TXT 15 -q"), 0);
  EXPECT_EQ(Read("SORTED.TXT"), Join({"SAME        05", "SAME        <R"}));
}

TEST_F(Vivozido, DuplicateBucketAndZapListForms) {
  Write("Dupeidx.3", "b\r\na\r\nc\r\n");
  EXPECT_EQ(Run("vivozido Dupeidx.3 sortidx.3 21 -q"), 0) << errors_;
  EXPECT_EQ(Read("sortidx.3"), "a\r\nb\r\nc\r\n");
  Write("ZAP.LST", "ZZ AD\r\nAA AD\r\nMM AD\r\n");
  EXPECT_EQ(Run("VIVOZIDO ZAP.LST TEMP.FIL -q"), 0) << errors_;
  EXPECT_EQ(Read("TEMP.FIL"), "AA AD\r\nMM AD\r\nZZ AD\r\n");
}

TEST_F(Vivozido, RunsOfBlanksAreOneSeparatorAndQuietIsOptional) {
  Write("IN.TXT", "2\r\n1\r\n");
  EXPECT_EQ(Run("VIVOZIDO   IN.TXT    OUT.TXT     22      -q"), 0) << errors_;
  EXPECT_EQ(Read("OUT.TXT"), "1\r\n2\r\n");
  EXPECT_EQ(Run("VIVOZIDO IN.TXT OUT2.TXT"), 0);
  EXPECT_EQ(Read("OUT2.TXT"), "1\r\n2\r\n");
  EXPECT_NE(console_.find("2 line(s) sorted"), std::string::npos);
}

TEST_F(Vivozido, EmptyInputGivesAnEmptyOutputFile) {
  Write("SORT.TXT", "");
  EXPECT_EQ(Run("VIVOZIDO SORT.TXT SORTED.TXT 15 -q"), 0);
  ASSERT_TRUE(Has("SORTED.TXT"));
  EXPECT_EQ(Read("SORTED.TXT"), "");
}

TEST_F(Vivozido, FailuresLeaveNoOutputFile) {
  EXPECT_EQ(Run("VIVOZIDO MISSING.TXT SORTED.TXT 15 -q"), 1);
  EXPECT_FALSE(Has("SORTED.TXT"));
  EXPECT_NE(errors_.find("File not found - MISSING.TXT"), std::string::npos);
  Write("SORT.TXT", "x\r\n");
  for (const char* bad : {"VIVOZIDO SORT.TXT SORTED.TXT 15 1-12:x -q",
                          "VIVOZIDO SORT.TXT SORTED.TXT 12-1", "VIVOZIDO SORT.TXT SORTED.TXT 0-3",
                          "VIVOZIDO SORT.TXT SORTED.TXT -z", "VIVOZIDO SORT.TXT"}) {
    EXPECT_EQ(Run(bad), 1) << bad;
    EXPECT_FALSE(Has("SORTED.TXT")) << bad;
  }
}

// A full disk part-way through the output: the error is the disk's, and
// no cut SORTED.TXT stays to be taken for a sorted one.
TEST_F(Vivozido, AFullDiskLeavesNoOutputFile) {
  std::string keys;
  for (int n = 1; n <= 200; ++n) keys += KeyLine("KEY" + std::to_string(n), 14, n) + "\r\n";
  Write("SORT.TXT", keys);
  {
    test_common::FileSizeLimit limit(1000);
    EXPECT_EQ(Run("VIVOZIDO SORT.TXT SORTED.TXT 15 -q"), 1);
  }
  EXPECT_EQ(shell_->last_error(), 61);
  EXPECT_NE(errors_.find("Insufficient disk space"), std::string::npos) << errors_;
  EXPECT_FALSE(Has("SORTED.TXT"));
}

TEST(VivozidoText, LinesKeptExactlyWithAnyLineEnd) {
  EXPECT_EQ(outside::SortText("b\nc\ra\r\n", {}), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(outside::SortText("b\r\na", {}), "a\r\nb\r\n");                  // no final line end
  EXPECT_EQ(outside::SortText("b\r\n\r\na\r\n", {}), "\r\na\r\nb\r\n");      // an empty line
  EXPECT_EQ(outside::SortText("b\r\na\r\n\x1aJUNK\r\n", {}), "a\r\nb\r\n");  // Ctrl+Z ends it
  EXPECT_EQ(outside::SortText(" x\r\n  x \r\n", {}), "  x \r\n x\r\n");      // blanks kept
  EXPECT_EQ(outside::SortText("", {}), "");
}

TEST(VivozidoText, HighBytesSortAfterAscii) {
  EXPECT_EQ(outside::SortText("\x82t\r\nzz\r\n\x01\r\n", {}), "\x01\r\nzz\r\n\x82t\r\n");
}

TEST(VivozidoText, ShortLinesInRanges) {
  std::vector<outside::SortRange> desc = {{3, 6, true}};
  // Descending: a line that ends inside the range sorts after longer ones
  // with the same beginning; one that ends before it sorts last.
  EXPECT_EQ(outside::SortText("xxAB\r\nxxABC\r\nx\r\nxxB\r\n", desc),
            "xxB\r\nxxABC\r\nxxAB\r\nx\r\n");
  std::vector<outside::SortRange> asc = {{3, 6, false}};
  EXPECT_EQ(outside::SortText("xxAB\r\nxxABC\r\nx\r\nxxB\r\n", asc),
            "x\r\nxxAB\r\nxxABC\r\nxxB\r\n");
}

TEST(VivozidoText, TiesKeepInputOrder) {
  std::vector<outside::SortRange> r = {{1, 2, false}};
  EXPECT_EQ(outside::SortText("AAz\r\nAAa\r\nAAm\r\n", r), "AAz\r\nAAa\r\nAAm\r\n");
}

// The plain reference: a stable sort on the ranges' bytes (a range past a
// line's end is empty), or on the whole line without ranges.
std::string ReferenceSort(std::vector<std::string> lines,
                          const std::vector<outside::SortRange>& request) {
  auto cut = [](const std::string& s, const outside::SortRange& r) {
    if (r.first - 1 >= s.size()) return std::string();
    return s.substr(r.first - 1, r.last - r.first + 1);
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    if (request.empty()) return a < b;
    for (const auto& r : request) {
      std::string ca = cut(a, r), cb = cut(b, r);
      if (ca != cb) return r.descending ? ca > cb : ca < cb;
    }
    return false;
  });
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// Random lines against a plain reference comparison, for every range form.
TEST(VivozidoText, MatchesReferenceOnRandomLines) {
  std::mt19937 rng(7);
  const std::string alphabet = "AB ab09-\x80\xfe";
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    std::string l(rng() % 24, ' ');
    for (char& c : l) c = alphabet[rng() % alphabet.size()];
    lines.push_back(l);
  }
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  std::vector<std::vector<outside::SortRange>> requests = {{},
                                                           {{1, 12, true}},
                                                           {{1, 7, true}, {8, 20, false}},
                                                           {{3, 3, false}, {1, 2, true}},
                                                           {{10, 30, true}}};
  for (const auto& request : requests) {
    const std::string expected = ReferenceSort(lines, request);
    EXPECT_EQ(outside::SortText(text, request), expected) << request.size();
  }
}

// Lines alike in their first 8 or 16 bytes and beyond, with NUL and 0xFF
// bytes (which compare like the padding of short lines), against the
// reference comparison.
TEST(VivozidoText, LongCommonStartsAndExtremeBytes) {
  std::mt19937 rng(11);
  const std::string alphabet("a\0\xff ", 4);
  std::vector<std::string> lines;
  for (int i = 0; i < 4000; ++i) {
    std::string l(rng() % 24, 'K');
    l.resize(l.size() + rng() % 6, ' ');
    for (std::size_t k = l.size() - std::min<std::size_t>(l.size(), 5); k < l.size(); ++k) {
      l[k] = alphabet[rng() % alphabet.size()];
    }
    lines.push_back(l);
  }
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  std::vector<std::vector<outside::SortRange>> requests = {
      {}, {{1, 20, true}}, {{1, 9, true}, {10, 30, false}}, {{5, 25, false}}};
  for (const auto& request : requests) {
    const std::string expected = ReferenceSort(lines, request);
    EXPECT_TRUE(outside::SortText(text, request) == expected) << request.size();
  }
}

TEST(VivozidoArgs, ParsesTheProgramsForms) {
  outside::SortRequest s;
  std::string error;
  ASSERT_TRUE(
      outside::ParseSortArgs({"SORT.TXT", "SORTED.TXT", "22", "1-7:d", "8-20:a", "-q"}, s, error));
  EXPECT_EQ(s.width, 22);
  ASSERT_EQ(s.ranges.size(), 2u);
  EXPECT_EQ(s.ranges[0].first, 1u);
  EXPECT_EQ(s.ranges[0].last, 7u);
  EXPECT_TRUE(s.ranges[0].descending);
  EXPECT_EQ(s.ranges[1].first, 8u);
  EXPECT_EQ(s.ranges[1].last, 20u);
  EXPECT_FALSE(s.ranges[1].descending);
  EXPECT_TRUE(s.quiet);
  ASSERT_TRUE(outside::ParseSortArgs({"A", "B", "-Q"}, s, error));
  EXPECT_EQ(s.width, 0);
  EXPECT_TRUE(s.ranges.empty());
  EXPECT_TRUE(s.quiet);
  ASSERT_TRUE(outside::ParseSortArgs({"A", "B", "3-5"}, s, error));
  EXPECT_FALSE(s.ranges[0].descending);
  EXPECT_FALSE(outside::ParseSortArgs({"A", "B", "1-12:q"}, s, error));
  EXPECT_EQ(error, "Invalid parameter - 1-12:q");
}

}  // namespace
