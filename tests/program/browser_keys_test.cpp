// The keys in the wired program on the demo BBS: every key of the browser's
// and the hub screens' key tables reaches a command, and the keys on the cursor file's
// archive (Ctrl+C test, Ctrl+R reconstruction) do what they say on screen
// and on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/program_site.h"
#include "video/keys.h"

namespace program_test {
namespace {

using video::AltLetterScan;
using video::CtrlKey;
using video::Extended;

// The listing behind area 1 of the demo's conference 0, the one the keys {Enter}1 open in the
// steps below.
const std::string kListing = "PCB/MAIN/DIR1";
// The archive of that listing's first entry. The cursor stands on it when the browser opens, so
// Ctrl+C and Ctrl+R act on it without any cursor movement.
const std::string kFirstFile = "PCB/MAIN/GENERAL/4DOSHELP.ZIP";

// The screen as text, one trimmed row per line, for failure messages.
std::vector<std::string> Rows(const StepConsole& c) {
  // Only trailing blanks are cut; leading ones stay, so a row in the result still shows the column
  // its text starts in.
  std::vector<std::string> rows;
  for (int r = 1; r <= c.video().Rows(); ++r) {
    std::string row = c.Row(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

// Compares whole rows, not parts of them. "« Press Enter »" matches only when it starts in column
// 1 and nothing follows it, so the same words inside a window or behind an indent do not count.
bool HasRow(const StepConsole& c, const std::string& row) {
  for (const auto& r : Rows(c))
    if (r == row) return true;
  return false;
}

// The Session constructor has already wired the key tables, so the lookups need no RunMain and no
// handler is called.
TEST(BrowserKeyTable, EveryKeyOfTheBrowserHasACommand) {
  DemoSite site;
  Session s(site);
  // Keys are written as the strings the table is searched with: plain characters as themselves,
  // control keys through CtrlKey, Alt letters and Shift+F5 through Extended. The list is kept by
  // hand, so a key new to the table is covered once it is added here.
  std::vector<std::string> keys = {Extended(AltLetterScan('M')),
                                   "\r",
                                   "E",
                                   "U",
                                   CtrlKey('B'),
                                   CtrlKey('W'),
                                   CtrlKey('G'),
                                   CtrlKey('P'),
                                   CtrlKey('T'),
                                   CtrlKey('U'),
                                   CtrlKey('Z'),
                                   CtrlKey('F'),
                                   "K",
                                   CtrlKey('K'),
                                   "=",
                                   "N",
                                   CtrlKey('R'),
                                   "P",
                                   "G",
                                   "S",
                                   "O",
                                   "L",
                                   CtrlKey('O'),
                                   CtrlKey('D'),
                                   "V",
                                   "B",
                                   "M",
                                   "C",
                                   CtrlKey('N'),
                                   "D",
                                   Extended(AltLetterScan('X')),
                                   CtrlKey('X'),
                                   CtrlKey('V'),
                                   "H",
                                   "Z",
                                   "F",
                                   "I",
                                   CtrlKey('C'),
                                   "X",
                                   CtrlKey('A'),
                                   "T",
                                   Extended(AltLetterScan('R')),
                                   Extended(AltLetterScan('T')),
                                   Extended(AltLetterScan('A')),
                                   Extended(AltLetterScan('F')),
                                   Extended(AltLetterScan('S')),
                                   Extended(AltLetterScan('D')),
                                   Extended(AltLetterScan('C')),
                                   Extended(video::scan::kShiftF5),
                                   "Y",
                                   "R",
                                   std::string(1, video::kBackspace),
                                   "W",
                                   "+",
                                   Extended(AltLetterScan('V'))};
  // emplace_back(1, d) builds a string of one character d, giving "1" to "9"; "0" is not among the
  // keys tested.
  for (char d = '1'; d <= '9'; ++d) keys.emplace_back(1, d);
  for (const auto& key : keys) {
    const browser::Command* c = s.prog.Keys.Find(key);
    // An entry that is found but has an empty run fails as well. EXPECT lets the loop go on, so
    // one run names every key without a command.
    EXPECT_TRUE(c != nullptr && c->run) << video::KeyName(key) << " has no command";
  }
}

// The conference and area screens have separate tables, and the same letter is looked up in each
// on its own: "S" found for conferences says nothing about "S" for areas.
TEST(HubKeyTables, EveryKeyOfTheConferenceAndAreaScreensHasACommand) {
  DemoSite site;
  Session s(site);
  const std::string conference_keys[] = {
      "S", "P", "R", "H", "N", "B", "M", "U",
      "Z", "C", "X", "A", "L", "D", "F", Extended(AltLetterScan('M'))};
  for (const auto& key : conference_keys) {
    const areas::HubCommand* c = s.prog.HubKeys.Conferences.Find(key);
    EXPECT_TRUE(c != nullptr && c->run) << "conference screen: " << video::KeyName(key);
  }
  const std::string area_keys[] = {CtrlKey('S'), Extended(AltLetterScan('S')),
                                   "S",          "H",
                                   "N",          "A",
                                   "F",          "C",
                                   "I",          "R",
                                   "K",          "G",
                                   "O",          "V",
                                   "U",          "Z",
                                   "M",          "D"};
  for (const auto& key : area_keys) {
    const areas::HubCommand* c = s.prog.HubKeys.Areas.Find(key);
    EXPECT_TRUE(c != nullptr && c->run) << "area screen: " << video::KeyName(key);
  }
  // The pull-down menu's handler is a member of its own beside the keys, so the loop above does
  // not reach it.
  EXPECT_TRUE(s.prog.HubKeys.Areas.PullDownMenu);
}

TEST(BrowserArchiveKeys, CtrlCTestsTheCursorFilesArchive) {
  DemoSite site;
  Session s(site);
  StepConsole& c = s.console;
  // {Enter} opens the highlighted conference and 1 its first area. Columns 51 to 62 of row 2 name
  // the file under the cursor, which the later steps use to tell that the browser is back.
  c.Step("browser", "{Enter}1",
         [&] { EXPECT_EQ(c.TextAt(2, 51, 12), "4DOSHELP.ZIP") << c.Text(); });
  // The test's output must have replaced the browser: "General Files" stands in the browser's
  // title row, so finding it would mean that screen is still up.
  c.Step("test", "{Ctrl+C}", [&] {
    EXPECT_TRUE(HasRow(c, "« Press Enter »")) << c.Text();
    EXPECT_NE(c.Text().find("4DOSHELP.ZIP"), std::string::npos) << c.Text();
    EXPECT_EQ(c.Text().find("General Files"), std::string::npos) << c.Text();
  });
  c.Step("back", "{Enter}", [&] {
    EXPECT_EQ(c.TextAt(2, 51, 12), "4DOSHELP.ZIP") << c.Text();
    EXPECT_FALSE(HasRow(c, "« Press Enter »"));
  });
  // These keys end the program, so it never waits long enough for this step's check to come due.
  // That is why "quit" is missing from the names expected below; if the program stayed, the name
  // would be recorded.
  c.Step("quit", "{Ctrl+Q}q", nullptr);
  // All the steps play inside this call, checks included. The lambdas hold references to the
  // test's locals, which must therefore outlive it.
  s.RunMain();
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{"browser", "test", "back"}));
}

TEST(BrowserArchiveKeys, CtrlRRebuildsTheZipAfterTheQuestion) {
  DemoSite site;
  // A ZIP whose central directory is gone: the rebuilt one is smaller than
  // the damaged file, so the size field must follow it.
  const std::string host = site.Host(kFirstFile);
  std::string zip = site.Read(kFirstFile);
  // PK\x01\x02 starts each record of a ZIP's central directory. The first one found marks where
  // the local entries end.
  const std::size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // Everything before the directory is kept, so the local headers and packed data are still there
  // to rebuild from; 300 bytes of filler take the directory's place.
  const std::string damaged = zip.substr(0, central) + std::string(300, 'x');
  {
    // The inner block closes the stream, so the damaged bytes are on disk before the session
    // starts.
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out << damaged;
  }
  Session s(site);
  StepConsole& c = s.console;
  c.Step("browser", "{Enter}1", nullptr);
  c.Step("question", "{Ctrl+R}", [&] {
    EXPECT_EQ(c.TextAt(12, 20, 40), "│      Reconstruct & Replace .ZIP      │") << c.Text();
    EXPECT_EQ(c.TextAt(14, 20, 40), "│               Yes /[NO]              │");
  });
  // Answering No must leave the archive byte for byte as it was, still damaged, so that the next
  // step can ask again.
  c.Step("no", "N", [&] {
    EXPECT_EQ(site.Read(kFirstFile), damaged);
    EXPECT_EQ(c.TextAt(2, 51, 12), "4DOSHELP.ZIP") << c.Text();
  });
  // Both keys go in one step, so the check sees the finished job: a central directory is back, no
  // pkfixed.zip is left in the site's root, and the entry's size text in the index equals the new
  // length on disk.
  c.Step("yes", "{Ctrl+R}Y", [&] {
    const std::string fixed = site.Read(kFirstFile);
    EXPECT_NE(fixed, damaged);
    EXPECT_EQ(fixed.find("PK\x01\x02") != std::string::npos, true);
    EXPECT_FALSE(std::filesystem::exists(site.Host("pkfixed.zip")));
    EXPECT_EQ(std::stoul(s.prog.Index.Current.EntryText[2]), fixed.size());
  });
  // {Esc}Y answers the exit question and leaves the area, which writes the listing. A step without
  // a check is still recorded once the screen settles, hence "left" among the names below.
  c.Step("left", "{Esc}Y", nullptr);
  c.Step("quit", "q", nullptr);
  s.RunMain();
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{"browser", "question", "no", "yes", "left"}));
  // The listing written on leaving holds the new size.
  const std::string listing = site.Read(kListing);
  const std::string size = std::to_string(site.Read(kFirstFile).size());
  // In the listing the size is right-aligned in nine columns after the twelve-column name: a size
  // of 948 gets 9 - 3 = 6 blanks before it. The subtraction is unsigned, so this holds for sizes
  // of up to nine digits.
  EXPECT_NE(listing.find("4DOSHELP.ZIP" + std::string(9 - size.size(), ' ') + size),
            std::string::npos)
      << listing.substr(0, 400);
}

TEST(BrowserDirectoryViewer, ROpensTheDownloadDirectory) {
  DemoSite site;
  Session s(site);
  StepConsole& c = s.console;
  c.Step("browser", "{Enter}1", nullptr);
  c.Step("path window", "R", [&] {
    EXPECT_NE(c.Text().find("« DIRECTORY VIEWER »"), std::string::npos) << c.Text();
    EXPECT_NE(c.Text().find("<Enter> = C:\\PCB\\MAIN\\GENERAL\\"), std::string::npos) << c.Text();
  });
  // The viewer shows the name with a blank for the dot, "4DOSHELP ZIP", so the browser's own
  // "4DOSHELP.ZIP" cannot satisfy this search.
  c.Step("listing", "{Enter}N",
         [&] { EXPECT_NE(c.Text().find("4DOSHELP ZIP"), std::string::npos) << c.Text(); });
  c.Step("back", "{Esc}", [&] { EXPECT_EQ(c.TextAt(2, 51, 12), "4DOSHELP.ZIP") << c.Text(); });
  c.Step("quit", "{Ctrl+Q}q", nullptr);
  s.RunMain();
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{"browser", "path window", "listing", "back"}));
}

