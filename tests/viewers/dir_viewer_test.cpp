// The directory viewer headless on a small drive: the DIR listing, moving
// into and out of directories, copy, move and delete with their safety
// rules, the pick list, the scanner and the configured programs, the
// status area, and the HS/Link file list with the door's ZMODEM send.
#include "viewers/dir_viewer.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "screen/dates.h"
#include "screen/screen_fixture.h"
#include "video/headless.h"
#include "viewers/zmodem_send.h"

namespace viewers {
namespace {

using screen::testing::Attr;

class DirViewerTest : public ::testing::Test, public screen::testing::ScreenRig {
 protected:
  explicit DirViewerTest(bool remote = false) : ScreenRig(25, true, remote) {}
  void SetUp() override {
    WriteHostFile("FILES/A.ZIP", std::string(100, 'a'));
    WriteHostFile("FILES/B.TXT", "bbbbb");
    WriteHostFile("FILES/EMPTY.DAT", "");
    WriteHostFile("FILES/SUB/X.TXT", "x");
    in.path = "C:\\FILES\\";
  }
  // The screen row showing `text` from column 2, 0 when none.
  int RowOf(const std::string& text) {
    for (int r = 4; r <= 21; ++r) {
      if (console.TextAt(r, 2, static_cast<int>(text.size())) == text) return r;
    }
    return 0;
  }
  // Opens the viewer on C:\FILES in name order (the cursor on SUB, the
  // first entry after "." and ".."), then runs `keys`.
  void Run(const std::string& keys) {
    console.Type("{Enter}n" + keys + "{Esc}");
    RunDirectoryViewer(ui, in);
  }
  ViewerInputs in;
};

TEST_F(DirViewerTest, ListsTheDirectoryAsDirDoes) {
  Run("");
  EXPECT_NE(console.RowText(2).find("« DIRECTORY VIEWER »"), std::string::npos) << console.Text();
  EXPECT_NE(console.RowText(24).find("F1=Help│Space=Tag│<A>dd│<D>el│<E>dit│<C>opy│<M>ove│<V>iew"),
            std::string::npos)
      << console.RowText(24);
  // Directories first, then the files by name; name, extension and size
  // in DIR's columns.
  struct Row {
    const char* text;
  } rows[] = {{".            <DIR>"},         {"..           <DIR>"},
              {"SUB          <DIR>"},         {"A        ZIP           100"},
              {"B        TXT             5"}, {"EMPTY    DAT             0"}};
  int prev = 0;
  for (const auto& r : rows) {
    int at = RowOf(r.text);
    ASSERT_GT(at, prev) << r.text << "\n" << console.Text();
    prev = at;
  }
  // The cursor (15 on 4) starts on the first entry after "." and "..";
  // the other lines are 7 on blue.
  EXPECT_EQ(AttrAt(RowOf("SUB"), 2), Attr(15, 4));
  EXPECT_EQ(AttrAt(RowOf("A        ZIP"), 2), Attr(7, 1));
  EXPECT_EQ(RowOf("ZIPDIR"), 0);
  EXPECT_EQ(RowOf("X        TXT"), 0);
}

TEST_F(DirViewerTest, EnterGoesDownAndDotDotComesBackToTheDirectoryLeft) {
  Run("{Enter}");
  EXPECT_GT(RowOf("X        TXT             1"), 0) << console.Text();
  Run("{Enter}{Up}{Enter}");  // into SUB, then ".." (the line above X.TXT)
  int sub = RowOf("SUB          <DIR>");
  ASSERT_GT(sub, 0) << console.Text();
  EXPECT_EQ(AttrAt(sub, 2), Attr(15, 4)) << console.Text();
  Run("{Up}{Up}{Enter}");  // "." goes to the root of the drive
  EXPECT_GT(RowOf("FILES        <DIR>"), 0) << console.Text();
  // A file line: a tone, the list stays.
  console.ClearBeeps();
  Run("{Down}{Enter}");
  ASSERT_FALSE(console.Beeps().empty());
  EXPECT_EQ(console.Beeps().back().frequency, 900.0);
  EXPECT_GT(RowOf("A        ZIP"), 0) << console.Text();
}

TEST_F(DirViewerTest, CopyCreatesTheTargetAndNeverCopiesAnEmptyFile) {
  // Tag A.ZIP, B.TXT and EMPTY.DAT.
  Run("{Down}   cyC:\\OUT\\NEW{Enter}");
  EXPECT_EQ(ReadHostFile("OUT/NEW/A.ZIP"), std::string(100, 'a'));
  EXPECT_EQ(ReadHostFile("OUT/NEW/B.TXT"), "bbbbb");
  EXPECT_FALSE(HostExists("OUT/NEW/EMPTY.DAT"));
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_TRUE(HostExists("FILES/B.TXT"));
}

TEST_F(DirViewerTest, MoveRenamesAndNeverOverwritesTheTarget) {
  WriteHostFile("OUT/B.TXT", "older");
  Run("{Down}  myC:\\OUT{Enter}");
  EXPECT_EQ(ReadHostFile("OUT/A.ZIP"), std::string(100, 'a'));
  EXPECT_FALSE(HostExists("FILES/A.ZIP"));
  // B.TXT exists there: both copies stay as they were.
  EXPECT_EQ(ReadHostFile("OUT/B.TXT"), "older");
  EXPECT_EQ(ReadHostFile("FILES/B.TXT"), "bbbbb");
  // The moved line is blanked, the list stays in the source directory.
  EXPECT_EQ(RowOf("A        ZIP"), 0) << console.Text();
  EXPECT_GT(RowOf("B        TXT"), 0) << console.Text();
}

TEST_F(DirViewerTest, DeleteTakesOnlyTaggedFilesAndAnsweringNoKeepsThem) {
  // ".", ".." and SUB cannot be tagged (a beep each); B.TXT is, and "n"
  // keeps it.
  console.ClearBeeps();
  Run("{Up}{Up} {Down} {Down} {Down}{Down} dn");
  EXPECT_EQ(console.Beeps().size(), 3u);
  EXPECT_TRUE(HostExists("FILES/B.TXT"));
  Run("{Down}{Down} dy");
  EXPECT_FALSE(HostExists("FILES/B.TXT"));
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_TRUE(HostExists("FILES/SUB/X.TXT"));
  EXPECT_EQ(RowOf("B        TXT"), 0) << console.Text();
}

TEST_F(DirViewerTest, OrderPromptSortsAndItsEscLeaves) {
  WriteHostFile("FILES/BIG.DAT", std::string(5000, 'z'));
  // By size: EMPTY.DAT (0) before B.TXT (5), A.ZIP (100) and BIG.DAT.
  Run("os");
  const int empty = RowOf("EMPTY    DAT"), b = RowOf("B        TXT"), a = RowOf("A        ZIP"),
            big = RowOf("BIG      DAT");
  EXPECT_GT(empty, 0) << console.Text();
  EXPECT_LT(empty, b);
  EXPECT_LT(b, a);
  EXPECT_LT(a, big);
  // Esc at the order prompt leaves the viewer: no Esc follows.
  console.Type("{Enter}no{Esc}");
  RunDirectoryViewer(ui, in);
}

TEST_F(DirViewerTest, CtrlTTagsEveryFileAndNoDirectory) {
  Run("{Ctrl+T}hALL.TXT{Enter}");
  EXPECT_EQ(ReadHostFile("ALL.TXT"),
            "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.TXT\r\nC:\\FILES\\EMPTY.DAT\r\n");
  // Ctrl+U takes every tag off again.
  Run("{Ctrl+T}{Ctrl+U}h");
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
}

TEST_F(DirViewerTest, PickListGivesItsEntrysKeyAndLeftClosesIt) {
  // Alt+M, Enter: the first entry tags A.ZIP; Right, two Down and Enter:
  // "Copy tagged file(s)".
  Run("{Down}{Alt+M}{Enter}{Right}{Down}{Down}{Enter}yC:\\OUT{Enter}");
  EXPECT_EQ(ReadHostFile("OUT/A.ZIP"), std::string(100, 'a'));
  EXPECT_FALSE(HostExists("OUT/B.TXT"));
  // Up from the first entry wraps to the last: "Quit DOS Viewer" leaves
  // without an Esc.
  console.Type("{Enter}n{Right}{Up}{Enter}");
  RunDirectoryViewer(ui, in);
  // Left closes the list; no command ran and the listing is back.
  Run("{Down}{Right}{Down}{Down}{Down}{Left}");
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_GT(RowOf("A        ZIP"), 0) << console.Text();
  EXPECT_EQ(console.Text().find("Tag file (Spacebar)"), std::string::npos);  // the list is gone
}

TEST_F(DirViewerTest, ScanTheCursorFileOrTheWholeDirectory) {
  in.scanner_dir = "C:\\SCAN  ";
  in.scanner_command = "SCANNER /A  ";
  Record("SCAN");
  // H on a directory line: a beep, no scan.
  console.ClearBeeps();
  Run("sh");
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(console.Beeps().size(), 1u);
  Run("{Down}sh{Enter}");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "SCAN SCANNER /A C:\\FILES\\A.ZIP");
  EXPECT_EQ(console.TextAt(RowOf("A        ZIP"), 1, 1), "α") << console.Text();
  commands.clear();
  Run("sd{Enter}s{Esc}");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "SCAN SCANNER /A C:\\FILES\\*.*");
}

