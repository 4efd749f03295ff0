/*
 * Drives the conference screen with typed keys and checks its result, the drawn cells, the beeps
 * and the commands it starts. Keys are queued before the call, and ConferenceScreen consumes them
 * until one leaves it, so a key script closes with a key such as Enter, Esc or a conference
 * number. What the screen remembers between visits sits in sel_state, app and conf, which the
 * checks read afterwards. Reports and the directory viewer are replaced by the recorders of
 * AreasSite, while external programs are stood in for by commands registered in the shell. The
 * last tests cover BbsType 3, where a letter menu replaces the list.
 */
#include "areas/conference_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "areas/area_screen.h"
#include "areas/areas_site.h"
#include "common/screen_rows.h"
#include "dos/cp437.h"
#include "startup/main_sequence.h"
#include "video/keys.h"

namespace areas {
namespace {

using areas_test::AreasSite;
using areas_test::Attr;
using test_common::ExpectRow;

class ConferenceScreenTest : public ::testing::Test, public AreasSite {};

// One key script: the starting conference, the keys, and the conference, beep count and list top
// expected once Enter has chosen.
struct MoveCase {
  const char* start;
  const char* keys;
  int chosen;
  int beeps;
  int top;  // first conference shown afterwards
};

class ConferenceScreenMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ConferenceScreenMoves, HighlightStopsAtTheEndsWithABeep) {
  const MoveCase& m = GetParam();
  // The site is a local here because this fixture does not derive from AreasSite.
  AreasSite site;  // ConfMax 25
  site.app.start.Selection.StartConf = m.start;
  site.console.Type(std::string(m.keys) + "{Enter}");
  EXPECT_EQ(ConferenceScreen(site.sel).conf, m.chosen);
  EXPECT_EQ(site.Beeps().size(), static_cast<std::size_t>(m.beeps));
  for (double f : site.Beeps()) EXPECT_EQ(f, 960);
  EXPECT_EQ(site.sel_state.ConfTop, m.top);
  const std::string first = "Conference # " + std::to_string(m.top);
  // The list begins at row 11, so conference c stands on row 11 + c - top. With 25 chosen and top
  // 16 that is row 20, the last of the ten.
  EXPECT_EQ(site.At(11, 36, static_cast<int>(first.size())), first);
  // The highlighted conference is lit, its name shown on row 24.
  const int row = 11 + m.chosen - m.top;
  EXPECT_EQ(site.AttrAt(row, 36), Attr(15, 4));
  ExpectRow(site.console, 24, std::string(32, ' ') + "[ Conf " + std::to_string(m.chosen) + " ]");
}

// Paging moves by ten and is clamped: 20 + 10 stops at 25 with a beep, while 15 + 10 lands on 25
// exactly and stays silent. The list scrolls just far enough to keep the highlight in its ten
// rows, so 25 gives top 25 - 9 = 16 and moving from 9 to 10 gives top 1. Up from 16 leaves top at
// 7, since 15 is still in view.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConferenceScreenMoves,
    ::testing::Values(MoveCase{"20", "{PgDn}", 25, 1, 16},  // not 30: stays at ConfMax
                      MoveCase{"15", "{PgDn}", 25, 0, 16}, MoveCase{"5", "{PgUp}", 0, 1, 0},
                      MoveCase{"", "{Up}", 0, 1, 0}, MoveCase{"", "{End}", 25, 0, 16},
                      MoveCase{"25", "{Home}", 0, 0, 0}, MoveCase{"3", "{Down}{Down}", 5, 0, 0},
                      MoveCase{"9", "{Down}", 10, 0, 1}, MoveCase{"16", "{Up}", 15, 0, 7}));

