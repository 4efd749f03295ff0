// The interactive program from its start to its end on the demo BBS: the
// conference screen, an area, the browser with paging, both views, tags,
// the text search, a change saved with Ctrl+S, leaving the area and the
// exit; and the reuse of the work indexes an interrupted run left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen_rows.h"
#include "program/program_site.h"

namespace program_test {
namespace {

using test_common::ExpectRow;

// Conference 0, area 1 of the demo: 44 entries, the 25th with one
// continuation line.
const std::string kListing = "PCB/MAIN/DIR1";
const std::string kKeymacMore = "| Hot keys for any program";

class Walkthrough : public ::testing::Test {
 protected:
  DemoSite site;
  std::string original = site.Read(kListing);

  bool WorkFilesThere() const {
    return site.Exists("ZLTWORK/DIR.ZLT") && site.Exists("ZLTWORK/FILES.ZLT") &&
           site.Exists("ZLTWORK/DESCS.ZLT");
  }
};

// List rows keep their scroll-track cell (column 1) and file name (from
// column 3): the description pane, from column 35 to the right edge in the
// demo's layout, must never spill into them.
void ExpectListColumnsIntact(const StepConsole& c, int first_row, int last_row) {
  for (int r = first_row; r <= last_row; ++r) {
    const std::string track = c.TextAt(r, 1, 1);
    EXPECT_TRUE(track == "▓" || track == "◘" || track == "↑" || track == "↓")
        << "row " << r << ":\n"
        << c.Text();
    EXPECT_NE(c.TextAt(r, 3, 1), " ") << "row " << r << ":\n" << c.Text();
  }
}

TEST_F(Walkthrough, ConferenceAreaBrowserSaveAndExit) {
  Session s(site);
  StepConsole& c = s.console;
  std::string saved;

  c.Step("conference screen", "", [&] {
    EXPECT_EQ(c.TextAt(9, 30, 20), "≡ Harbor Light BBS ≡") << c.Text();
    EXPECT_EQ(c.TextAt(11, 30, 20), "[■] ∙ Conference # 0");
    EXPECT_EQ(c.TextAt(14, 30, 20), "[■] ∙ Conference # 3");
    EXPECT_EQ(c.AttrAt(11, 36), 0x4F);  // highlighted
    EXPECT_EQ(c.AttrAt(12, 36), 0x07);
    EXPECT_EQ(c.AttrAt(12, 31), 0x0F);  // conference 1 enabled
    EXPECT_EQ(c.AttrAt(13, 31), 0x08);  // conference 2 disabled: dark grey
    EXPECT_EQ(c.TextAt(19, 60, 13), " Version 1.05");
    EXPECT_EQ(c.TextAt(24, 31, 14), "[ Main Board ]");
  });
  c.Step("area screen", "{Enter}", [&] {
    ExpectRow(c, 1,
              "  ≡ ZΩLT v1.05 ≡                                     Conference # 0: Main Board");
    ExpectRow(c, 3, "                    ╒═══════════════ FILE DIRECTORIES ═════════════════╕");
    // Five areas centred: rows 11..15, number at 27, name at 31.
    EXPECT_EQ(c.TextAt(11, 24, 20), "  [01] General Files");
    EXPECT_EQ(c.TextAt(15, 24, 25), "  [05] Main Board Uploads");
    EXPECT_EQ(c.AttrAt(11, 31), 0x1F);
    EXPECT_EQ(c.AttrAt(12, 31), 0x07);
  });
  c.Step("browser", "1", [&] {
    ExpectRow(c, 1,
              "  ≡ ZΩLT v1.05 ≡ Area # 1: \"General Files\"                             Pg 1 oƒ 2");
    EXPECT_EQ(c.TextAt(1, 72, 9), "Pg 1 oƒ 2");
    EXPECT_EQ(c.TextAt(2, 1, 36), " Filename      Date      Description");
    EXPECT_EQ(c.TextAt(2, 51, 12), "4DOSHELP.ZIP");
    EXPECT_EQ(c.TextAt(2, 70, 11), "  # 1 oƒ 44");
    EXPECT_EQ(c.TextAt(3, 2, 25), " 4DOSHELP.ZIP 07-04-24  H");
    // Row 2 is the header's whole width (no cells left in other colours),
    // and the pane keeps a blank between the list text and its own.
    EXPECT_EQ(c.TextAt(2, 37, 14), std::string(14, ' '));
    EXPECT_EQ(c.AttrAt(2, 40), 0x70);
    EXPECT_EQ(c.TextAt(3, 35, 2), " H");
    EXPECT_EQ(c.AttrAt(3, 5), 0x4F);  // the cursor row
    EXPECT_EQ(c.TextAt(4, 2, 13), " ANSIDRAW.ZIP");
    EXPECT_EQ(c.AttrAt(4, 5), 0x17);
    EXPECT_EQ(c.TextAt(24, 2, 13), " HEXVIEW.ZIP ");  // entry 22, the page's last
    EXPECT_EQ(c.TextAt(3, 36, 37), "Help texts for the 4DOS command shell");
    EXPECT_EQ(c.TextAt(25, 1, 9), "▐ F1=Help");
    ExpectListColumnsIntact(c, 3, 24);
  });
  c.Step("page down", "{PgDn}{Down}{Down}", [&] {
    EXPECT_EQ(c.TextAt(1, 72, 9), "Pg 2 oƒ 2") << c.Text();
    EXPECT_EQ(c.TextAt(3, 2, 13), " INVOICE.ZIP ");  // entry 23 heads page 2
    EXPECT_EQ(c.TextAt(2, 51, 12), "KEYMAC.ZIP  ");
    EXPECT_EQ(c.TextAt(2, 69, 12), "  # 25 oƒ 44");
    EXPECT_EQ(c.AttrAt(5, 5), 0x4F);
    EXPECT_EQ(c.TextAt(3, 36, 23), "Keyboard macro recorder");
    EXPECT_EQ(c.TextAt(4, 36, 24), "Hot keys for any program");
    EXPECT_EQ(c.TextAt(5, 36, 10), std::string(10, ' '));
    EXPECT_EQ(c.TextAt(24, 2, 13), " ZIPCODE.ZIP ");  // entry 44
    EXPECT_EQ(c.TextAt(25, 1, 1), "▐");
    ExpectListColumnsIntact(c, 3, 24);
  });
  c.Step("file-check view", "{Tab}", [&] {
    EXPECT_EQ(c.TextAt(2, 1, 36), " Filename      Date     │ Size  St │") << c.Text();
    EXPECT_EQ(c.TextAt(5, 3, 12), "KEYMAC.ZIP  ");
    // The pane (from column 35) covers the closing bar.
    EXPECT_EQ(c.TextAt(5, 25, 10), "│   1k Yes");
    EXPECT_EQ(c.TextAt(4, 25, 10), "│   0k Yes");  // JOKES.TXT, 133 bytes
    EXPECT_EQ(c.TextAt(3, 36, 23), "Keyboard macro recorder");
    ExpectListColumnsIntact(c, 3, 24);
  });
  c.Step("two tags", "{Space}{Space}", [&] {
    EXPECT_EQ(c.TextAt(5, 1, 3), "▓►K") << c.Text();  // KEYMAC.ZIP
    EXPECT_EQ(c.AttrAt(5, 2), 0x1F);
    EXPECT_EQ(c.TextAt(6, 1, 3), "▓►L");  // LABELS.ZIP
    EXPECT_EQ(c.TextAt(7, 2, 1), " ");
    EXPECT_EQ(c.AttrAt(7, 5), 0x4F);  // the cursor went on to LOANCALC.ZIP
    EXPECT_EQ(c.TextAt(2, 51, 12), "LOANCALC.ZIP");
    // 948 + 879 bytes tagged.
    EXPECT_EQ(c.TextAt(1, 60, 5), "[ 2k]");
    EXPECT_EQ(s.prog.Index.TaggedBytes, 1827);
  });
  int beeps_before_search = 0;
  c.Step("search window", "Z", [&] {
    beeps_before_search = c.Beeps();
    EXPECT_EQ(c.TextAt(10, 32, 15), "« TEXT SEARCH »") << c.Text();
    EXPECT_EQ(c.TextAt(12, 23, 9), "Scan For:");
    EXPECT_EQ(c.TextAt(14, 24, 32), "Boolean Symbols: & = AND, | = OR");
  });
  c.Step("search hit", "morse{Enter}", [&] {
    EXPECT_EQ(c.TextAt(2, 51, 12), "MORSE.ZIP   ") << c.Text();
    EXPECT_EQ(c.AttrAt(11, 5), 0x4F);  // entry 31 on row 11
    EXPECT_EQ(c.TextAt(3, 36, 20), "Learn the Morse code");
    ExpectRow(c, 12, "▓ NOTEPAD.ZIP  02-13-26 │   1k Yes");  // window gone
    EXPECT_EQ(c.TextAt(5, 2, 1), "►");                         // tags kept
    EXPECT_GT(c.Beeps(), beeps_before_search);
    EXPECT_FALSE(s.prog.BrowserState.SearchMode);
  });
  c.Step("empty tagged descriptions", "{Ctrl+Z}", [&] {
    EXPECT_EQ(c.TextAt(5, 1, 3), "▓ K") << c.Text();
    EXPECT_EQ(c.TextAt(6, 1, 3), "▓ L");
    EXPECT_EQ(c.TextAt(1, 60, 5), "     ");
    EXPECT_EQ(s.prog.Index.TaggedBytes, 0);
    EXPECT_EQ(site.Read(kListing), original);  // only the work index changed
  });
  c.Step("save", "{Ctrl+S}", [&] {
    saved = site.Read(kListing);
    EXPECT_EQ(saved.find(kKeymacMore), std::string::npos);
    EXPECT_NE(saved.find("KEYMAC.ZIP        948  10-03-25  Keyboard macro recorder\r\n"
                         "LABELS.ZIP        879  10-22-25  Mailing label printer\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("MENUMKR.ZIP       971  12-18-25  Build menus for your hard disk\r\n"
                         "                               | Password protection per entry\r\n"),
              std::string::npos);
    EXPECT_EQ(saved.substr(0, 200), original.substr(0, 200));  // header block kept
    EXPECT_EQ(site.Read(kListing + ".BAK"), original);
    EXPECT_TRUE(site.Exists(kListing + ".IDX"));
    EXPECT_TRUE(WorkFilesThere());  // Ctrl+S keeps the work files
    // The browser again, where it was.
    EXPECT_EQ(c.TextAt(2, 51, 12), "MORSE.ZIP   ") << c.Text();
    EXPECT_EQ(c.TextAt(1, 72, 9), "Pg 2 oƒ 2");
    ExpectListColumnsIntact(c, 3, 24);
  });
  c.Step("exit question", "{Esc}", [&] {
    ExpectRow(c, 12, "▓ NOTEPAD.ZIP  02-1│      EXIT AREA - Are You Sure?       │");
    ExpectRow(c, 14, "▓ PRINTSET.ZIP 03-2│               Yes /[NO]              │");
  });
  c.Step("area left", "Y", [&] {
    ExpectRow(c, 3, "                    ╒═══════════════ FILE DIRECTORIES ═════════════════╕");
    EXPECT_EQ(c.TextAt(11, 24, 20), "  [01] General Files");
    EXPECT_EQ(c.AttrAt(11, 31), 0x1F);      // the area screen keeps its highlight
    EXPECT_EQ(site.Read(kListing), saved);  // nothing changed since the save
    EXPECT_FALSE(site.Exists("ZLTWORK/DIR.ZLT"));
    EXPECT_FALSE(site.Exists("ZLTWORK/FILES.ZLT"));
  });
  c.Step("quit", "Q", nullptr);

  startup::MainOutcome out = s.RunMain();
  EXPECT_EQ(out.status, startup::kExitNormal);
  EXPECT_FALSE(out.chain_setup);
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{
                             "conference screen", "area screen", "browser", "page down",
                             "file-check view", "two tags", "search window", "search hit",
                             "empty tagged descriptions", "save", "exit question", "area left"}));
  EXPECT_EQ(s.app.start.ErrorCode, 0);
  // The exit path parks the cursor on the status row.
  EXPECT_EQ(c.video().CursorRow(), 24);
  EXPECT_EQ(c.video().CursorColumn(), 1);
}