TEST_F(DirViewerTest, ConfiguredProgramsGetTheCursorFileAndAnUnsetOneBeeps) {
  in.text_editor = "EDITOR";
  in.list_command = "LISTER";
  in.viewer_command16 = "VIEW16";
  in.picture_viewer = "PICS";
  for (const char* name : {"EDITOR", "LISTER", "VIEW16", "PICS"}) Record(name);
  struct Case {
    const char* keys;
    const char* ran;
  } cases[] = {{"{Down}{Down}e", "EDITOR C:\\FILES\\B.TXT"},
               {"{Down}{Down}l", "LISTER C:\\FILES\\B.TXT"},
               {"{Down}{Down}{Ctrl+A}", "VIEW16 C:\\FILES\\B.TXT"},
               {"g", "PICS C:\\FILES\\*.*"}};
  for (const auto& c : cases) {
    commands.clear();
    Run(c.keys);
    ASSERT_EQ(commands.size(), 1u) << c.keys;
    EXPECT_EQ(commands[0], c.ran) << c.keys;
  }
  // On a directory line, or with the program unset: a beep and nothing runs.
  in.text_editor.clear();
  commands.clear();
  console.ClearBeeps();
  Run("{Down}{Down}e{Up}{Up}l");
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(console.Beeps().size(), 2u);
}