TEST_F(ConferenceScreenTest, ListShowsTheTenConferencesFromTheTop) {
  app.settings.ConfFlags[3] = 'N';
  console.Type("{Enter}");
  EXPECT_EQ(ConferenceScreen(sel).conf, 0);
  // From column 30 the mark falls on column 31 and the label on column 36, the two cells whose
  // attributes are checked below.
  EXPECT_EQ(At(11, 30, 20), "[■] ∙ Conference # 0");
  EXPECT_EQ(At(20, 36, 14), "Conference # 9");
  EXPECT_EQ(At(21, 30, 20), std::string(20, ' '));
  // Enabled marks in 15, disabled ones in dark grey.
  EXPECT_EQ(AttrAt(11, 31), Attr(15, 0));
  // Row 14 is conference 3, the one disabled above.
  EXPECT_EQ(AttrAt(14, 31), Attr(8, 0));
  EXPECT_EQ(AttrAt(12, 36), Attr(7, 0));
}

TEST_F(ConferenceScreenTest, MonochromeDisabledMarkIsGrey) {
  // Without colour the dark grey 8 gives way to 7, while an enabled mark keeps 15.
  state.ColourFlag = 0;
  app.settings.ConfFlags[1] = 'N';
  console.Type("{Enter}");
  ConferenceScreen(sel);
  EXPECT_EQ(AttrAt(12, 31), Attr(7, 0));
  EXPECT_EQ(AttrAt(11, 31), Attr(15, 0));
}

TEST_F(ConferenceScreenTest, DisabledConferenceOnlyBeeps) {
  app.settings.ConfFlags[7] = 'N';
  // A digit chooses at once, without Enter. The 7 is refused with a beep and the screen stays, so
  // the 5 is read next and ends the call.
  console.Type("7");
  console.Type("5");
  EXPECT_EQ(ConferenceScreen(sel).conf, 5);
  ASSERT_EQ(Beeps().size(), 1u);
  // Past ConfMax (26 and more have no flag) also beeps through J.
  console.ClearBeeps();
  // J30 and J7 are both refused, giving the two beeps; Esc leaves the prompt silently and 2 then
  // chooses.
  console.Type("J30{Enter}J7{Enter}J{Esc}2");
  EXPECT_EQ(ConferenceScreen(sel).conf, 2);
  EXPECT_EQ(Beeps().size(), 2u);
}

TEST_F(ConferenceScreenTest, JoinOpensTheTypedConference) {
  console.Type("J12{Enter}");
  EXPECT_EQ(ConferenceScreen(sel).conf, 12);
  // The row follows a conference that was joined by number, not just one reached with the arrows.
  EXPECT_EQ(sel_state.ConfRow, 12);
}

TEST_F(ConferenceScreenTest, JoinPromptAtColumn28TakesFiveCharacters) {
  // The prompt row depends on PromptRowOffset, so it is worked out rather than fixed.
  const int row = state.PromptRowOffset + 13;
  console.Type("123456{Enter}");  // the sixth character does not fit
  EXPECT_EQ(AskJoinConference(sel), 12345);
  // The label takes 19 cells and the answer 5, which makes the 24 read here.
  EXPECT_EQ(At(row, 28, 24), "Join Conference #: 12345");
  EXPECT_EQ(AttrAt(row, 28), Attr(14, state.ColourFlag));
  console.Type("{Enter}");  // an empty answer is the number 0
  EXPECT_EQ(AskJoinConference(sel), 0);
  // Esc must differ from an empty answer, because 0 is a real conference; hence -1.
  console.Type("{Esc}");
  EXPECT_EQ(AskJoinConference(sel), -1);
}

TEST_F(ConferenceScreenTest, EveryVisitStartsOnTheStartingConference) {
  app.settings.ConfMax = 25;
  app.start.Selection.StartConf = "12";
  // Two steps down from 12 choose 14. The second visit must not continue from there but open on
  // StartConf again.
  console.Type("{Down}{Down}{Enter}");
  EXPECT_EQ(ConferenceScreen(sel).conf, 14);
  console.Type("{Enter}");  // back from the area screen
  EXPECT_EQ(ConferenceScreen(sel).conf, 12);
  EXPECT_EQ(conf.CurrentConf, 12);
  EXPECT_EQ(AttrAt(11 + 12 - sel_state.ConfTop, 36), Attr(15, 4));
}

