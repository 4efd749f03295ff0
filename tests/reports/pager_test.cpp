// The log pager on a log far longer than its offset window: paging
// forwards and back, End, the searches, and the window that never grows
// past its capacity.
#include "reports/pager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report_site.h"
#include "reports/painters.h"
#include "reports/report_frame.h"

namespace reports_test {
namespace {

// Drives the log pager with typed keys over a 30000-line log and checks the screen rows it leaves.
// SetUp writes the log and draws the frame; Show queues the keys, runs a new reader and pager, and
// can report the most offsets kept. With room for 300 offsets, End, deep paging and the searches
// have to pass far more lines than the window holds. The keys end in Esc, which closes the pager.
constexpr int kLines = 30000;
constexpr std::size_t kCapacity = 300;

std::string LogLine(int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(D),USER %05d,12-%02d-26,10:00,FILE%05d.ZIP,1,0,1500", n,
                1 + n % 28, n);
  return buf;
}

class PagerTest : public ::testing::Test {
 protected:
  ReportSite s{zolt::fixtures::SiteSpec{}};
  reports::ReportRun run{s.app};
  reports::PagerState st;

  void SetUp() override {
    std::string text;
    for (int n = 1; n <= kLines; ++n) text += LogLine(n) + "\r\n";
    s.Write("C:\\BIG.LOG", text);
    run.Title = "- Transfer Log Viewer";
    reports::DrawReportFrame(run);
    st.PagerMode = 1;
    st.DateInField3 = true;
  }

  reports::PagerEnd Show(const std::string& keys, std::size_t* most = nullptr) {
    s.console.Type(keys);
    reports::LogReader file(s.fs, "C:\\BIG.LOG");
    reports::Pager pager(
        run, file, st,
        [this](int row, const std::string& line) { reports::PaintReportLine(run, row, line); },
        kCapacity);
    const reports::PagerEnd end = pager.Show();
    if (most) *most = pager.MostOffsetsKept();
    return end;
  }
  std::string Row(int r) { return s.console.RowText(r); }
  static std::string Shown(int n) {
    std::string l = LogLine(n);
    // RowText gives the full 80 columns, so the 52-character line is padded to compare equal.
    l.resize(80, ' ');
    return l;
  }
};

TEST_F(PagerTest, FirstPageAndStatusBar) {
  EXPECT_EQ(Show("{Esc}"), reports::PagerEnd::kDone);
  EXPECT_EQ(Row(4), Shown(1));
  EXPECT_EQ(Row(22), Shown(19));
  EXPECT_EQ(s.console.TextAt(24, 1, 74),
            "↑/↓│<Enter>=More│[PgUp/PgDn]│[Home/End]│(D)=Start Date│(S)earch│<Esc>=Quit");
  EXPECT_EQ(s.console.TextAt(1, 73, 6), "[  0%]");
}

TEST_F(PagerTest, EndShowsTheLastLinesWithinABoundedWindow) {
  std::size_t most = 0;
  EXPECT_EQ(Show("{End}{Esc}", &most), reports::PagerEnd::kDone);
  EXPECT_LE(most, kCapacity);
  // Rows 4 to 22 hold 19 lines, so the top one is 30000 - 18 = 29982.
  EXPECT_EQ(Row(4), Shown(kLines - 18));
  EXPECT_EQ(Row(22), Shown(kLines));
  EXPECT_EQ(s.console.TextAt(24, 1, 20), "*** END OF FILE *** ");
}

TEST_F(PagerTest, DeepPagingThenPageUpAndHome) {
  std::string keys;
  for (int i = 0; i < 150; ++i) keys += "{PgDn}";
  std::size_t most = 0;
  Show(keys + "{Esc}", &most);
  EXPECT_LE(most, kCapacity);
  EXPECT_EQ(Row(4), Shown(19 * 150 + 1));
  // PgUp goes back from the line just read by ScreenRows + 15 lines.
  Show(keys + "{PgUp}{Esc}");
  EXPECT_EQ(Row(4), Shown(19 * 151 + 1 - 40));
  Show(keys + "{Down}{Esc}");
  EXPECT_EQ(Row(4), Shown(19 * 150 + 2));
  Show("{PgDn}{PgDn}{Home}{Esc}");
  EXPECT_EQ(Row(4), Shown(1));
}

TEST_F(PagerTest, TextSearchFindsTheLineAndShowsItFirst) {
  Show("Sfile12345{Enter}{Esc}");
  EXPECT_EQ(Row(4), Shown(12345));
  EXPECT_EQ(Row(5), Shown(12346));
  EXPECT_EQ(st.SearchText, "FILE12345");
}

TEST_F(PagerTest, SearchNotFoundSaysSoWithTheLastLines) {
  std::size_t most = 0;
  Show("Snowhere{Enter}{Esc}", &most);
  EXPECT_LE(most, kCapacity);
  EXPECT_EQ(s.console.TextAt(24, 1, 37), "*** END OF FILE ***  [FILE NOT FOUND]");
  EXPECT_EQ(Row(22), Shown(kLines));
}

TEST_F(PagerTest, DateSearchMatchesField3InEitherDateForm) {
  // A line written by the adopt command carries a four-digit year.
  s.Append("C:\\BIG.LOG", "(U),SYSOP,12-29-2026,09:00,LAST.ZIP,-,0,LOCAL\r\n");
  // The eight backspaces clear the date in the field. The appended line is the one line dated the
  // 29th, so a match on row 4 can only come from reading 26 and 2026 as the same year.
  Show("D{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}12-29-26{Enter}{Esc}");
  EXPECT_EQ(s.console.TextAt(4, 1, 30), "(U),SYSOP,12-29-2026,09:00,LAS");
}

TEST_F(PagerTest, ShortDateIsRefusedAndThePagerGoesOn) {
  // 7-4-96 has six characters instead of eight, so no search is set, and PgDn still moves the top
  // line from 1 to 20.
  Show("D{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}7-4-96{Enter}{PgDn}{Esc}");
  EXPECT_EQ(st.PagerSearch, reports::kNoSearch);
  EXPECT_EQ(Row(4), Shown(20));
}

}  // namespace
}  // namespace reports_test
