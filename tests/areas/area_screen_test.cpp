/*
 * Drives the area screen by queueing keys on the site's console, running AreaScreen until a key
 * ends it, and then checking the returned action, the screen cells, the beeps and the area list.
 * Reports, tools and hooks are recorded instead of judged by their effects. Most tests share a
 * fixture with conference 0 current, while the layout cases build a site each. The last groups
 * cover reordering with O and choosing a target through PickTargetArea.
 */
#include "areas/area_screen.h"

#include <gtest/gtest.h>

#include "areas/areas_site.h"
#include "common/screen_rows.h"
#include "startup/main_sequence.h"

namespace areas {
namespace {

using areas_test::AreaRecord;
using areas_test::AreasSite;
using areas_test::Attr;
using test_common::ExpectRow;

class AreaScreenTest : public ::testing::Test, public AreasSite {
 protected:
  AreaScreenTest() { Current(0); }
  // The keys are queued before the screen starts, so the string has to end with one that makes
  // AreaScreen return. The highlight carries over from one Run to the next.
  AreaScreenResult Run(const std::string& keys) {
    console.Type(keys);
    return AreaScreen(sel);
  }
};

struct LayoutCase {
  int count;
  int rows;
  // Nonzero makes the screen 25 rows high, whatever rows says.
  int remote;
  int first;  // screen row of the first area
  int shown;  // areas listed
};

class AreaScreenLayout : public ::testing::TestWithParam<LayoutCase> {};

// The blank cells checked just above the first area and just below the last prove that exactly the
// expected number is listed.
TEST_P(AreaScreenLayout, ShortListsAreCentredLongOnesStartOnRowFive) {
  const LayoutCase& c = GetParam();
  AreasSite site(3, c.count);
  site.app.settings.ConfiguredRows = static_cast<std::int16_t>(c.rows);
  site.state.RemoteMode = c.remote;
  site.Current(0);
  site.console.Type("{Esc}");
  AreaScreen(site.sel);
  EXPECT_EQ(site.state.ScreenRows, c.remote ? 25 : c.rows);
  EXPECT_EQ(site.At(c.first, 24, 13), "  [01] AREA 1");
  EXPECT_EQ(site.At(c.first - 1, 24, 13), std::string(13, ' '));
  const std::string last = std::to_string(c.shown);
  const std::string line = "  [" + std::string(c.shown < 10 ? "0" : "") + last + "] AREA " + last;
  EXPECT_EQ(site.At(c.first + c.shown - 1, 24, static_cast<int>(line.size())), line);
  EXPECT_EQ(site.At(c.first + c.shown, 24, 13), std::string(13, ' '));
  // Brackets in dark grey, the number in white, the first area lit.
  EXPECT_EQ(site.AttrAt(c.first, 26), Attr(8, 0));
  // The text starts in column 24 with two spaces, which puts the bracket in 26, the first digit in
  // 27 and the name in 31.
  EXPECT_EQ(site.AttrAt(c.first, 27), Attr(15, 0));
  EXPECT_EQ(site.AttrAt(c.first, 31), Attr(15, 1));
  EXPECT_EQ(site.AttrAt(c.first, 70), Attr(15, 1));  // padded to 40 columns
  EXPECT_EQ(site.AttrAt(c.first + 1, 31), Attr(7, 0));
}

// On 25 rows the list has rows 5 to 21, room for 17 areas: three are centred on rows 12 to 14, and
// 18 or more are cut to 17. On 43 rows there is room for 35, so 30 areas start on row 8 with three
// free rows above and two below. A remote screen shows one area fewer, 16.
INSTANTIATE_TEST_SUITE_P(
    Counts, AreaScreenLayout,
    ::testing::Values(LayoutCase{3, 25, 0, 12, 3}, LayoutCase{1, 25, 0, 13, 1},
                      LayoutCase{17, 25, 0, 5, 17}, LayoutCase{18, 25, 0, 5, 17},
                      LayoutCase{20, 25, 0, 5, 17}, LayoutCase{30, 43, 0, 8, 30},
                      LayoutCase{40, 43, 0, 5, 35}, LayoutCase{17, 43, 1, 5, 16}));

TEST_F(AreaScreenTest, FrameShowsTheConferenceAndItsLine) {
  Run("{Esc}");
  ExpectRow(console, 1,
            "  ≡ ZΩLT v1.05 ≡                                         Conference # 0: Conf 0");
  ExpectRow(console, 3, "                    ╒═══════════════ FILE DIRECTORIES ═════════════════╕");
  ExpectRow(console, 24,
            "       ≡ <Enter>=Open  <S>=Sort  </>=Menu  <?>=Help  <Esc>=Conferences ≡");
}

TEST_F(AreaScreenTest, HighlightStopsAtTheEndsWith900Hz) {
  SetAreas(0, 20);
  const AreaScreenResult r = Run("{Up}{PgDn}{PgDn}{End}{Down}{Enter}");
  EXPECT_EQ(r.action, AreaAction::kOpened);
  EXPECT_EQ(r.area, 20);
  EXPECT_EQ(Beeps(), (std::vector<double>{900, 900, 900}));
  // Top area 4 and list row 17 give area 4 + 17 - 1 = 20, drawn on screen row 5 + 16 = 21.
  EXPECT_EQ(sel_state.AreaTop, 4);
  EXPECT_EQ(sel_state.AreaRow, 17);
  EXPECT_EQ(At(21, 24, 14), "  [20] AREA 20");
  EXPECT_EQ(AttrAt(21, 31), Attr(15, 1));
}

TEST_F(AreaScreenTest, PageKeysMoveByTheVisibleRows) {
  SetAreas(0, 40);
  // A page is the 17 visible rows: 1 + 17 + 17 = 35. The next run starts there, and PgUp gives 35
  // - 17 = 18.
  EXPECT_EQ(Run("{PgDn}{PgDn}{Enter}").area, 35);
  EXPECT_EQ(Run("{PgUp}{Enter}").area, 18);
  EXPECT_EQ(Run("{Home}{Down}{Enter}").area, 2);
  EXPECT_TRUE(Beeps().empty());
}

// The extra digit goes to the left, so the closing bracket stays in column 29 and the names stay
// aligned at 31.
TEST_F(AreaScreenTest, NumbersAboveNinetyNineStartOneColumnLeft) {
  SetAreas(0, 120);
  Run("{End}{Esc}");
  EXPECT_EQ(At(21, 23, 16), "  [120] AREA 120");
  EXPECT_EQ(At(20, 23, 16), "  [119] AREA 119");
  EXPECT_EQ(At(5, 23, 16), "  [104] AREA 104");  // the first shown
}

TEST_F(AreaScreenTest, DigitsOpenAnAreaAtOnce) {
  // The 0 and the x are passed over without a sound; only the 5 beeps before 2 opens its area.
  const AreaScreenResult r = Run("50x2");
  ASSERT_EQ(r.action, AreaAction::kOpened);
  EXPECT_EQ(r.area, 2);
  EXPECT_EQ(Beeps(), (std::vector<double>{960}));  // 5 of 3 areas
  EXPECT_EQ(r.selected.ListingPath, "C:\\PCB\\C0\\DIR2.TXT");
  EXPECT_EQ(r.selected.DownloadDir, "C:\\FILES\\C0\\A2\\");
  EXPECT_EQ(r.selected.Title, "AREA 2");
  EXPECT_EQ(conf.CurrentArea, 2);
  EXPECT_EQ(sel_state.AreaFlags, "NNN");
}

TEST_F(AreaScreenTest, EnterOpensTheHighlightedArea) {
  EXPECT_EQ(Run("{Down}{Down}{Enter}").area, 3);
}

TEST_F(AreaScreenTest, EscGoesBackAndQExits) {
  EXPECT_EQ(Run("{Esc}").action, AreaAction::kBack);
  console.Type("Q");
  EXPECT_EQ(AreaScreen(sel).action, AreaAction::kQuit);
}

TEST_F(AreaScreenTest, EmptyConferenceOpensNothing) {
  SetAreas(0, 0);
  const AreaScreenResult r = Run("{Enter}1{Esc}");
  EXPECT_EQ(r.action, AreaAction::kBack);
  EXPECT_EQ(Beeps().size(), 2u);
}

TEST_F(AreaScreenTest, JoinOpensAnotherConference) {
  app.settings.ConfFlags[4] = 'N';
  // Esc drops the first prompt and the refused 4 returns to the screen, so J has to be typed again
  // each time. Only 5 ends the run.
  const AreaScreenResult r = Run("J{Esc}J4{Enter}J5{Enter}");
  EXPECT_EQ(r.action, AreaAction::kOpenConference);
  EXPECT_EQ(r.conf, 5);
  EXPECT_EQ(Beeps().size(), 1u);  // the disabled 4
}

// Each letter ends the screen with kOpenConference for the same conference, so the caller loads it
// again after the report.
TEST_F(AreaScreenTest, ReportLettersRunInModeTwoAndReopen) {
  Current(2);
  for (char k : std::string("VUZMD")) {
    const AreaScreenResult r = Run(std::string(1, k));
    EXPECT_EQ(r.action, AreaAction::kOpenConference);
    EXPECT_EQ(r.conf, 2);
  }
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports[4], std::make_pair('D', kReportFromAreas));
}

TEST_F(AreaScreenTest, ToolLettersDependOnTheHighlightedArea) {
  // Three records and an upload area from UPLDIR.LST.
  site.Put("UPLDIR.LST", AreaRecord(9, 1) + std::string(128 * 50, ' '));
  EXPECT_EQ(Run("{End}RKGI").action, AreaAction::kOpenConference);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0], std::make_pair('I', 4));  // R, K, G are not for an upload area
  EXPECT_EQ(table.AreaCount, 4);
  tools.clear();
  for (char k : std::string("RKGIAFC")) Run(std::string("{Home}") + k);
  ASSERT_EQ(tools.size(), 7u);
  EXPECT_EQ(tools[0], std::make_pair('R', 1));
  EXPECT_EQ(tools[6], std::make_pair('C', 1));
}