TEST_F(ConferenceScreenTest, TitleScreen) {
  console.Type("{Enter}");
  ConferenceScreen(sel);
  // The @X07 at the start of the file is a colour code and takes up no cells, so the text starts
  // in column 1.
  ExpectRow(console, 1, "Welcome to the file manager");
  EXPECT_EQ(At(9, 34, 12), "≡ TEST BBS ≡");
  EXPECT_EQ(AttrAt(9, 34), Attr(0, 7));
  EXPECT_EQ(At(19, 60, 14), " Version 1.05 ");
}

TEST_F(ConferenceScreenTest, MissingTitleScreenIsReported) {
  app.settings.BbsType = 2;
  // The fixture has already written the title file, so it is deleted from the host directory. The
  // message takes its place on row 1, and Enter still leaves the screen.
  std::filesystem::remove(site.Host("ZOLT.PCB"));
  console.Type("{Enter}");
  ConferenceScreen(sel);
  ExpectRow(console, 1, "■ ERROR: ZOLT.PCB is missing!!!");
}

TEST_F(ConferenceScreenTest, EscAndQTakeTheExitPath) {
  console.Type("{Esc}");
  EXPECT_EQ(ConferenceScreen(sel).action, ConferenceAction::kQuit);
  console.Type("q");
  EXPECT_EQ(ConferenceScreen(sel).action, ConferenceAction::kQuit);
}

TEST_F(ConferenceScreenTest, NothingToChooseWithoutConferences) {
  app.settings.ConfMax = 0;
  // No key is queued: the call has to return by itself, without waiting for input.
  EXPECT_EQ(ConferenceScreen(sel).action, ConferenceAction::kQuit);
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ConferenceScreenTest, ForcesTwentyFiveRows) {
  // The console and the screen state each keep a row count, so both are set to 50 and both are
  // checked afterwards.
  ui.video().SetRows(50);
  state.SetRows(50);
  console.Type("{Enter}");
  ConferenceScreen(sel);
  EXPECT_EQ(ui.video().Rows(), 25);
  EXPECT_EQ(state.ScreenRows, 25);
}

TEST_F(ConferenceScreenTest, ReportLettersGoToTheLogModule) {
  // Letters work in either case and reach the report command in upper case. Neither leaves the
  // screen, so Enter is still needed.
  console.Type("bX{Enter}");
  ConferenceScreen(sel);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], std::make_pair('B', kReportFromConferences));
  EXPECT_EQ(reports[1], std::make_pair('X', kReportFromConferences));
}

TEST_F(ConferenceScreenTest, ShellKeysObeyTheNoShellSwitch) {
  console.Type("r{Enter}");
  ConferenceScreen(sel);
  ASSERT_EQ(viewed.size(), 1u);
  EXPECT_EQ(viewed[0], "C:\\");

  viewed.clear();
  app.start.SwitchFlags = startup::Switches{.NoShell = true};
  // With NoShell set, r and s are both ignored and the Enter is what ends the call. Had s worked,
  // the call would have ended with kSetup.
  console.Type("rs{Enter}");
  ConferenceScreen(sel);
  EXPECT_TRUE(viewed.empty());

  app.start.SwitchFlags = startup::Switches{};
  console.Type("s");
  EXPECT_EQ(ConferenceScreen(sel).action, ConferenceAction::kSetup);
}