TEST_F(DirViewerTest, F1ShowsTheViewersHelp) {
  Record("ZSETUP");
  Run("{F1}");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "ZSETUP ?ZOLT 12");
  EXPECT_NE(console.RowText(2).find("« DIRECTORY VIEWER »"), std::string::npos);
}

TEST_F(DirViewerTest, StatusAreaShowsMemoryAndTheClockWhileNoKeyIsPressed) {
  console.SetIdleLimitMs(150'000);
  console.Type("{Enter}n");
  EXPECT_THROW(RunDirectoryViewer(ui, in), video::ScriptExhausted);
  console.Present();
  EXPECT_EQ(console.TextAt(2, 69, 5), "(Mem:");
  EXPECT_EQ(AttrAt(2, 69), Attr(8, 7));
  // Two and a half idle minutes later the status row shows the time of
  // the last second's refresh.
  const std::string now = " " + screen::TodayShort(clock) + " ≡ " + clock.TimeText().substr(0, 5);
  EXPECT_EQ(console.TextAt(24, 63, 17), now) << console.RowText(24);
  EXPECT_EQ(AttrAt(24, 63), Attr(0, 7));
  EXPECT_NE(clock.TimeText().substr(0, 5), "00:00");
}

TEST_F(DirViewerTest, HsLinkListWritesFullPathsRefusesADirectoryNameAndAppends) {
  Run("{Down}  hC:\\FILES\\{Enter}LIST.TXT{Enter}");
  EXPECT_EQ(ReadHostFile("LIST.TXT"), "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.TXT\r\n");
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
  EXPECT_FALSE(HostExists("FILES/LIST.TXT"));
  // Backspace does the same; an existing list is appended to with A.
  Run("{Down}{Down}{Down} {Bksp}LIST.TXT{Enter}a");
  EXPECT_EQ(ReadHostFile("LIST.TXT"),
            "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.TXT\r\nC:\\FILES\\EMPTY.DAT\r\n");
}

TEST_F(DirViewerTest, CommandsWithoutTaggedFilesChangeNothing) {
  Run("cmdh");
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
}

// As a door: after the list the tagged files can be sent with ZMODEM.
class DirViewerDoorTest : public DirViewerTest {
 protected:
  DirViewerDoorTest() : DirViewerTest(true) {}
};

TEST_F(DirViewerDoorTest, HsLinkListOffersTheZmodemSend) {
  Record("SZ");
  // No list name, yes to the send.
  Run("{Down}  h{Enter}y");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "SZ -q -b C:\\FILES\\A.ZIP C:\\FILES\\B.TXT");
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
  // With a list name the list is written too; No sends nothing.
  commands.clear();
  Run("{Down}{Down} hLIST.TXT{Enter}n");
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(ReadHostFile("LIST.TXT"), "C:\\FILES\\B.TXT\r\n");
  // Esc in the dialog leaves without the offer (the "y" is the viewer's
  // key then and does nothing).
  Run("{Down}{Down} h{Esc}y");
  EXPECT_TRUE(commands.empty());
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
}

TEST_F(DirViewerDoorTest, ZmodemSendTakesOnlyExistingFilesAndNeverDataAsSyntax) {
  Record("SZ");
  ZmodemSend s = SendByZmodem(
      ui, {"C:\\FILES\\A.ZIP", "C:\\FILES\\GONE.ZIP", "C:\\FILES\\SUB", "C:\\FILES\\B.TXT"});
  EXPECT_EQ(s.files, 2);
  EXPECT_EQ(s.missing, 2);
  EXPECT_EQ(s.status, 0);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "SZ -q -b C:\\FILES\\A.ZIP C:\\FILES\\B.TXT");
  // Nothing to send: sz does not run.
  commands.clear();
  s = SendByZmodem(ui, {"C:\\FILES\\GONE.ZIP"});
  EXPECT_EQ(s.files, 0);
  EXPECT_TRUE(commands.empty());
  // A listed name that would redirect sz's output, or split into two
  // arguments, is not sent; the rest is.
  WriteHostFile("FILES/A.ZIP >C:\\OUT.TXT", "x");
  s = SendByZmodem(ui, {"C:\\FILES\\A.ZIP >C:\\OUT.TXT", "C:\\FILES\\A.ZIP C:\\FILES\\B.TXT",
                        "C:\\FILES\\B.TXT"});
  EXPECT_EQ(s.files, 1);
  EXPECT_EQ(s.missing, 2);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "SZ -q -b C:\\FILES\\B.TXT");
  EXPECT_FALSE(HostExists("OUT.TXT"));
}

}  // namespace
}  // namespace viewers
