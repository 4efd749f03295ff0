// Zippy Scan and New Uploads Scan: which entries the result file gets, the
// terms highlighted in the pager, the refused search text, the area prompt
// of a run from the area screen.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"
#include "report_site.h"
#include "reports/listing_scans.h"

namespace reports_test {
namespace {

// Runs the scans and the file listing on a small site with the answers typed ahead, then checks
// TEMP.TXT, the screen or the tones. A scan asks for its search text or date and, from the area
// screen, for an area; it writes the matching entries with their continuation lines under an area
// heading and shows the result in the pager until Esc. The queued keys must follow that order.
// ScanSite's entries share words across areas and have dates on both sides of the year 2000.
zolt::fixtures::SiteSpec ScanSite(int type = 1) {
  zolt::fixtures::SiteSpec spec;
  spec.bbs_type = type;
  spec.confs.resize(2);
  spec.confs[0].name = "Main";
  spec.confs[0].areas.resize(2);
  spec.confs[0].areas[0].name = "Games";
  spec.confs[0].areas[0].listing =
      Crlf({Line("CHESS.ZIP", 10, "02-15-96", "Chess game"), Cont("Plays well"),
            Line("DRAW.ZIP", 10, "01-05-00", "Drawing tool"), Cont("With chess fonts"),
            Line("GOLF.ZIP", 10, "12-31-99", "Golf game")});
  spec.confs[0].areas[1].name = "Tools";
  spec.confs[0].areas[1].listing = Crlf({Line("EDIT.ZIP", 10, "01-01-95", "Editor")});
  spec.confs[1].name = "Other";
  spec.confs[1].areas[0].name = "More";
  spec.confs[1].areas[0].listing = Crlf({Line("CHECKERS.ZIP", 10, "03-01-96", "Board game")});
  return spec;
}

// An area's heading stands once before its first match, and an area without a match gets none.
// Areas count from 1, so the first area of Main ends in "Main...[#1] Games".
std::string Heading(const std::string& conf, int area, const std::string& name) {
  return "■ Match(s) Found: "_cp.str() + conf + "...[#" + std::to_string(area) + "] " + name;
}

struct TermCase {
  const char* name;
  const char* answer;
  std::vector<std::string> result;
};

class Zippy : public ::testing::TestWithParam<TermCase> {};

TEST_P(Zippy, ResultFileHoldsTheMatchingEntries) {
  ReportSite s(ScanSite());
  s.console.Type(std::string(GetParam().answer) + "{Enter}{End}{Esc}");
  s.Run("Z");
  EXPECT_EQ(s.Read("C:\\TEMP.TXT"), Crlf(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Terms, Zippy,
    ::testing::Values(
        TermCase{"and_in_any_line",
                 "chess & game",
                 {Heading("Main", 1, "Games"), Line("CHESS.ZIP", 10, "02-15-96", "Chess game"),
                  Cont("Plays well")}},
        TermCase{"or",
                 "golf | board",
                 {Heading("Main", 1, "Games"), Line("GOLF.ZIP", 10, "12-31-99", "Golf game"),
                  Heading("Other", 1, "More"), Line("CHECKERS.ZIP", 10, "03-01-96", "Board game")}},
        TermCase{"single",
                 "chess",
                 {Heading("Main", 1, "Games"), Line("CHESS.ZIP", 10, "02-15-96", "Chess game"),
                  Cont("Plays well"), Line("DRAW.ZIP", 10, "01-05-00", "Drawing tool"),
                  Cont("With chess fonts")}},
        TermCase{"nothing", "nowhere", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZippyScan, BothSymbolsAreRefusedAndAskedAgain) {
  ReportSite s(ScanSite());
  s.console.Type("a & b | c{Enter}");
  // Answers the second prompt: the refused text gave the one tone, and Esc leaves before a result
  // file is written.
  s.console.Type("{Esc}");
  s.Run("Z");
  ASSERT_EQ(s.console.Beeps().size(), 1u);
  EXPECT_FALSE(s.Has("C:\\TEMP.TXT"));
}

TEST(ZippyScan, PagerShowsTheEntriesWithTheTermsHighlighted) {
  ReportSite s(ScanSite());
  s.console.Type("game{Enter}");
  s.console.Type("{Esc}");
  s.Run("Z");
  EXPECT_EQ(s.console.TextAt(4, 1, 30), "■ Match(s) Found: Main...[#1] ");
  const std::string chess = s.console.RowText(5);
  // The description starts in column 34, after 33 characters of name, size and date, so "Chess
  // game" ends in column 43 and 37 blanks fill the row. "game" starts in column 40, which is why
  // the colours are read at 40 and 34.
  EXPECT_EQ(chess, Line("CHESS.ZIP", 10, "02-15-96", "Chess game") + std::string(80 - 43, ' '));
  // "game" stands out in black on grey; the rest of the description is cyan.
  EXPECT_EQ(s.console.AttrAt(5, 40), 0x70);
  EXPECT_EQ(s.console.AttrAt(5, 34), 0x0B);
  EXPECT_EQ(s.console.AttrAt(5, 1), 0x09);
}

TEST(ZippyScan, AnEntryOfMoreThanSixtyLinesIsCut) {
  zolt::fixtures::SiteSpec spec = ScanSite();
  std::vector<std::string> lines = {Line("LONG.ZIP", 10, "01-01-96", "Long one")};
  for (int i = 0; i < 70; ++i) lines.push_back(Cont("line " + std::to_string(i)));
  spec.confs[0].areas[1].listing = Crlf(lines);
  ReportSite s(spec);
  s.console.Type("long one{Enter}{Esc}");
  s.Run("Z");
  std::vector<std::string> want = {Heading("Main", 2, "Tools")};
  want.insert(want.end(), lines.begin(), lines.begin() + 60);
  EXPECT_EQ(s.Read("C:\\TEMP.TXT"), Crlf(want));
}

TEST(ZippyScan, FromTheAreaScreenOneAreaOfTheCurrentConference) {
  ReportSite s(ScanSite());
  // The typed 2 decides, not the area 1 passed to Run. Tools has only EDIT.ZIP, which does not
  // contain "game", so the result is empty.
  s.console.Type("game{Enter}2{Enter}{Esc}");
  s.Run("Z", 2, 0, 1);
  EXPECT_EQ(s.Read("C:\\TEMP.TXT"), "");
  // CHECKERS.ZIP also says "game", but it belongs to conference 1 and the run is limited to
  // conference 0.
  s.console.Type("game{Enter}1{Enter}{Esc}");
  s.Run("Z", 2, 0, 1);
  EXPECT_NE(s.Read("C:\\TEMP.TXT").find("GOLF.ZIP"), std::string::npos);
  EXPECT_EQ(s.Read("C:\\TEMP.TXT").find("CHECKERS"), std::string::npos);
  // An area beyond the conference: a tone and the end.
  s.console.ClearBeeps();
  // Main has two areas, so 9 is out of range. No Esc is queued, because the run ends before the
  // pager would open.
  s.console.Type("game{Enter}9{Enter}");
  s.Run("Z", 2, 0, 1);
  EXPECT_EQ(s.console.Beeps().size(), 1u);
}

TEST(NewUploadsScan, DatesCompareWithTheirCentury) {
  ReportSite s(ScanSite());
  // 12-31-99: the entry of 01-05-00 is newer (the keys carry the century).
  s.console.Type("{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}12-31-99{Enter}{Esc}");
  s.Run("U");
  // The date asked for is itself included, so GOLF.ZIP of 12-31-99 is in; CHESS.ZIP of 02-15-96 is
  // older and stays out. Compared on two digits alone, 00 would come before 99 and DRAW.ZIP would
  // be lost.
  EXPECT_EQ(s.Read("C:\\TEMP.TXT"),
            Crlf({Heading("Main", 1, "Games"), Line("DRAW.ZIP", 10, "01-05-00", "Drawing tool"),
                  Cont("With chess fonts"), Line("GOLF.ZIP", 10, "12-31-99", "Golf game")}));
  // From 01-01-96 on, CHESS.ZIP and CHECKERS.ZIP qualify, one from each conference, while EDIT.ZIP
  // of 01-01-95 is a year too old.
  s.console.Type("{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}01-01-96{Enter}{Esc}");
  s.Run("U");
  const std::string t = s.Read("C:\\TEMP.TXT");
  EXPECT_NE(t.find("CHESS.ZIP"), std::string::npos);
  EXPECT_NE(t.find("CHECKERS.ZIP"), std::string::npos);
  EXPECT_EQ(t.find("EDIT.ZIP"), std::string::npos);
}

TEST(FileListing, ShowsTheCurrentAreaInColour) {
  ReportSite s(ScanSite());
  s.console.Type("{Esc}");
  s.Run("V", 2, 0, 1);
  EXPECT_EQ(s.console.RowText(4),
            Line("CHESS.ZIP", 10, "02-15-96", "Chess game") + std::string(80 - 43, ' '));
  // The bar stands in column 32 and the text starts in column 34; 31 + 12 + 37 characters make up
  // the 80 columns.
  EXPECT_EQ(s.console.RowText(5), std::string(31, ' ') + "│ Plays well" + std::string(37, ' '));
  EXPECT_EQ(s.console.AttrAt(5, 32), 0x08);
  // Continuation text is plain cyan, without the bright bit that the first description line has in
  // 0x0B.
  EXPECT_EQ(s.console.AttrAt(5, 34), 0x03);
}

TEST(Reports, UnknownLettersDrawNothing) {
  ReportSite s(ScanSite());
  for (const char* letter : {"", "-", "Q", "9"}) {
    s.Run(letter);
    // The 25 rows are joined by 24 newlines, so bare newlines mean a blank screen. The letters
    // share one site, so whatever an earlier one drew would still show here.
    EXPECT_EQ(s.console.Text(), std::string(24, '\n')) << letter;
  }
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

// The listing as the BBS left it: any line ends, text after a Ctrl+Z.
TEST(ZippyScan, LineEndsOfAnyFormAndTheEndMark) {
  zolt::fixtures::SiteSpec spec = ScanSite();
  spec.confs.resize(1);
  spec.confs[0].areas.resize(1);
  ReportSite s(spec);
  const std::string a = Line("CHESS.ZIP", 10, "02-15-96", "Chess game");
  const std::string b = Line("GOLF.ZIP", 10, "12-31-99", "Golf game");
  // The lines end in LF, CR, LF and CR LF in turn, and the result file has CR LF throughout.
  // LATE.ZIP would match "chess" too, but it follows the Ctrl+Z, where reading has to stop.
  s.Write(s.site.ListingPath(0, 1), "Chess header\n" + a + "\r" + Cont("Plays well") + "\n" + b +
                                        "\r\n\x1A" + Line("LATE.ZIP", 10, "01-01-96", "Chess"));
  s.console.Type("chess{Enter}{Esc}");
  s.Run("Z");
  // "Chess header" belongs to no file entry, yet it matches and is written as a line of its own
  // under the heading.
  EXPECT_EQ(s.Read("C:\\TEMP.TXT"),
            Crlf({Heading("Main", 1, "Games"), "Chess header", a, Cont("Plays well")}));
}

}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

TEST(ZippyScan, SameResultOnEveryBbsType) {
  for (int type : {1, 2, 3, 4}) {
    SCOPED_TRACE(type);
    // A new site for each type, so a TEMP.TXT from the type before cannot satisfy the check.
    ReportSite s(ScanSite(type));
    s.console.Type("chess & game{Enter}{Esc}");
    s.Run("Z");
    EXPECT_EQ(s.Read("C:\\TEMP.TXT"),
              Crlf({Heading("Main", 1, "Games"), Line("CHESS.ZIP", 10, "02-15-96", "Chess game"),
                    Cont("Plays well")}));
  }
}

}  // namespace
}  // namespace reports_test