TEST_F(AreaScreenTest, NoConfigSwitchBlocksTheTools) {
  app.start.SwitchFlags = startup::Switches{.NoConfigChange = true};
  EXPECT_EQ(Run("AO{Esc}").action, AreaAction::kBack);
  EXPECT_TRUE(tools.empty());
  EXPECT_EQ(List(0), AreaRecord(0, 1) + AreaRecord(0, 2) + AreaRecord(0, 3));
}

TEST_F(AreaScreenTest, SortKeysRunTheAreaLoop) {
  std::vector<std::pair<std::string, bool>> loops;
  hooks.AreaLoop = [&](AreaTable& t, ConfState& c, const std::string& flags, bool shrink) {
    EXPECT_EQ(&t, &table);
    EXPECT_EQ(&c, &conf);
    loops.emplace_back(flags, shrink);
  };
  // S flags every area and does not shrink. Ctrl+S and Alt+S flag just the highlighted one, here
  // areas 2 and 3, and do shrink.
  Run("S{Down}{Ctrl+S}{Down}{Alt+S}{Esc}");
  ASSERT_EQ(loops.size(), 3u);
  EXPECT_EQ(loops[0], std::make_pair(std::string("YYY"), false));
  EXPECT_EQ(loops[1], std::make_pair(std::string("NYN"), true));
  EXPECT_EQ(loops[2], std::make_pair(std::string("NNY"), true));
}