TEST_F(Walkthrough, ExitQuestionAnsweredNoStaysInTheBrowser) {
  Session s(site);
  StepConsole& c = s.console;
  c.Step("browser", "{Enter}1{End}",
         [&] { EXPECT_EQ(c.TextAt(2, 51, 12), "ZIPCODE.ZIP ") << c.Text(); });
  c.Step("asked", "{Esc}",
         [&] { ExpectRow(c, 12, "▓ NOTEPAD.ZIP  02-1│      EXIT AREA - Are You Sure?       │"); });
  c.Step("stayed", "N", [&] {
    ExpectRow(c, 12, "▓ NOTEPAD.ZIP  02-13-26  Pop-up no");
    EXPECT_EQ(c.TextAt(2, 51, 12), "ZIPCODE.ZIP ");
    EXPECT_EQ(c.TextAt(1, 72, 9), "Pg 2 oƒ 2");
    EXPECT_TRUE(WorkFilesThere());
  });
  c.Step("quit from the browser", "QY", nullptr);
  startup::MainOutcome out = s.RunMain();
  EXPECT_EQ(out.status, startup::kExitNormal);
  EXPECT_EQ(c.Checked().size(), 3u);
  // Q left the area through the writer: nothing had changed, the work
  // files are gone and no backup was made.
  EXPECT_EQ(site.Read(kListing), original);
  EXPECT_FALSE(site.Exists(kListing + ".BAK"));
  EXPECT_FALSE(site.Exists("ZLTWORK/DIR.ZLT"));
}

