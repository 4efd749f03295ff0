// The report files whose layout is fixed, byte for byte, on a small site
// of each BbsType: FILESTAT.PCB / FILESTAT.TXT and the master list.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"
#include "report_site.h"
#include "reports/counters.h"
#include "reports/listing_scans.h"

namespace reports_test {
namespace {

using namespace std::string_literals;

// Builds a three-conference site, runs the command-line statistics and master list on it and
// compares the files written with the text expected here. StatsSite supplies the listings; the two
// byte-for-byte tests delete conference 2's listing before the run, and the selection test limits
// the list to one area. Those two tests run for BbsType 1 to 4 with the same expected contents;
// only the name of the master list depends on the type.
std::string B(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The listings mix files with lines that must not be counted as files: a header, a blank line and
// continuation lines. GAME.ZIP carries a tape number, and GONE.ZIP has size 0 and OFF-LINE in
// place of a date.
zolt::fixtures::SiteSpec StatsSite(int type) {
  zolt::fixtures::SiteSpec spec;
  spec.bbs_type = type;
  zolt::fixtures::FixtureConf c0;
  c0.name = "Main";
  c0.areas.resize(2);
  c0.areas[0].name = "Games";
  c0.areas[0].listing = Crlf({"@X1F  Games", "", Line("GAME.ZIP", 2048, "12-01-26", "A game"),
                              Cont("■ TAPE #: 7"_cp.str()),
                              Line("CHESS.ZIP", 1024, "11-01-26", "@X0FChess@X07 game")});
  c0.areas[1].name = "Texts";
  c0.areas[1].listing = Crlf({Line("README.TXT", 1024, "10-01-26", "Read me")});
  zolt::fixtures::FixtureConf c1;
  c1.name = "Second";
  c1.areas.resize(1);
  c1.areas[0].name = "Only";
  c1.areas[0].listing = Crlf(
      {Line("ONE.ZIP", 3072, "10-01-26", "One"), Line("GONE.ZIP", 0, "OFF-LINE", "Moved to tape")});
  zolt::fixtures::FixtureConf c2;
  c2.name = "Broken";
  c2.areas.resize(1);
  c2.areas[0].name = "Lost";
  spec.confs = {c0, c1, c2};
  return spec;
}

class FileStats : public ::testing::TestWithParam<int> {};

TEST_P(FileStats, ReportByteForByte) {
  ReportSite s(StatsSite(GetParam()));
  // Conference 2's listing is gone: skipped (said in the progress lines, not
  // in the report), the run goes on.
  std::filesystem::remove(s.site.Host(s.site.ListingPath(2, 1)));
  s.Unattended();
  s.Batch("F", "STATS");
  // Games has 2048 + 1024 bytes, shown as 3k; with README.TXT the subtotal of conference 0 is 3
  // files and 4k. GONE.ZIP counts as a file but adds no size, so Only has 2 files and 3k, and the
  // totals are 5 and 7k. Conference 1 has a single area and gets no subtotal line. Conference 2
  // keeps its heading though its listing is gone. Tape 7 holds GAME.ZIP alone, 2k.
  const std::string expected = Crlf({
      "@X0FFIXTURE BBS FILE STATISTICS",
      "@X0F" + std::string(27, '\xC4'),
      "",
      "@X09■ Conference 0: Main"_cp.str(),
      "   @X01Area 1...Games" + B(39) + "@X08" + B(7) + "2" + B(12) + "3k",
      "   @X01Area 2...Texts" + B(39) + "@X08" + B(7) + "1" + B(12) + "1k",
      B(53) + "@X07" + B(10) + "3" + B(12) + "4k",
      "@X09■ Conference 1: Second"_cp.str(),
      "   @X01Area 1...Only" + B(40) + "@X08" + B(7) + "2" + B(12) + "3k",
      "",
      "@X09■ Conference 2: Broken"_cp.str(),
      "",
      B(45) + "@X0FTOTALS =" + B(10) + "5" + B(12) + "7k",
      "",
      "@X09■ TAPE STATISTICS"_cp.str(),
      "",
      "@X01   Tape # 7  " + B(14) + "@X08" + B(6) + "1" + B(10) + "2k",
      B(15) + "@X07TOTALS =" + B(10) + "1" + B(10) + "2k",
      "",
  });
  EXPECT_EQ(s.Read("C:\\FILESTAT.PCB"), expected);
  std::string plain = expected;
  // A colour code is @X and two digits, four characters in all. The search goes on from the same
  // position because the erase has moved the following text there, so a code directly after
  // another is found too.
  for (std::size_t at = plain.find("@X"); at != std::string::npos; at = plain.find("@X", at)) {
    plain.erase(at, 4);
  }
  EXPECT_EQ(s.Read("C:\\FILESTAT.TXT"), plain);
  bool reported = false;
  for (const auto& l : s.progress)
    reported |= l.find("listing not found, skipped") != std::string::npos;
  EXPECT_TRUE(reported);
}

INSTANTIATE_TEST_SUITE_P(EachBbsType, FileStats, ::testing::Values(1, 2, 3, 4));

class MasterList : public ::testing::TestWithParam<int> {};

TEST_P(MasterList, FilesListByteForByte) {
  const int type = GetParam();
  zolt::fixtures::SiteSpec spec = StatsSite(type);
  // An include line, a bar at column 32 and colour codes in a description;
  // conference 2's listing is missing and leaves nothing in the list.
  spec.confs[1].areas[0].listing =
      Crlf({"%C:\\HEAD.TXT", "%C:\\NONE.TXT", Line("ONE.ZIP", 3072, "10-01-26", "@X0AOne@X07"),
            std::string(31, ' ') + "|second line"});
  ReportSite s(spec);
  std::filesystem::remove(s.site.Host(s.site.ListingPath(2, 1)));
  s.Write("C:\\HEAD.TXT", "@X0FHeader text\r\n");
  s.Unattended();
  s.Batch("LIST", "LIST");
  const std::string name = type == 3 ? "C:\\ALLFILES.LST" : "C:\\FILES.LST";
  // An area heading is four lines: a blank, the title, a rule as long as the title, and a blank.
  // "Main: 1) Games" gets a rule of 14 characters.
  auto head = [](const std::string& t) {
    return std::vector<std::string>{"", t, std::string(t.size(), '\xF6'), ""};
  };
  std::vector<std::string> want;
  for (const auto& l : head("Main: 1) Games")) want.push_back(l);
  // The listing's own header keeps its @X1F code, while the codes in the CHESS.ZIP description are
  // removed. The bar of the tape line turns into a blank, so 31 blanks, the bar and the space
  // after it become 33 blanks.
  for (const auto& l : {"@X1F  Games"s, ""s, Line("GAME.ZIP", 2048, "12-01-26", "A game"),
                        std::string(33, ' ') + "■ TAPE #: 7"_cp.str(),
                        Line("CHESS.ZIP", 1024, "11-01-26", "Chess game")}) {
    want.push_back(l);
  }
  for (const auto& l : head("Main: 2) Texts")) want.push_back(l);
  want.push_back(Line("README.TXT", 1024, "10-01-26", "Read me"));
  for (const auto& l : head("Second: 1) Only")) want.push_back(l);
  // The text of HEAD.TXT stands where its include line was, without the colour code; the include
  // of NONE.TXT, which does not exist, leaves no line.
  want.push_back("Header text");
  want.push_back(Line("ONE.ZIP", 3072, "10-01-26", "One"));
  want.push_back(std::string(31, ' ') + " second line");
  EXPECT_EQ(s.Read(name), Crlf(want));
}

INSTANTIATE_TEST_SUITE_P(EachBbsType, MasterList, ::testing::Values(1, 2, 3, 4));

TEST(MasterListSelection, OnlyTheChosenConferenceAndAreas) {
  ReportSite s(StatsSite(1));
  s.Unattended();
  // 0(2) picks area 2 of conference 0, so Games, which is area 1, and the whole of conference 1
  // must be absent.
  s.Batch("LIST", "LIST 0(2)");
  const std::string list = s.Read("C:\\FILES.LST");
  EXPECT_EQ(list.find("Games"), std::string::npos);
  EXPECT_NE(list.find("Main: 2) Texts"), std::string::npos);
  EXPECT_EQ(list.find("Second"), std::string::npos);
}

}  // namespace
}  // namespace reports_test