TEST_F(ConferenceScreenTest, MailAndNodeMonitorCommands) {
  std::vector<std::string> runs;
  for (const char* name : {"ZAVOVUZI", "PCBMONI"}) {
    // The name is captured by value because the loop variable is gone by the time the command
    // runs; runs outlives the call and is captured by reference.
    shell.Register(name, [&runs, name](dos::CommandContext& c) {
      std::string line = name;
      for (const auto& a : c.args) line += " " + a;
      runs.push_back(line);
      return 0;
    });
  }
  app.settings.MailSetting3 = "/M";
  app.settings.NodeMonitorParam = "NODES";
  app.start.Selection.StartConf = "4";
  console.Type("pn{Enter}");
  ConferenceScreen(sel);
  ASSERT_EQ(runs.size(), 2u);
  // The last argument ends in the number of the highlighted conference, taken from StartConf "4".
  EXPECT_EQ(runs[0], "ZAVOVUZI /M C:\\BBS\\4");
  EXPECT_EQ(runs[1], "PCBMONI NODES 20");
  // P is for BbsType 1 only; N needs a parameter.
  runs.clear();
  app.settings.BbsType = 2;
  app.settings.NodeMonitorParam.clear();
  console.Type("pn{Enter}");
  ConferenceScreen(sel);
  EXPECT_TRUE(runs.empty());
}

// F1 on either hub screen is the help of that screen (the help program
// with the screen's topic); the screen stays as it was.
TEST_F(ConferenceScreenTest, F1ShowsTheHelpOfEachHubScreen) {
  std::vector<std::string> runs;
  shell.Register("ZSETUP", [&runs](dos::CommandContext& c) {
    std::string line = "ZSETUP";
    for (const auto& a : c.args) line += " " + a;
    runs.push_back(line);
    return 0;
  });
  console.Type("{F1}{Enter}");
  ConferenceScreen(sel);
  // Comparing the whole vector also proves that the help ran exactly once.
  EXPECT_EQ(runs, std::vector<std::string>{"ZSETUP ?ZOLT 10"});
  EXPECT_EQ(At(9, 34, 12), "≡ TEST BBS ≡");
  runs.clear();
  // AreaScreen is called directly here, so the current conference is set by hand first.
  Current(0);
  console.Type("{F1}{Esc}");
  AreaScreen(sel);
  EXPECT_EQ(runs, std::vector<std::string>{"ZSETUP ?ZOLT 22"});
}

TEST_F(ConferenceScreenTest, DriveOverviewMeasuresOnlyTheFirstTime) {
  int measured = 0;
  // Counts its runs. The second H must show the window from the earlier measurement, so the count
  // stays at 1.
  shell.Register("DFREE", [&](dos::CommandContext&) {
    ++measured;
    return 0;
  });
  // Each H shows the window, which takes the Esc after it; an Esc the
  // window did not take would leave the screen instead of the Enter.
  console.Type("h{Esc}h{Esc}{Enter}");
  const ConferenceResult r = ConferenceScreen(sel);
  EXPECT_EQ(r.action, ConferenceAction::kChosen);
  EXPECT_EQ(measured, 1);
}

TEST_F(ConferenceScreenTest, FunctionKeyTrapsRunWhileWaiting) {
  int help = 0;
  auto& traps = console.traps();
  // Binding trap 1 makes F1 run this handler; the Enter behind it still reaches the screen.
  traps.Bind(1, [&] { ++help; });
  traps.On(1);
  console.Type("{F1}{Enter}");
  ConferenceScreen(sel);
  EXPECT_EQ(help, 1);
}

TEST_F(ConferenceScreenTest, APressHeldWhileTheTrapWasOffIsDropped) {
  int options = 0;
  auto& traps = console.traps();
  traps.Bind(7, [&] { ++options; });
  // A stopped trap takes the key but holds it back. The screen has to discard that press and
  // switch the trap on, so a later F7 runs the handler once.
  traps.Stop(7);
  ASSERT_TRUE(traps.Offer(video::Extended(video::scan::kF7)));  // held, not run
  console.Type("{Enter}");
  ConferenceScreen(sel);
  EXPECT_EQ(options, 0);
  EXPECT_EQ(traps.State(7), video::TrapState::kOn);
  console.Type("{F7}{Enter}");
  ConferenceScreen(sel);
  EXPECT_EQ(options, 1);
}