// A door (zolt REMOTE): everything anchored to the bottom moves up a row.
TEST_F(Walkthrough, RemoteSessionMovesTheBottomRowsUp) {
  Session s(site, /*remote=*/true);
  StepConsole& c = s.console;
  c.Step("browser", "{Enter}1", [&] {
    EXPECT_EQ(c.TextAt(1, 72, 9), "Pg 1 oƒ 3") << c.Text();
    EXPECT_EQ(c.TextAt(23, 2, 13), " GRADEBK.ZIP ");  // entry 21 ends the page
    EXPECT_EQ(c.TextAt(23, 1, 1), "↓");
    EXPECT_EQ(c.TextAt(24, 1, 9), "▐ F1=Help");
    EXPECT_EQ(c.Row(25), std::string(80, ' '));
    ExpectListColumnsIntact(c, 3, 23);
  });
  c.Step("next page", "{PgDn}", [&] {
    EXPECT_EQ(c.TextAt(1, 72, 9), "Pg 2 oƒ 3") << c.Text();
    EXPECT_EQ(c.TextAt(3, 2, 13), " HEXVIEW.ZIP ");  // entry 22
    EXPECT_EQ(c.AttrAt(3, 5), 0x4F);
  });
  c.Step("quit", "QY", nullptr);
  EXPECT_EQ(s.RunMain("REMOTE").status, startup::kExitNormal);
  EXPECT_EQ(c.Checked().size(), 2u);
  EXPECT_EQ(c.video().CursorRow(), 23);  // the status row of a door
}

