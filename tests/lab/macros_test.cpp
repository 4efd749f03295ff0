/*
 * Tests how |XX codes in a text are replaced by the values of a lab run. Single codes are checked
 * through a table against one set of sample values, and further tests alter a field to reach a
 * special case. A description code can need more than one line: ExpandMacros then fills in the
 * first and records the rest in a PendingInsertion, from which InsertionLines builds the following
 * lines. TranslateTemplate does this for a whole file.
 */
#include "lab/macros.h"

#include <gtest/gtest.h>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/cp437.h"
#include "dos/paths.h"

namespace lab {
namespace {

// Uploader and UploaderPlain differ only by the colour code, so a test can tell |NM from |NU.
// Nothing is set for the oldest file date, and |OF therefore gives NONE.
MacroValues SampleValues() {
  MacroValues v;
  v.ResultLine = "Scanning done";
  v.TypeName = "ZIP";
  v.ArchiveInfo = "PkWare's PKZIP v2.0";
  v.FileName = "GAME.ZIP";
  v.FullPath = "C:\\UP\\GAME.ZIP";
  v.FilePath = "C:\\UP\\";
  v.PicWidth = "640";
  v.Uploader = "@X0FJohn Doe";
  v.UploaderPlain = "John Doe";
  v.NewestDate = "96-03-20";
  v.TodayYmd = "96-03-20";
  v.TimeHhMm = "14:35:10";
  v.OriginalSize = "20480";
  v.Ratio = "55%";
  v.FileSize = 1234;
  v.FileCount = 7;
  v.DizFlag = "φ DIZ"_cp.str();
  v.Description = {"@X0EA great game", "Second line", "Third line"};
  v.VirusName = "Jerusalem virus";
  v.FirstFinder = "McAfee";
  v.ScanVersion = "2.2.1";
  v.LastRunVersion = "2.2.1";
  v.Scanners[1].Result = "PASSED";
  v.Scanners[1].NameVersion = "McAfee 2.2.1";
  v.TestResult = "CRC ERRORS FOUND!";
  v.DupeChecker = "ZDCS";
  return v;
}

struct MacroCase {
  std::string text;
  std::string expected;
  // Selects the order in which 96-03-20 is shown: 0 gives 03.20.96, 1 gives 20.03.96 and 2 gives
  // 96.03.20.
  int date_format = 0;
};

class MacroTable : public ::testing::TestWithParam<MacroCase> {};

TEST_P(MacroTable, Expands) {
  MacroValues v = SampleValues();
  v.DateFormat = GetParam().date_format;
  EXPECT_EQ(Expanded(GetParam().text, v), GetParam().expected) << GetParam().text;
}

// A number in brackets is a fixed width that both pads and cuts: |FS[8] adds four blanks to 1234,
// and |FN[4] shortens GAME.ZIP to GAME. Unknown codes and lone bars stay as written. |DW gives the
// description line without its colour codes, |DZ with them.
INSTANTIATE_TEST_SUITE_P(
    Codes, MacroTable,
    ::testing::Values(MacroCase{"Size: |FS[8] bytes", "Size: 1234     bytes"},
                      MacroCase{"|fs|FS", "12341234"},  // codes are case-blind
                      MacroCase{"|ud", "20.03.96", 1}, MacroCase{"|ud", "03.20.96", 0},
                      MacroCase{"|ud", "96.03.20", 2},
                      MacroCase{"Newest |NF, oldest |OF", "Newest 03.20.96, oldest NONE"},
                      MacroCase{"|ND", "NONE"}, MacroCase{"|XY stays", "|XY stays"},
                      MacroCase{"a | b |", "a | b |"},
                      MacroCase{"|FN in |FP (|FF)", "GAME.ZIP in C:\\UP\\ (C:\\UP\\GAME.ZIP)"},
                      MacroCase{"|AT: |AI", "ZIP: PkWare's PKZIP v2.0"},
                      MacroCase{"by |NU", "by John Doe"}, MacroCase{"|NM", "@X0FJohn Doe"},
                      MacroCase{"|UT node |UN", "14:35 node 1"},
                      MacroCase{"|US/|CR/|#F", "20480/55%/7"},
                      MacroCase{"[|DF]", "[" + "φ DIZ"_cp.str() + "]"}, MacroCase{"|VS", "v0.71"},
                      MacroCase{"|V1 by |S1", "PASSED by McAfee 2.2.1"},
                      MacroCase{"|VN found by |VP", "Jerusalem virus found by McAfee"},
                      MacroCase{"|TC", "CRC ERRORS FOUND!"},
                      MacroCase{"|TA|TV|VR|TD", "PASSEDPASSEDPASSEDPASSED"},
                      MacroCase{"|DT", "ZDCS Dupe checking"}, MacroCase{"|NL", "\r"},
                      MacroCase{"|GW[5]x", "640  x"}, MacroCase{"|FN[4]", "GAME"},
                      MacroCase{"|BM", "Scanning done"}, MacroCase{"|DW", "A great game"},
                      MacroCase{"|DZ", "@X0EA great game"}, MacroCase{"|VT", "Virus scan"}));

// An empty version would leave a stray blank, so the code swallows the one behind it: "|VV scan"
// becomes "scan", and after |vp just one blank remains.
TEST(Macros, VersionCodeTakesItsBlankWhenNoneWasReported) {
  MacroValues v = SampleValues();
  v.LastRunVersion.clear();
  EXPECT_EQ(Expanded("|VV scan", v), "scan");
  EXPECT_EQ(Expanded("|vp |vv scan", v), "McAfee scan");
  v.LastRunVersion = "2.2.1";
  EXPECT_EQ(Expanded("|vp |vv scan", v), "McAfee 2.2.1 scan");
}

TEST(Macros, ScannerCountForms) {
  MacroValues v = SampleValues();
  // With one scanner |VT uses the ready-made text, with several it shows the count; the table
  // above has the plain form for when no count is set.
  v.ScanCount = 1;
  v.OneScannerText = "McAfee 2.2.1 scan";
  EXPECT_EQ(Expanded("|VT", v), "McAfee 2.2.1 scan");
  v.ScanCount = 3;
  EXPECT_EQ(Expanded("|VT", v), "Virus scanned x3");
  v.FirstFinder.clear();
  // With no finder recorded, the name is taken from "McAfee 2.2.1" without its version.
  EXPECT_EQ(Expanded("|VP", v), "McAfee");  // scanner 1's name
  v.DupeChecker.clear();
  EXPECT_EQ(Expanded("|DT", v), "Dupe checking");
}

TEST(Macros, ValueHoldingItsOwnCodeStops) {
  MacroValues v = SampleValues();
  // Replaced text is searched for codes again, so this value would grow by an x and a y on each
  // round without end.
  v.Uploader = "x|NMy";
  std::string out = Expanded("|NM", v);
  // The bound shows that expansion stops; the exact text is left open.
  EXPECT_LE(out.size(), 20000u);
}

TEST(Macros, ValueHoldingAnotherCodeIsExpandedToo) {
  MacroValues v = SampleValues();
  v.Uploader = "[|FN]";
  EXPECT_EQ(Expanded("|NM", v), "[GAME.ZIP]");
}

TEST(Macros, DescriptionInsertion) {
  MacroValues v = SampleValues();
  PendingInsertion p;
  std::string line = "    |DZ[40,10]<";
  ExpandMacros(line, v, p);
  // The colour code counts towards the width: 16 characters plus 24 blanks make 40.
  EXPECT_EQ(line, "    " + std::string("@X0EA great game") + std::string(24, ' ') + "<");
  auto more = InsertionLines(p, v, 60);
  ASSERT_EQ(more.size(), 2u);
  // Later lines repeat what surrounds the code, here four blanks in front and "<" behind, and are
  // padded to the same 40 columns so that the right edge lines up.
  EXPECT_EQ(more[0], "    Second line" + std::string(29, ' ') + "<");
  EXPECT_EQ(more[1], "    Third line" + std::string(30, ' ') + "<");

  // At the start of a line only the first description line goes in.
  line = "|DZ";
  ExpandMacros(line, v, p);
  EXPECT_EQ(line, "@X0EA great game");
  EXPECT_TRUE(InsertionLines(p, v, 60).empty());

  // The line limit: m, else the caller's; 0 counts as 1.
  line = "> |DW[0,2]";
  // Width 0 means no padding. The limit of 2 includes the line holding the code, which leaves one
  // line to insert.
  ExpandMacros(line, v, p);
  EXPECT_EQ(line, "> A great game");
  EXPECT_EQ(InsertionLines(p, v, 60).size(), 1u);
  line = "> |DW";
  ExpandMacros(line, v, p);
  EXPECT_EQ(InsertionLines(p, v, 2).size(), 1u);
  line = "> |DW[0,0]";
  ExpandMacros(line, v, p);
  EXPECT_TRUE(InsertionLines(p, v, 60).empty());
}

TEST(Macros, TemplateTranslationAndWidth) {
  test_common::TempDir dir;
  dir.Write("TPL.TXT", "Header |FN\r\n  |DW[30]\r\nEnd   \r\n");
  dos::Fs fs = test_common::DriveC(dir.path());
  MacroValues v = SampleValues();
  ASSERT_TRUE(TranslateTemplate(fs, "TPL.TXT", "UPDESC.KRX", 60, v));
  // Blanks at the end of a template line are trimmed, as on "End" and on the line that held
  // |DW[30]. The inserted lines keep their padding: 11 + 19 and 10 + 20 characters.
  EXPECT_EQ(dir.Read("UPDESC.KRX"), "Header GAME.ZIP\r\n  A great game\r\n  Second line" +
                                        std::string(19, ' ') + "\r\n  Third line" +
                                        std::string(20, ' ') + "\r\nEnd\r\n");
  EXPECT_FALSE(TranslateTemplate(fs, "MISSING.TXT", "OUT.TXT", 60, v));
  // A missing template must not leave an empty output file behind.
  EXPECT_FALSE(dir.Has("OUT.TXT"));

  bool applied = false;
  // The first description code decides, in either case of letters, so 38 wins over the 20 further
  // down.
  EXPECT_EQ(TemplateWidth({"Top", "  |dz[38,5]", "|DW[20]"}, "Top", true, applied), 38);
  EXPECT_TRUE(applied);
  // applied is still true from the call before, so the next check shows that it is reset when no
  // code is found.
  EXPECT_EQ(TemplateWidth({"no code"}, "x", true, applied), -1);
  EXPECT_FALSE(applied);
}

// An extension is replaced and a missing one added, which means a .CMT name maps to itself.
TEST(Macros, MacroFileTargetName) {
  EXPECT_EQ(MacroFileTarget("ADS.TXT"), "ADS.CMT");
  EXPECT_EQ(MacroFileTarget("ADS"), "ADS.CMT");
  EXPECT_EQ(MacroFileTarget("ADS.CMT"), "ADS.CMT");  // refused by step 7
}

}  // namespace
}  // namespace lab
