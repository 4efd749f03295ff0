// The interactive walkthrough with the real zolt on a demo BBS written by
// the real `zsetup demo`: at the console (a tmux pane of 80 x 25 with a
// UTF-8 locale) and as a door (zolt REMOTE behind socat on 127.0.0.1, the
// caller's side a socat client under luit, CP437 to UTF-8, in the pane).
// Each step polls the pane until the screen shows what the keys lead to
// (with a time limit, never fixed sleeps) and then checks cells at their
// rows and columns. Skipped when tmux (or, for the door, socat or luit) is
// missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_harness.h"

namespace {

namespace fs = std::filesystem;
using zolt_e2e::FreePort;
using zolt_e2e::HaveTool;
using zolt_e2e::Listening;
using zolt_e2e::PollUntil;
using zolt_e2e::Quote;
using zolt_e2e::ReadFile;

// A captured pane as rows of screen cells (UTF-8 decoded, so a column is
// one character whatever its byte length).
class Screen {
 public:
  explicit Screen(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) rows_.push_back(Cells(line));
  }
  // n cells from row, col (1-based); missing cells are blanks.
  std::string At(int row, int col, int n) const {
    std::string s;
    for (int c = col; c < col + n; ++c) {
      const std::vector<std::string>* r =
          row >= 1 && row <= static_cast<int>(rows_.size()) ? &rows_[row - 1] : nullptr;
      s += r && c >= 1 && c <= static_cast<int>(r->size()) ? (*r)[c - 1] : " ";
    }
    return s;
  }
  std::string Row(int row) const { return At(row, 1, 80); }
  static int CellCount(const std::string& text) { return static_cast<int>(Cells(text).size()); }
  bool Has(const std::string& text) const {
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r)
      if (Row(r).find(text) != std::string::npos) return true;
    return false;
  }
  std::string Text() const {
    std::string all;
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) all += Row(r) + "\n";
    return all;
  }

 private:
  static std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < line.size();) {
      const auto b = static_cast<unsigned char>(line[i]);
      std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      cells.push_back(line.substr(i, len));
      i += len;
    }
    return cells;
  }
  std::vector<std::vector<std::string>> rows_;
};

class WalkthroughTmux : public ::testing::Test {
 public:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(board_.Write(bin_)) << board_.Log();
    listing_ = home_ + "/PCB/MAIN/DIR1";
    original_ = ReadFile(listing_);
    ASSERT_NE(original_.find(kKeymacMore), std::string::npos);
  }
  void TearDown() override {
    tmux_.KillServer();
    door_.Stop();  // socat and the door it started
  }

  // Runs `command` (a sh command line) in a fresh 80 x 25 pane with a UTF-8
  // locale; EXIT=n shows when it ends and the pane stays.
  void Start(const std::string& command) { tmux_.StartInHome(home_, command); }
  Screen Pane() { return Screen(tmux_.Capture()); }
  // Polls the pane until `ok` holds; false after the time limit.
  // The screen must also have settled (two captures alike), so that the
  // checks after the wait never read a frame half written.
  bool WaitUntil(const std::function<bool(const Screen&)>& ok, int limit_ms = 15000) {
    std::string last;
    return PollUntil(
        [&] {
          Screen now = Pane();
          const bool good = ok(now);
          if (good && now.Text() == last) return true;
          last = good ? now.Text() : std::string();
          return false;
        },
        limit_ms, 40);
  }
  bool WaitFor(const std::string& text) {
    return WaitUntil([&](const Screen& s) { return s.Has(text); });
  }
  bool WaitAt(int row, int col, const std::string& text) {
    const int n = Screen::CellCount(text);
    return WaitUntil([&](const Screen& s) { return s.At(row, col, n) == text; });
  }
  bool WaitForFile(const std::function<bool()>& ok, int limit_ms = 15000) {
    return PollUntil(ok, limit_ms, 40);
  }
  void Keys(const std::string& keys) { tmux_.Keys(keys); }
  void Type(const std::string& text) { tmux_.Type(text); }

  // Starts the door on 127.0.0.1:port (env: lines the door's script runs
  // first); socat's errors go to socat.log.
  void StartDoor(int port, const std::string& env = {}) {
    door_.Start(home_, bin_, port, dir_ + "/socat.log", env);
  }

  bool WorkFilesThere() const { return fs::exists(home_ + "/ZLTWORK/DIR.ZLT"); }

  static constexpr const char* kKeymacMore = "| Hot keys for any program";
  zolt_e2e::DemoBoard board_{"zolt-walk"};
  zolt_e2e::Tmux tmux_{"w"};
  zolt_e2e::Door door_;
  const std::string bin_ = zolt_e2e::BinDir();
  const std::string dir_ = board_.dir();
  const std::string home_ = board_.home();
  std::string listing_, original_;
};