TEST_F(Walkthrough, MonochromeDisplay) {
  Session s(site);
  StepConsole& c = s.console;
  c.Step("conference screen", "", [&] {
    EXPECT_EQ(c.AttrAt(12, 31), 0x0F) << c.Text();  // conference 1 enabled
    EXPECT_EQ(c.AttrAt(13, 31), 0x07);              // conference 2 disabled
  });
  c.Step("disabled conference", "2", [&] {
    EXPECT_EQ(c.Beeps(), 1);
    EXPECT_EQ(c.TextAt(9, 30, 20), "≡ Harbor Light BBS ≡") << c.Text();
  });
  c.Step("browser", "{Enter}1", [&] {
    EXPECT_EQ(c.TextAt(3, 3, 12), "4DOSHELP.ZIP") << c.Text();
    EXPECT_EQ(c.AttrAt(3, 5), 0x4F);
    EXPECT_EQ(c.AttrAt(4, 5), 0x07);  // grey on black, not on blue
  });
  c.Step("quit", "QY", nullptr);
  EXPECT_EQ(s.RunMain("MONO").status, startup::kExitNormal);
  EXPECT_EQ(c.Checked().size(), 3u);
}

// An interrupted run (the line drops in the browser after a change) leaves
// its work indexes; the next start offers them.
class ReuseOffer : public Walkthrough {
 protected:
  void Interrupt() {
    Session s(site);
    s.console.Step("changed", "{Enter}1{PgDn}{Down}{Down} {Ctrl+Z}", [&] {
      EXPECT_EQ(s.console.TextAt(2, 51, 12), "LABELS.ZIP  ") << s.console.Text();
    });
    s.console.HangUpAtEnd();
    s.RunMain();
    ASSERT_EQ(s.console.Checked().size(), 1u);
    ASSERT_TRUE(WorkFilesThere());
    ASSERT_EQ(site.Read(kListing), original);
  }
};