// On an empty listing the file commands still ask their question, then
// find nothing tagged (message box 1).
TEST(BrowserEmptyListing, FileCommandsAskThenFindNothingTagged) {
  struct Case {
    // In the notation of Step's key scripts, so {Ctrl+N} is one key.
    std::string key;
    std::string question;  // row 12 inside the window, columns 21-58
  };
  // Each text fills the window's 38 inner columns, centred: the MOVE question has 28 characters
  // with 5 blanks on either side, the DELETE one 30 with 4.
  const Case cases[] = {
      {"M", "     MOVE File(s) - Are You Sure?     "},
      {"C", "     COPY File(s) - Are You Sure?     "},
      {"D", "    DELETE File(s) - Are You Sure?    "},
      {"{Ctrl+N}", "     NUKE File(s) - Are You Sure?     "},
  };
  for (const auto& k : cases) {
    // Each case gets a fresh site and session, so nothing one command leaves behind can reach the
    // next.
    DemoSite site;
    { std::ofstream out(site.Host(kListing), std::ios::binary | std::ios::trunc); }
    Session s(site);
    StepConsole& c = s.console;
    // Twelve blanks and the nine characters of the page count fill columns 60 to 80. The size of
    // tagged files would show from column 60, so the blanks also say that nothing is tagged.
    c.Step("empty browser", "{Enter}1",
           [&] { EXPECT_EQ(c.TextAt(1, 60, 21), "            Pg 1 oƒ 1") << c.Text(); });
    // Taken while the question is up and compared after the answer, so that only beeps following
    // the Y count.
    int beeps = 0;
    c.Step("question", k.key, [&] {
      EXPECT_EQ(c.TextAt(12, 21, 38), k.question) << c.Text();
      beeps = c.Beeps();
    });
    // Message box 1 shows for two seconds (with its beep), then the
    // browser is back as it was.
    c.Step("nothing tagged", "Y", [&] {
      EXPECT_GT(c.Beeps(), beeps);
      EXPECT_EQ(c.TextAt(1, 60, 21), "            Pg 1 oƒ 1") << c.Text();
      EXPECT_EQ(c.TextAt(12, 20, 40), std::string(40, ' '));
    });
    c.Step("quit", "{Ctrl+Q}q", nullptr);
    s.RunMain();
    EXPECT_EQ(c.Checked(),
              (std::vector<std::string>{"empty browser", "question", "nothing tagged"}))
        << k.key;
  }
}