TEST_F(AreaScreenTest, MenuKeysOpenTheAreaMenuOnColourScreens) {
  // An empty answer keeps the screen open; any other is taken as a typed key, so the "2" returned
  // for Right opens area 2.
  std::vector<std::string> opened;
  // The area table's menu (pull-down menu 2, Areamenu.dat: areas/tool_keys).
  keys.Areas.PullDownMenu = [&](Selection&, const std::string& key) {
    opened.push_back(key);
    return opened.size() == 1 ? std::string() : std::string("2");
  };
  const AreaScreenResult r = Run("/{Right}");
  EXPECT_EQ(r.area, 2);
  EXPECT_EQ(opened.size(), 2u);

  state.ColourFlag = 0;
  opened.clear();
  Run("/{Left}{Esc}");
  EXPECT_TRUE(opened.empty());
}

TEST_F(AreaScreenTest, HelpKeyRunsTheHelpOfTheAreaScreen) {
  std::vector<std::string> runs;
  std::string waiting;  // the bottom row while the help program runs
  // The wait text has to be read inside the command, since the screen is drawn again once it
  // returns.
  shell.Register("ZSETUP", [&](dos::CommandContext& c) {
    runs.push_back(c.args.empty() ? "" : c.args.back());
    waiting = At(25, 2, 8);
    return 0;
  });
  int context = 0;
  hooks.SetLoopContext = [&](int c) { context = c; };
  Run("?{Esc}");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], "22");
  EXPECT_EQ(waiting, " *Wait* ");
  EXPECT_EQ(context, 2);
  // Drawn again.
  ExpectRow(console, 3, "                    ╒═══════════════ FILE DIRECTORIES ═════════════════╕");
}

