// The nuke, bonus and warning questions: macros picked by number, the
// banner, the log record and the mail hand-over, cancel with Esc.
#include "bbs/credit_action.h"

#include <gtest/gtest.h>

#include "dos/files.h"
#include "screen/screen_fixture.h"

namespace {

// Puts the questions on a headless screen with queued keys. The answers and the listing entry are
// members, so they carry over from one Run to the next within a test.
class CreditAction : public ::testing::Test, public screen::testing::ScreenRig {
 protected:
  // The macros cover the special cases: nuke number 1 has multiplier 0, number 4 has only blanks
  // as its text. Recording ZAVOVUZI puts its command line into commands instead of sending mail.
  CreditAction() {
    dir.Mkdir("PCB");
    WriteHostFile("Macros",
                  "[-NUKE-]\r\n"
                  "01) Pirated,0,Commercial software is not allowed here.\r\n"
                  "03) Warez,2,Pirated software\r\n"
                  "04) Blank,1,  \r\n"
                  "[-BONUS-]\r\n"
                  "01) Great,3,Thanks!\r\n"
                  "[-WARNINGS-]\r\n"
                  "01) Ads,0,Please remove ads.\r\n");
    settings.MacroSetting = "C:\\PCB\\";
    settings.BbsHome = "C:\\PCB\\";
    settings.ProgramVersion = "1.05";
    settings.MailSetting3 = "/M";
    settings.MailSetting2 = "1";
    entry.EntryText[1] = "GAME.ZIP";
    entry.EntryText[2] = "   2000";
    entry.EntryText[3] = "03-15-95";
    entry.EntryText[4] = "A fine game";
    Record("ZAVOVUZI");
  }
  // The repeat flag reuses what the previous Run left in answers, so it needs an earlier call in
  // the same test.
  bbs::CreditActionResult Run(bbs::CreditKind kind, const std::string& keys,
                              const std::string& uploader = "JANE SMITH", bool repeat = false) {
    console.Type(keys);
    return bbs::AskCreditAction(ui, kind, settings, uploader, repeat, answers, entry);
  }
  std::vector<std::string> NukeLog() { return dos::ReadAllLines(fs, "C:\\PCB\\ZOLTNUKE.LOG"); }

  bbs::CreditSettings settings;
  bbs::CreditAnswers answers;
  listing::CurrentEntry entry;
};

// Number 3 brings its text and proposes its multiplier 2, which the second Enter accepts.
TEST_F(CreditAction, MacroNumberGivesItsReasonAndProposesItsMultiplier) {
  auto r = Run(bbs::CreditKind::kNuke, "3{Enter}{Enter}");
  const int p = state.PromptRowOffset;
  EXPECT_EQ(TextAt(p + 2, 33, 15), "« NUKE MACROS »");
  EXPECT_EQ(TextAt(p + 3, 7, 14), " 1- Pirated   ");
  EXPECT_EQ(TextAt(p + 14, 20, 27), "Nuke Credit x (Enter=1) >2 ");
  EXPECT_EQ(answers.reason, "Pirated software");
  EXPECT_EQ(answers.multiplier, 2);
  EXPECT_TRUE(r.logged);
  // The banner starts at EntryText[4], so its reason line, at index 5, lands in entry 4 + 5 = 9.
  // It keeps the macro's spelling, while the log has capitals.
  EXPECT_EQ(entry.EntryText[9], "@X0C■ Pirated software"_cp.str());
  auto log = NukeLog();
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[2], "2000 BYTES");
  EXPECT_EQ(log[4], "JANE SMITH");
  EXPECT_EQ(log[5], "CREDIT NUKED x 2");
  EXPECT_EQ(log[6], "PIRATED SOFTWARE");
  EXPECT_TRUE(commands.empty());  // mail is off
}