TEST_F(ConferenceScreenTest, AltMChoosesTheScreenModeAndRedraws) {
  // The 4 and the first Enter answer the mode menu; the second Enter leaves the conference screen.
  console.Type("{Alt+M}4{Enter}{Enter}");  // 4: the 43-row item
  ConferenceScreen(sel);
  EXPECT_EQ(state.ScreenRows, 43);
  EXPECT_EQ(At(9, 34, 12), "≡ TEST BBS ≡");
}

TEST_F(ConferenceScreenTest, MonochromeScreenIsRedrawnAfterAHandlerDrewOverIt) {
  state.ColourFlag = 0;
  auto& traps = console.traps();
  // The handler overwrites all 80 cells of row 9, so the title can be there afterwards only if the
  // screen drew it again.
  traps.Bind(1, [this] {
    ui.video().Locate(9, 1);
    ui.video().PrintNoNewline(std::string(80, 'H'));
  });
  traps.On(1);
  console.Type("{F1}{Enter}");
  ConferenceScreen(sel);
  EXPECT_EQ(At(9, 34, 12), "≡ TEST BBS ≡");
}

// BbsType 3: the title screen ZOLT_TRI.PCB holds the letter menu, which
// takes the keys; F is conference 0.
class ConferenceLetterMenu : public ::testing::Test, public AreasSite {
 protected:
  // ConfMax is 0, which ends the screen at once with BbsType 1 but not with the letter menu. The
  // letters go to column 36 of rows 11 to 21, one per row, so the row picks the letter: row 13 is
  // index 2, the Z.
  ConferenceLetterMenu() : AreasSite(0) {
    app.settings.BbsType = 3;
    std::string menu;
    for (int r = 1; r <= 21; ++r) {
      if (r >= 11) {
        const char letter = "FUZDMBCLHRS"[r - 11];
        menu += "@X07" + std::string(35, ' ') + letter + " Item";
      }
      menu += "\r\n";
    }
    site.Put("ZOLT_TRI.PCB", menu);
  }
};

TEST_F(ConferenceLetterMenu, EnterPicksTheHighlightedLetter) {
  // The highlight starts on item 1, F. Down and Enter run item 2, U; Down, Down, Up goes 3, 4, 3
  // and Enter runs Z. Reports keep the menu open, so the typed F is what returns conference 0.
  console.Type("{Down}{Enter}{Down}{Down}{Up}{Enter}");
  console.Type("F");
  EXPECT_EQ(ConferenceScreen(sel).conf, 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].first, 'U');
  EXPECT_EQ(reports[1].first, 'Z');
  EXPECT_EQ(sel_state.MenuItem, 3);
  // The menu is drawn by the title screen, without the conference list.
  EXPECT_EQ(At(13, 36, 6), "Z Item");
  // Item 3 is on row 11 + 3 - 1 = 13, and the highlight is still there after the F was typed.
  EXPECT_EQ(AttrAt(13, 36), Attr(15, 4));
  ExpectRow(console, 11, "                                   F Item");
}

TEST_F(ConferenceLetterMenu, EnterOnTheFirstItemIsConferenceZero) {
  // Up on the first item beeps and stays, so Enter runs F, which is conference 0.
  console.Type("{Up}{Enter}");
  EXPECT_EQ(ConferenceScreen(sel).conf, 0);
  EXPECT_EQ(Beeps().size(), 1u);  // Up at the first item
}

TEST_F(ConferenceLetterMenu, TypedLettersAndQuit) {
  // The r runs the viewer and returns to the menu; Q then ends the call.
  console.Type("r");
  console.Type("Q");
  EXPECT_EQ(ConferenceScreen(sel).action, ConferenceAction::kQuit);
  EXPECT_EQ(viewed.size(), 1u);
}

}  // namespace
}  // namespace areas