// A function key chosen in the browser's pull-down menu does what the key
// does when typed.
TEST(BrowserMenu, AFunctionKeyItemRunsItsHandler) {
  DemoSite site;
  {
    std::ofstream out(site.Host("Dirmenu.dat"), std::ios::binary | std::ios::trunc);
    // "Keys,2" heads a menu of two items. An item's text is followed by a comma and its key, K
    // with the decimal scan code: 61 for F3, 63 for F5.
    out << "1\r\nKeys,2\r\nCharacter chart  F3,K061\r\nClone above      F5,K063\r\n";
  }
  Session s(site);
  StepConsole& c = s.console;
  // The cursor goes down to the second entry because the clone item needs an entry above it to
  // copy from.
  c.Step("browser", "{Enter}1{Down}",
         [&] { EXPECT_EQ(c.TextAt(2, 51, 12), "ANSIDRAW.ZIP") << c.Text(); });
  c.Step("chart", "/{Enter}", [&] {
    EXPECT_NE(c.Text().find("« EXTENDED CHARACTER SET »"), std::string::npos) << c.Text();
  });
  c.Step("chart closed", "{Esc}", [&] {
    EXPECT_EQ(c.Text().find("EXTENDED CHARACTER SET"), std::string::npos) << c.Text();
    EXPECT_EQ(c.TextAt(2, 51, 12), "ANSIDRAW.ZIP");
  });
  // The description now shown for ANSIDRAW.ZIP is that of 4DOSHELP.ZIP, the entry above. The blank
  // second line shows that no old text is left below it.
  c.Step("clone", "/{Down}{Enter}", [&] {
    EXPECT_EQ(c.TextAt(3, 36, 37), "Help texts for the 4DOS command shell") << c.Text();
    EXPECT_EQ(c.TextAt(4, 36, 10), std::string(10, ' '));
  });
  c.Step("quit", "{Ctrl+Q}q", nullptr);
  s.RunMain();
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{"browser", "chart", "chart closed", "clone"}));
}