// Every list row keeps its scroll-track cell and a name in column 3 (the
// description pane, from column 35 to the edge, never spills into them).
void ExpectListRows(const Screen& s, int first, int last) {
  for (int r = first; r <= last; ++r)
    EXPECT_NE(s.At(r, 3, 1), " ") << "row " << r << "\n" << s.Text();
}

// The walkthrough shared by the console and the door. `remote` moves the
// bottom rows up one: 21 list rows, the help line on row 24.
void Walk(WalkthroughTmux& t, bool remote, const std::string& tag_mark, const std::string& listing,
          const std::string& original) {
  const int last_list_row = remote ? 23 : 24;
  const int help_row = remote ? 24 : 25;

  ASSERT_TRUE(t.WaitAt(9, 30, "≡ Harbor Light BBS ≡")) << t.Pane().Text();
  Screen s = t.Pane();
  EXPECT_EQ(s.At(11, 30, 20), "[■] ∙ Conference # 0") << s.Text();
  EXPECT_EQ(s.At(14, 30, 20), "[■] ∙ Conference # 3");
  EXPECT_EQ(s.At(24, 31, 14), "[ Main Board ]");

  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("FILE DIRECTORIES")) << t.Pane().Text();
  ASSERT_TRUE(t.WaitAt(11, 24, "  [01] General Files")) << t.Pane().Text();
  s = t.Pane();
  EXPECT_NE(s.Row(1).find("Conference # 0: Main Board"), std::string::npos) << s.Text();
  EXPECT_EQ(s.At(3, 21, 1), "╒");

  t.Keys("1");
  ASSERT_TRUE(t.WaitAt(help_row, 1, "▐ F1=Help")) << t.Pane().Text();
  s = t.Pane();
  EXPECT_NE(s.Row(1).find("Area # 1: \"General Files\""), std::string::npos) << s.Text();
  EXPECT_EQ(s.At(1, 72, 9), remote ? "Pg 1 oƒ 3" : "Pg 1 oƒ 2");
  EXPECT_EQ(s.At(2, 51, 12), "4DOSHELP.ZIP");
  EXPECT_EQ(s.At(3, 3, 12), "4DOSHELP.ZIP");
  EXPECT_EQ(s.At(3, 36, 37), "Help texts for the 4DOS command shell");
  EXPECT_EQ(s.At(last_list_row, 3, 12), remote ? "GRADEBK.ZIP " : "HEXVIEW.ZIP ");
  if (remote) {
    EXPECT_EQ(s.Row(25), std::string(80, ' '));
  }
  ExpectListRows(s, 3, last_list_row);

  // Onto KEYMAC.ZIP, entry 25, on the second page.
  t.Keys(remote ? "PageDown Down Down Down" : "PageDown Down Down");
  ASSERT_TRUE(t.WaitAt(2, 69, "  # 25 oƒ 44")) << t.Pane().Text();
  const int keymac_row = remote ? 6 : 5;
  s = t.Pane();
  EXPECT_EQ(s.At(1, 72, 9), remote ? "Pg 2 oƒ 3" : "Pg 2 oƒ 2") << s.Text();
  EXPECT_EQ(s.At(2, 51, 12), "KEYMAC.ZIP  ");
  EXPECT_EQ(s.At(keymac_row, 3, 12), "KEYMAC.ZIP  ");
  EXPECT_EQ(s.At(3, 36, 23), "Keyboard macro recorder");
  EXPECT_EQ(s.At(4, 36, 24), "Hot keys for any program");
  ExpectListRows(s, 3, last_list_row);

  t.Keys("Tab");
  ASSERT_TRUE(t.WaitAt(2, 1, " Filename      Date     │ Size  St │")) << t.Pane().Text();
  s = t.Pane();
  EXPECT_EQ(s.At(keymac_row, 25, 10), "│   1k Yes") << s.Text();

  t.Keys("Space Space");
  ASSERT_TRUE(t.WaitAt(2, 51, "LOANCALC.ZIP")) << t.Pane().Text();
  s = t.Pane();
  EXPECT_EQ(s.At(keymac_row, 2, 2), tag_mark + "K") << s.Text();
  EXPECT_EQ(s.At(keymac_row + 1, 2, 2), tag_mark + "L");
  EXPECT_EQ(s.At(keymac_row + 2, 2, 2), " L");  // LOANCALC.ZIP, not tagged
  EXPECT_EQ(s.At(1, 60, 5), "[ 2k]");

  t.Keys("z");
  ASSERT_TRUE(t.WaitAt(10, 32, "« TEXT SEARCH »")) << t.Pane().Text();
  EXPECT_EQ(t.Pane().At(12, 23, 9), "Scan For:");
  t.Type("morse");
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitAt(2, 51, "MORSE.ZIP")) << t.Pane().Text();
  ASSERT_TRUE(t.WaitAt(3, 36, "Learn the Morse code")) << t.Pane().Text();
  s = t.Pane();
  EXPECT_FALSE(s.Has("Scan For:")) << s.Text();
  EXPECT_EQ(s.At(keymac_row, 2, 1), tag_mark);

  // Ctrl+Z empties the tagged descriptions and untags them.
  t.Keys("C-z");
  ASSERT_TRUE(t.WaitUntil([&](const Screen& p) {
    return p.At(keymac_row, 2, 1) == " " && p.At(1, 60, 5) == "     ";
  })) << t.Pane().Text();
  EXPECT_EQ(ReadFile(listing), original);

  // Ctrl+S writes the listing (after its .BAK copy) and keeps the work files.
  t.Keys("C-s");
  ASSERT_TRUE(t.WaitForFile([&] {
    return fs::exists(listing + ".BAK") && fs::exists(listing + ".IDX") &&
           ReadFile(listing).find("| Hot keys for any program") == std::string::npos;
  })) << t.Pane().Text();
  const std::string saved = ReadFile(listing);
  EXPECT_NE(saved.find("KEYMAC.ZIP        948"), std::string::npos);
  EXPECT_NE(saved.find("                               | Password protection per entry\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(listing + ".BAK"), original);
  EXPECT_TRUE(fs::exists(listing + ".IDX"));
  EXPECT_TRUE(t.WorkFilesThere());
  ASSERT_TRUE(t.WaitAt(help_row, 1, "▐ F1=Help")) << t.Pane().Text();
  EXPECT_EQ(t.Pane().At(2, 51, 12), "MORSE.ZIP   ");

  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("EXIT AREA - Are You Sure?")) << t.Pane().Text();
  s = t.Pane();
  EXPECT_NE(s.Row(12).find("EXIT AREA - Are You Sure?"), std::string::npos) << s.Text();
  EXPECT_NE(s.Row(14).find("Yes /[NO]"), std::string::npos);

  t.Keys("y");
  ASSERT_TRUE(t.WaitFor("FILE DIRECTORIES")) << t.Pane().Text();
  EXPECT_TRUE(t.WaitForFile([&] { return !t.WorkFilesThere(); }));
  EXPECT_EQ(ReadFile(listing), saved);  // no change since the save

  t.Keys("q");
}