TEST_F(ReuseOffer, AcceptedOpensTheAreaWithTheKeptChanges) {
  Interrupt();
  Session s(site);
  StepConsole& c = s.console;
  c.Step("offer", "", [&] {
    EXPECT_EQ(c.TextAt(12, 23, 33), "Index files already exist, do you") << c.Text();
    EXPECT_EQ(c.TextAt(13, 26, 26), "want to try and use these?");
    ExpectRow(c, 14, "                   │               Yes /[NO]              │");
  });
  c.Step("reused", "Y", [&] {
    ExpectRow(c, 1,
              "  ≡ ZΩLT v1.05 ≡ Area # 1: \"General Files\"                             Pg 1 oƒ 2");
    EXPECT_EQ(c.TextAt(3, 2, 13), " 4DOSHELP.ZIP");
    EXPECT_EQ(c.TextAt(2, 70, 11), "  # 1 oƒ 44");
    EXPECT_EQ(s.prog.Conf.CurrentConf, 0);
  });
  c.Step("the emptied entry", "{PgDn}{Down}{Down}", [&] {
    EXPECT_EQ(c.TextAt(2, 51, 12), "KEYMAC.ZIP  ") << c.Text();
    EXPECT_EQ(c.TextAt(3, 36, 23), "Keyboard macro recorder");
    EXPECT_EQ(c.TextAt(4, 36, 24), std::string(24, ' '));
    EXPECT_EQ(c.TextAt(5, 2, 1), " ");  // tags are not kept
  });
  c.Step("files found in the area's directory", "{Tab}",
         [&] { EXPECT_EQ(c.TextAt(5, 25, 10), "│   1k Yes") << c.Text(); });
  c.Step("area left", "{Esc}Y", [&] {
    ExpectRow(c, 3, "                    ╒═══════════════ FILE DIRECTORIES ═════════════════╕");
    EXPECT_EQ(c.TextAt(11, 24, 20), "  [01] General Files");
    // The kept change reaches the listing when the area is left.
    const std::string now = site.Read(kListing);
    EXPECT_EQ(now.find(kKeymacMore), std::string::npos);
    EXPECT_NE(now.find("KEYMAC.ZIP        948  10-03-25  Keyboard macro recorder\r\n"),
              std::string::npos);
    EXPECT_EQ(site.Read(kListing + ".BAK"), original);
    EXPECT_FALSE(site.Exists("ZLTWORK/DIR.ZLT"));
  });
  c.Step("back to the conferences", "{Esc}",
         [&] { EXPECT_EQ(c.TextAt(9, 30, 20), "≡ Harbor Light BBS ≡") << c.Text(); });
  c.Step("quit", "Q", nullptr);
  EXPECT_EQ(s.RunMain().status, startup::kExitNormal) << c.Text();
  EXPECT_EQ(c.Checked().size(), 6u);
}

TEST_F(ReuseOffer, DeclinedStartsAtTheConferenceScreen) {
  Interrupt();
  Session s(site);
  StepConsole& c = s.console;
  c.Step("offer", "",
         [&] { EXPECT_EQ(c.TextAt(12, 23, 33), "Index files already exist, do you") << c.Text(); });
  c.Step("declined", "N", [&] {
    EXPECT_EQ(c.TextAt(9, 30, 20), "≡ Harbor Light BBS ≡") << c.Text();
    ExpectRow(c, 12, "                             [■] ∙ Conference # 1");
  });
  c.Step("area indexed afresh", "{Enter}1{PgDn}{Down}{Down}", [&] {
    EXPECT_EQ(c.TextAt(2, 51, 12), "KEYMAC.ZIP  ") << c.Text();
    EXPECT_EQ(c.TextAt(4, 36, 24), "Hot keys for any program");  // the change is gone
  });
  c.Step("quit", "QY", nullptr);
  EXPECT_EQ(s.RunMain().status, startup::kExitNormal);
  EXPECT_EQ(c.Checked().size(), 3u);
  EXPECT_EQ(site.Read(kListing), original);
}

TEST_F(ReuseOffer, NotOfferedAfterANormalEnd) {
  Session first(site);
  first.console.Step("browser", "{Enter}1", nullptr);
  first.console.Step("quit", "QY", nullptr);
  ASSERT_EQ(first.RunMain().status, startup::kExitNormal);
  ASSERT_FALSE(site.Exists("ZLTWORK/DIR.ZLT"));

  Session s(site);
  s.console.Step("start", "", [&] {
    EXPECT_EQ(s.console.TextAt(9, 30, 20), "≡ Harbor Light BBS ≡") << s.console.Text();
  });
  s.console.Step("quit", "Q", nullptr);
  EXPECT_EQ(s.RunMain().status, startup::kExitNormal);
  EXPECT_EQ(s.console.Checked().size(), 1u);
}

}  // namespace
}  // namespace program_test