TEST(AreaMenu, AFunctionKeyItemRunsItsHandler) {
  DemoSite site;
  {
    std::ofstream out(site.Host("Areamenu.dat"), std::ios::binary | std::ios::trunc);
    out << "1\r\nKeys,1\r\nLab options      F7,K065\r\n";
  }
  Session s(site);
  StepConsole& c = s.console;
  // Without the 1 the session stops at the area screen, whose menu comes from Areamenu.dat.
  c.Step("area screen", "{Enter}",
         [&] { EXPECT_NE(c.Row(3).find("FILE DIRECTORIES"), std::string::npos) << c.Text(); });
  c.Step("lab options", "/{Enter}", [&] {
    EXPECT_NE(c.Text().find("VEVOREV PROCESSING OPTIONS"), std::string::npos) << c.Text();
  });
  c.Step("back", "{Esc}", [&] {
    EXPECT_NE(c.Row(3).find("FILE DIRECTORIES"), std::string::npos) << c.Text();
    EXPECT_EQ(c.Text().find("PROCESSING OPTIONS"), std::string::npos);
  });
  c.Step("quit", "q", nullptr);
  s.RunMain();
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{"area screen", "lab options", "back"}));
}

TEST(BrowserExpertMove, LeavingTheModeUntagsEverything) {
  DemoSite site;
  Session s(site);
  StepConsole& c = s.console;
  c.Step("expert mode", "{Enter}1X",
         [&] { EXPECT_EQ(c.TextAt(1, 2, 13), " EXPERT MODE ") << c.Text(); });
  c.Step("target asked", " ",
         [&] { EXPECT_NE(c.Text().find("« EXPERT MOVE »"), std::string::npos) << c.Text(); });
  // The tagged row shows its target, MV:0,2, where the date stood, and the tagged size in the
  // index has grown from zero.
  c.Step("target given", "{Enter}2{Enter}", [&] {
    EXPECT_EQ(c.TextAt(3, 2, 24), "►4DOSHELP.ZIP MV:0,2    ") << c.Text();
    EXPECT_GT(s.prog.Index.TaggedBytes, 0);
  });
  c.Step("quit question", "X", [&] {
    EXPECT_NE(c.Text().find("Quit EXPERT MOVE Mode?"), std::string::npos) << c.Text();
  });
  // Untagging is checked on the screen and in the index: the title and the date return, the size
  // at column 60 goes, and both the byte total and the entry's tag are zero. Entries count from 1,
  // so EntryTags[1] belongs to 4DOSHELP.ZIP.
  c.Step("mode left", "Y", [&] {
    EXPECT_EQ(c.TextAt(1, 2, 13), " ≡ ZΩLT v1.05") << c.Text();
    EXPECT_EQ(c.TextAt(3, 2, 24), " 4DOSHELP.ZIP 07-04-24  ");
    EXPECT_EQ(c.TextAt(1, 60, 8), std::string(8, ' '));
    EXPECT_EQ(s.prog.Index.TaggedBytes, 0);
    EXPECT_EQ(s.prog.Index.EntryTags[1], 0);
  });
  c.Step("quit", "{Ctrl+Q}q", nullptr);
  s.RunMain();
  EXPECT_EQ(c.Checked(), (std::vector<std::string>{"expert mode", "target asked", "target given",
                                                   "quit question", "mode left"}));
}

}  // namespace
}  // namespace program_test