TEST_F(WalkthroughTmux, ConsoleSessionEndsWithStatusZero) {
  Start(Quote(bin_ + "/zolt"));
  Walk(*this, false, "►", listing_, original_);
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane().Text();
  EXPECT_TRUE(Pane().Has("EXIT=0")) << Pane().Text();
}

// A signal ends the run through the exit path: the terminal is restored
// (cooked mode again) and the status says which signal it was.
class WalkthroughSignal : public WalkthroughTmux, public ::testing::WithParamInterface<int> {};

TEST_P(WalkthroughSignal, RestoresTheTerminalAndEndsWithItsStatus) {
  const int sig = GetParam();
  Start("sh -c 'echo $$ >zolt.pid; exec " + Quote(bin_ + "/zolt") +
        "'; echo ZOLT=$?; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon");
  ASSERT_TRUE(WaitAt(9, 30, "≡ Harbor Light BBS ≡")) << Pane().Text();
  pid_t pid = 0;
  std::ifstream(home_ + "/zolt.pid") >> pid;
  ASSERT_GT(pid, 0);
  kill(pid, sig);
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane().Text();
  const Screen s = Pane();
  EXPECT_TRUE(s.Has("ZOLT=" + std::to_string(128 + sig))) << s.Text();
  EXPECT_FALSE(s.Has("-icanon")) << s.Text();
  EXPECT_TRUE(s.Has("icanon")) << s.Text();
}