// Number 17 is above the macro range and becomes the reason itself. An empty answer gets a
// standard text, and a typed 0 is raised to 1, so a first warning cannot be reached by typing 0
// here.
TEST_F(CreditAction, NumbersAbove15AreTextAndEmptyIsNoReason) {
  Run(bbs::CreditKind::kNuke, "17{Enter}4{Enter}");
  EXPECT_EQ(answers.reason, "17");
  EXPECT_EQ(answers.multiplier, 4);
  Run(bbs::CreditKind::kNuke, "{Enter}0{Enter}");
  EXPECT_EQ(answers.reason, "NO REASON GIVEN");
  EXPECT_EQ(answers.multiplier, 1);  // below 1 counts as 1
  // A macro without a text beeps and asks again.
  Run(bbs::CreditKind::kNuke, "4{Enter}bad{Enter}{Enter}");
  EXPECT_EQ(answers.reason, "bad");
}

// Macro 1 carries multiplier 0, which settles the matter: no multiplier question follows, and no
// banner replaces the description.
TEST_F(CreditAction, FirstWarningLeavesTheDescription) {
  Run(bbs::CreditKind::kNuke, "1{Enter}");
  EXPECT_EQ(answers.multiplier, 0);
  EXPECT_EQ(entry.EntryText[4], "A fine game");
  EXPECT_EQ(NukeLog()[5], "FIRST AND ONLY WARNING!");
}

// A record needs an uploader, so an empty name prevents the log file from being created, although
// the entry still gets its banner.
TEST_F(CreditAction, WithoutUploaderTheBannerIsWrittenButNothingLogged) {
  auto r = Run(bbs::CreditKind::kNuke, "3{Enter}{Enter}", "");
  EXPECT_FALSE(r.logged);
  EXPECT_EQ(entry.EntryText[4].substr(0, 4), "@X04");
  EXPECT_FALSE(HostExists("PCB/ZOLTNUKE.LOG"));
}

// The second run cancels after a reason was given; even then neither the description nor the log
// may change.
TEST_F(CreditAction, EscCancelsAtEitherQuestion) {
  Run(bbs::CreditKind::kNuke, "{Esc}");
  EXPECT_TRUE(answers.cancelled);
  Run(bbs::CreditKind::kNuke, "thing{Enter}{Esc}");
  EXPECT_TRUE(answers.cancelled);
  EXPECT_EQ(entry.EntryText[4], "A fine game");
  EXPECT_FALSE(HostExists("PCB/ZOLTNUKE.LOG"));
}

// The y answers the e-mail question, which appears only with MailSetting1 on. The record then goes
// to the hand-over file and the command runs, while ZOLTNUKE.LOG is not written.
TEST_F(CreditAction, MailModeHandsTheRecordOverAndRepeatsWithoutQuestions) {
  settings.MailSetting1 = true;
  auto r = Run(bbs::CreditKind::kBonus, "1{Enter}{Enter}y");
  EXPECT_TRUE(r.mailed);
  EXPECT_EQ(answers.multiplier, 3);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "ZAVOVUZI /M C:\\PCB\\ N1");
  auto rec = dos::ReadAllLines(fs, "ZAVOVUZI.LOG");
  EXPECT_EQ(rec[5], "CREDIT BONUS x 3");
  EXPECT_FALSE(HostExists("PCB/ZOLTNUKE.LOG"));

  // The next tagged file: no keys at all.
  entry.EntryText[1] = "NEXT.ZIP";
  // With no keys queued, the bonus kind, its answers and the yes to mailing must come from the
  // first run; only the file name is new.
  r = Run(bbs::CreditKind::kBonus, "", "JANE SMITH", true);
  EXPECT_TRUE(r.mailed);
  EXPECT_EQ(dos::ReadAllLines(fs, "ZAVOVUZI.LOG")[1], "NEXT.ZIP");
  EXPECT_EQ(console.PendingKeys(), 0u);

  // "N" to the e-mail question: logged, not mailed.
  commands.clear();
  // A warning asks for no multiplier and ends with -1, even though its macro says 0. The n sends
  // the record to the log instead of the mail command.
  r = Run(bbs::CreditKind::kWarning, "1{Enter}n");
  EXPECT_EQ(answers.multiplier, -1);
  EXPECT_TRUE(r.logged);
  EXPECT_FALSE(r.mailed);
  EXPECT_TRUE(commands.empty());
}

}  // namespace
