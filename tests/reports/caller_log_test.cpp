// The caller-log functions on a BbsType 1 log: node statistics per day,
// Last Callers' logon lines, the viewer's colours, and the other dialects'
// logon lines.
#include "reports/caller_log.h"

#include <gtest/gtest.h>

#include <string>

#include "common/screen_rows.h"
#include "report_site.h"

namespace reports_test {
namespace {

const std::string kCaller = "C:\\BBS\\CALLER1";

// Made so that every column of the statistics can be worked out by hand. 12-19-26 has two logons,
// one post, one download, one new user and 30 + 690 = 720 minutes, half of the 1440 in a day.
// 12-20-26 has one logon and one upload but no "Minutes Used" line. JOE's logoff line starts with
// date and time like a logon and must not count as a call.
std::string Log() {
  return Crlf({
      std::string(62, '*'),
      "12-19-26 (10:00) JOE USER (PORTLAND, ME)",
      "      Message Left (#1) to ALL",
      "      (D) GAME.ZIP      (300 cps)",
      "      Minutes Used: 30",
      "12-19-26 (10:40) JOE USER logged off",
      "12-19-26 (11:00) ANN NEW (BATH, ME)",
      "      * NEW USER *  Registered as ANN NEW",
      "      Minutes Used: 690",
      "12-20-26 (09:00) BOB (CAMDEN, ME)",
      "      (U) X.ZIP         (100 cps)",
      "      Credits Used: 5 of 100",
      "      Carrier Lost - caller dropped",
  });
}

class CallerLog : public ::testing::Test {
 protected:
  ReportSite s{zolt::fixtures::SiteSpec{}};
  // Runs before each test body, so a test can still remove or replace the log before it calls Run.
  void SetUp() override { s.Write(kCaller, Log()); }
};

TEST_F(CallerLog, NodeStatsOneRowPerDay) {
  // Node 1 (Enter), the first date of the log (Enter), a key at the end.
  s.console.Type("{Enter}{Enter}{Enter}");
  s.Run("B");
  test_common::ExpectRow(s.console, 2,
                         "                    « ZΩLT 1.05 - BBS Node Stats (Node 1) »");
  EXPECT_EQ(s.console.RowText(4),
            "    DATE       CALLS    POSTS     UL'S     DL'S  NEW USERS MINS USED (PCT)      ");
  // Drops the blanks that fill up the screen row, so the expected text can end at its last visible
  // character.
  auto trimmed = [](std::string r) {
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  };
  // In column order: 2 calls, 1 post, 0 uploads, 1 download, 1 new user, 720 minutes, 50%.
  EXPECT_EQ(trimmed(s.console.RowText(5)),
            "  12-19-26" + std::string(8, ' ') + "2 " + std::string(7, ' ') + "1 " +
                std::string(7, ' ') + "0 " + std::string(7, ' ') + "1 " + std::string(7, ' ') +
                "1 " + std::string(6, ' ') + "720 " + std::string(4, ' ') + "50%");
  // With no minutes logged for the day, both the minutes and the percentage show a dash, not 0.
  EXPECT_EQ(trimmed(s.console.RowText(6)), "  12-20-26" + std::string(8, ' ') + "1 " +
                                               std::string(7, ' ') + "0 " + std::string(7, ' ') +
                                               "1 " + std::string(7, ' ') + "0 " +
                                               std::string(7, ' ') + "0 " + "       -       -");
  EXPECT_EQ(s.console.AttrAt(5, 3), 0x0F);
  // Rows and columns count from 1. The last dash stands in column 72, so column 70 is a blank of
  // the same field, and it has the dim colour too.
  EXPECT_EQ(s.console.AttrAt(6, 70), 0x08);
}

TEST_F(CallerLog, NodeStatsFromALaterDate) {
  // The typed date takes the place of the offered first date, so 12-20-26 moves up to row 5 and
  // row 6 stays blank.
  s.console.Type("{Enter}12-20-26{Enter}{Enter}");
  s.Run("B");
  EXPECT_EQ(s.console.TextAt(5, 3, 8), "12-20-26");
  EXPECT_EQ(s.console.TextAt(6, 3, 8), "        ");
}

TEST_F(CallerLog, LastCallersListsLogonsNotLogoffs) {
  s.console.Type("{Enter}{Esc}");
  s.Run("L");
  // Logon lines are copied unchanged and in log order; JOE's line of 10:40 is the one dated line
  // left out.
  EXPECT_EQ(s.Read("C:\\Temp.txt"),
            Crlf({"12-19-26 (10:00) JOE USER (PORTLAND, ME)", "12-19-26 (11:00) ANN NEW (BATH, ME)",
                  "12-20-26 (09:00) BOB (CAMDEN, ME)"}));
}

TEST_F(CallerLog, ViewerColoursTheLinesByKeyword) {
  s.console.Type("{Enter}{Esc}");
  s.Run("C");
  // The first log line is on row 4, so log line n is on row n + 3: "Carrier Lost", the 13th, is on
  // row 16. Column 7 is the first one after the indent of six blanks.
  EXPECT_EQ(s.console.TextAt(4, 1, 62), std::string(62, '*'));
  EXPECT_EQ(s.console.AttrAt(4, 1), 0x05);
  EXPECT_EQ(s.console.AttrAt(5, 1), 0x0A);   // a date line
  EXPECT_EQ(s.console.AttrAt(6, 7), 0x0B);   // Message Left
  EXPECT_EQ(s.console.AttrAt(7, 7), 0x0F);   // (D)
  EXPECT_EQ(s.console.AttrAt(16, 7), 0x0C);  // Carrier Lost
  EXPECT_EQ(s.console.TextAt(7, 1, 12), "      (D) GA");
}

TEST_F(CallerLog, MissingLogEndsWithATone) {
  std::filesystem::remove(s.site.Host(kCaller));
  s.console.Type("{Enter}");
  s.Run("C");
  ASSERT_EQ(s.console.Beeps().size(), 1u);
  EXPECT_EQ(s.console.Beeps()[0].ticks, 2);
}

TEST(CallerLogDialects, LastCallersOfTypes2And4) {
  {
    zolt::fixtures::SiteSpec spec;
    spec.bbs_type = 2;
    ReportSite s(spec);
    // A line without a logon is dropped even though it names the same caller.
    s.Write(kCaller, Crlf({"10:00 Node 1 12/19/26 JOE logged on at 2400", "JOE posted message"}));
    s.console.Type("{Enter}{Esc}");
    s.Run("L");
    EXPECT_EQ(s.Read("C:\\Temp.txt"), Crlf({"10:00 Node 1 12/19/26 JOE logged on at 2400"}));
  }
  {
    zolt::fixtures::SiteSpec spec;
    spec.bbs_type = 4;
    spec.edit_cfg = [](zolt::demo::ZoltCfg& c) { c.CallerLogPrefix = "C:\\BBS\\"; };
    ReportSite s(spec);
    const std::string logon = "-- Node 1 ------------------ 10:00:00 ----";
    s.Write("C:\\BBS\\LOG1.TXT",
            Crlf({logon, "CONNECTED 14400", "JOE      User entered name JOE SMITH here"}));
    s.console.Type("{Enter}{Esc}");
    s.Run("L");
    // Several log lines make one line of output: the time comes from the node banner, JOE from the
    // start of the "User entered name" line, and the rest of that line's text is put in capitals.
    // The CONNECTED line leaves no trace.
    EXPECT_EQ(s.Read("C:\\Temp.txt"),
              Crlf({" @X0A10:00:00 @X02JOE      @X07- @X0BE SMITH HERE@X03 at "}));
  }
}

}  // namespace
}  // namespace reports_test