INSTANTIATE_TEST_SUITE_P(TermAndQuit, WalkthroughSignal, ::testing::Values(SIGTERM, SIGQUIT));

TEST_F(WalkthroughTmux, DoorSessionOverSocatAndLuit) {
  if (!HaveTool("socat")) GTEST_SKIP() << "socat is not installed";
  if (!HaveTool("luit")) GTEST_SKIP() << "luit is not installed";
  int port = FreePort();
  ASSERT_GT(port, 0);
  StartDoor(port);
  ASSERT_TRUE(WaitForFile([&] { return Listening(port); }, 10000)) << ReadFile(dir_ + "/socat.log");
  Start("luit -encoding CP437 -- socat -,raw,echo=0 TCP:127.0.0.1:" + std::to_string(port));
  // Raw CP437 sends no control glyphs: the tag mark (16) arrives as ">".
  Walk(*this, true, ">", listing_, original_);
  // The door ends, the connection closes and the caller's client with it.
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane().Text();
  EXPECT_TRUE(WaitForFile([&] { return fs::exists(home_ + "/door.status"); }));
  EXPECT_EQ(ReadFile(home_ + "/door.status"), "0\n");
  EXPECT_TRUE(door_.Wait());
}

// Alt+X in a door: the shell runs on the caller's line with its prompt,
// the echo of what is typed, and output that starts each line at the left.
TEST_F(WalkthroughTmux, DoorShellTalksToTheCaller) {
  if (!HaveTool("socat")) GTEST_SKIP() << "socat is not installed";
  if (!HaveTool("luit")) GTEST_SKIP() << "luit is not installed";
  int port = FreePort();
  ASSERT_GT(port, 0);
  StartDoor(port, "export SHELL=/bin/sh PS1='DOORSH> '\n");
  ASSERT_TRUE(WaitForFile([&] { return Listening(port); }, 10000)) << ReadFile(dir_ + "/socat.log");
  Start("luit -encoding CP437 -- socat -,raw,echo=0 TCP:127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(WaitAt(9, 30, "≡ Harbor Light BBS ≡")) << Pane().Text();
  Keys("Enter");
  ASSERT_TRUE(WaitAt(11, 24, "  [01] General Files")) << Pane().Text();
  Keys("1");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane().Text();
  Keys("M-x");
  ASSERT_TRUE(WaitFor("DOORSH> ")) << Pane().Text();
  Type("echo one; echo two");
  Keys("Enter");
  ASSERT_TRUE(WaitUntil([](const Screen& s) {
    for (int r = 1; r < 25; ++r) {
      if (s.Row(r).rfind("one ", 0) == 0 && s.Row(r + 1).rfind("two ", 0) == 0) return true;
    }
    return false;
  })) << Pane().Text();
  EXPECT_TRUE(Pane().Has("DOORSH> echo one; echo two")) << Pane().Text();
  EXPECT_EQ(ReadFile(dir_ + "/socat.log").find("DOORSH"), std::string::npos);
  Type("exit");
  Keys("Enter");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane().Text();
}

}  // namespace