// Reordering (O) swaps records of the area list file.
class AreaReorder : public AreaScreenTest {
 protected:
  std::string Rec(int i) { return AreaRecord(0, i); }
};

// The two records trade places and area 2 stays put, unlike an insert, which would shift it. The
// table in memory has to follow the file.
TEST_F(AreaReorder, AreaThreeToOneSwapsRecordsOneAndThree) {
  const AreaScreenResult r = Run("{Down}{Down}O1{Enter}");
  EXPECT_EQ(r.action, AreaAction::kOpenConference);
  EXPECT_EQ(List(0), Rec(3) + Rec(2) + Rec(1));
  EXPECT_EQ(table.AreaName[1], "AREA 3");
  EXPECT_EQ(table.AreaName[3], "AREA 1");
  EXPECT_EQ(Beeps(), (std::vector<double>{960}));
}

TEST_F(AreaReorder, WalksFromTheHighlightedAreaAndRejectsBadNumbers) {
  console.Type("O");
  console.Type("{Enter}");   // area 1 stays
  console.Type("x{Enter}");  // beeps, area 2 asked again
  console.Type("9{Enter}");  // beyond the records: again
  console.Type("3{Enter}");  // 2 <-> 3
  console.Type("q{Enter}");  // area 3: quit
  AreaScreen(sel);
  EXPECT_EQ(List(0), Rec(1) + Rec(3) + Rec(2));
  // A swap beeps once, as in the test above; the two bad numbers account for the others.
  EXPECT_EQ(Beeps().size(), 3u);
}

TEST_F(AreaReorder, PromptOnTheBottomRow) {
  console.Type("O");
  console.Type("{Esc}");
  AreaScreen(sel);
  EXPECT_EQ(At(25, 19, 42), "New Area # 1 <ENTER>=No Change, <Q>=Quit >");
  EXPECT_EQ(AttrAt(25, 19), Attr(14, 2));
  EXPECT_EQ(List(0), Rec(1) + Rec(2) + Rec(3));
}

TEST_F(AreaReorder, NotForTextAreaLists) {
  app.settings.BbsType = 4;
  site.Put("pcb/conf0.lst", "CONF_FILEPATH 1      C:\\PCB\\DIR1.TXT\r\n");
  // In this text line the path begins at column 22, counted from 1.
  app.settings.AreaDirFilePos = 22;
  EXPECT_EQ(Run("O{Esc}").action, AreaAction::kBack);
}

// Target pick: a move chooses its target area on the area screen.
class AreaTargetPick : public AreaScreenTest {};

// The saved position and flags are set to unusual values first, so that the checks at the end can
// show they were put back. The pick starts at area 1 and not at the saved row 2: Down then gives
// 2, where the saved row would have given 3.
TEST_F(AreaTargetPick, OnlyMovementEnterDigitsAndEscAct) {
  sel_state.AreaTop = 1;
  sel_state.AreaRow = 2;
  sel_state.AreaFlags = "YNY";
  int loops = 0;
  hooks.AreaLoop = [&](AreaTable&, ConfState&, const std::string&, bool) { ++loops; };
  console.Type("SJQ?VO{Down}{Enter}");
  SelectedArea target;
  EXPECT_EQ(PickTargetArea(sel, 4, target), 2);
  EXPECT_EQ(target.ListingPath, "C:\\PCB\\C4\\DIR2.TXT");
  EXPECT_EQ(loops, 0);
  EXPECT_TRUE(reports.empty());
  ExpectRow(console, 24, "            ≡ Select Area to MOVE files to, Press <Esc> to abort ≡");
  // The area screen's own state is as it was.
  EXPECT_FALSE(sel_state.TargetPick);
  EXPECT_EQ(sel_state.AreaRow, 2);
  EXPECT_EQ(sel_state.AreaFlags, "YNY");
}

TEST_F(AreaTargetPick, EscCancels) {
  console.Type("{Esc}");
  SelectedArea target;
  // Cancelling returns -1 and leaves the target empty, so a caller has to test the number before
  // using it.
  EXPECT_EQ(PickTargetArea(sel, 1, target), -1);
  EXPECT_TRUE(target.ListingPath.empty());
}

}  // namespace
}  // namespace areas
