// The terminal console end to end: the demo program in a tmux pane, locally
// and as a door behind socat with a CP437 client under luit. Skipped when
// tmux (or, for the door, socat and luit) is missing. Waits poll the pane
// until the expected text shows, with a time limit; nothing sleeps fixed
// seconds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "tmux_harness.h"

namespace {

using zolt_e2e::FreePort;
using zolt_e2e::HaveTool;
using zolt_e2e::Line;
using zolt_e2e::Spawn;
using zolt_e2e::Tmux;

std::string Demo() {
  return VIDEO_DEMO;
}

struct KeyCase {
  const char* tmux_key;
  const char* codes;
};

const KeyCase kKeys[] = {
    {"F1", "0;59"},    {"S-F5", "0;88"}, {"M-x", "0;45"},   {"C-x", "24"},   {"Up", "0;72"},
    {"Home", "0;71"},  {"End", "0;79"},  {"IC", "0;82"},    {"DC", "0;83"},  {"PPage", "0;73"},
    {"NPage", "0;81"}, {"Enter", "13"},  {"BSpace", "8"},   {"F10", "0;68"}, {"C-s", "19"},
    {"M-q", "0;16"},   {"C-c", "3"},     {"C-q", "17"},     {"C-z", "26"},   {"Down", "0;80"},
    {"Escape", "27"},  {"Left", "0;75"}, {"Right", "0;77"}, {"M-a", "0;30"}, {"M-m", "0;50"},
};

class VideoTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
  }
  void SendAll(Tmux& t) {
    int n = 0;
    for (const auto& k : kKeys) {
      t.Keys(k.tmux_key);
      std::string want = "LAST #" + std::to_string(++n) + " [" + std::string(k.codes) + "]";
      ASSERT_TRUE(t.WaitFor(want)) << k.tmux_key << " should read as " << k.codes << "\n"
                                   << t.Capture();
    }
  }
};

TEST_F(VideoTmux, LocalScreenCharactersColoursAndKeys) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 LC_ALL= NO_COLOR= " + Demo());
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  std::string screen = t.Capture();
  EXPECT_NE(Line(screen, 5).find("╒══════"), std::string::npos) << screen;
  EXPECT_NE(Line(screen, 9).find("┌─┬─┐ ╔═╦═╗ █▓▒░ ■ ↑↓"), std::string::npos) << screen;
  EXPECT_NE(Line(screen, 17).find("│ ■ THIS IS A MESSAGE BOX ■"), std::string::npos);
  EXPECT_NE(Line(screen, 1).find("≡ VIDEO DEMO ≡"), std::string::npos);

  std::string colours = t.Capture(true);
  std::string line14 = Line(colours, 14);
  // White on blue (97;44), yellow on black (93;40), light red on red (91;41).
  EXPECT_NE(line14.find("\x1b[97m"), std::string::npos);
  EXPECT_NE(line14.find("\x1b[44m"), std::string::npos);
  EXPECT_NE(line14.find("\x1b[93m"), std::string::npos);
  EXPECT_NE(line14.find("\x1b[91m"), std::string::npos);
  EXPECT_NE(line14.find("\x1b[41m"), std::string::npos);
  // The shadow right of the window: dark grey on black.
  EXPECT_NE(Line(colours, 6).find("\x1b[90m"), std::string::npos) << Line(colours, 6);
  // The message box text blinks.
  EXPECT_NE(Line(colours, 17).find("\x1b[5m"), std::string::npos) << Line(colours, 17);

  SendAll(t);
  // F7 is trapped: its handler runs, the key never reaches the program.
  t.Keys("F7");
  ASSERT_TRUE(t.WaitFor("F7 TRAPS 1")) << t.Capture();
  EXPECT_EQ(t.Capture().find("0;65"), std::string::npos);

  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
  ASSERT_TRUE(t.WaitFor("EXIT=0")) << t.Capture();
  // The alternate screen is left: the demo's drawing is gone.
  EXPECT_EQ(t.Capture().find("VIDEO DEMO"), std::string::npos);
}

TEST_F(VideoTmux, ShellGetsNormalTerminalAndScreenComesBack) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 " + Demo());
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  t.Keys("S");
  ASSERT_TRUE(t.WaitFor("IN SHELL>")) << t.Capture();
  // The shell runs on the normal screen, below the program's screen shown
  // again there (as a DOS shell starts under what the program drew).
  EXPECT_NE(t.Capture().find("VIDEO DEMO"), std::string::npos) << t.Capture();
  // Cooked mode: the typed line is echoed and ends with Enter.
  t.Type("hello");
  ASSERT_TRUE(t.WaitFor("IN SHELL> hello")) << t.Capture();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  // Raw mode again: a function key arrives as its code.
  t.Keys("F1");
  ASSERT_TRUE(t.WaitFor("LAST #1 [0;59]")) << t.Capture();
  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("EXIT=0")) << t.Capture();
  EXPECT_NE(t.Capture().find("GOT hello"), std::string::npos) << t.Capture();
}

TEST_F(VideoTmux, AsciiFallbackWithoutUtf8Locale) {
  Tmux t;
  t.Start("env LANG=C LC_ALL=C LC_CTYPE= " + Demo());
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  std::string screen = t.Capture();
  EXPECT_NE(Line(screen, 9).find("+-+-+ +=+=+ #### # ^v"), std::string::npos) << screen;
  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
}

TEST_F(VideoTmux, NoColorGivesMonochromeDisplay) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 NO_COLOR=1 " + Demo());
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  std::string colours = t.Capture(true);
  // Bold and reverse only: no colour numbers at all (tmux writes 39 and 49,
  // the default colours, on its own).
  EXPECT_FALSE(std::regex_search(colours, std::regex("\x1b\\[(3[0-7]|4[0-7]|9[0-7]|10[0-7])m")));
  EXPECT_NE(Line(colours, 14).find("\x1b[7m"), std::string::npos) << Line(colours, 14);
  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("EXIT=0")) << t.Capture();
}

TEST_F(VideoTmux, SmallTerminalShowsNoticeUntilLargeEnough) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 " + Demo(), 70, 20);
  ASSERT_TRUE(t.WaitFor("Please make the terminal at least 80 x 25")) << t.Capture();
  t.Cmd({"resize-window", "-t", "t", "-x", "100", "-y", "30"});
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
}

// At 40 x 10 the whole notice shows, and a key typed meanwhile waits for
// the screen it is meant for.
TEST_F(VideoTmux, TinyTerminalShowsTheWholeNoticeAndHoldsKeys) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 " + Demo(), 40, 10);
  ASSERT_TRUE(t.WaitFor("25 (it is 40 x 10).")) << t.Capture();
  EXPECT_EQ(Line(t.Capture(), 1), "Please make the terminal at least 80 x") << t.Capture();
  t.Keys("Q");  // would end the demo at once
  EXPECT_FALSE(t.WaitFor("video demo ended", 600)) << t.Capture();
  t.Cmd({"resize-window", "-t", "t", "-x", "100", "-y", "30"});
  ASSERT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
}

TEST_F(VideoTmux, FiftyRowsRefusedWhenTerminalCannotGrow) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 " + Demo() + " --rows=50", 100, 30);
  ASSERT_TRUE(t.WaitFor("ROWS REFUSED")) << t.Capture();
  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
}

TEST_F(VideoTmux, FiftyRowsGrantedInTallTerminal) {
  Tmux t;
  t.Start("env LANG=C.UTF-8 " + Demo() + " --rows=50", 100, 55);
  ASSERT_TRUE(t.WaitFor("ROWS 50")) << t.Capture();
  t.Keys("Q");
  ASSERT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
}

TEST_F(VideoTmux, SigtermRestoresTerminalAndEndsCleanly) {
  Tmux t;
  test_common::TempDir dir("zolt-video");  // removed even when a check fails
  std::string pidfile = dir / "pid";
  t.Start("sh -c 'echo $$ >" + pidfile + "; exec env LANG=C.UTF-8 " + Demo() + "'");
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  pid_t pid = 0;
  std::ifstream(pidfile) >> pid;
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(t.WaitFor("video demo: line closed")) << t.Capture();
  ASSERT_TRUE(t.WaitFor("EXIT=0")) << t.Capture();
  EXPECT_EQ(t.Capture().find("VIDEO DEMO"), std::string::npos);
}

TEST_F(VideoTmux, DoorBehindSocatWithCp437Client) {
  if (!HaveTool("socat") || !HaveTool("luit")) GTEST_SKIP() << "socat or luit is not installed";
  int port = FreePort();
  ASSERT_GT(port, 0);
  std::string p = std::to_string(port);
  pid_t server = Spawn({"socat", "TCP-LISTEN:" + p + ",bind=127.0.0.1,reuseaddr",
                        "EXEC:" + Demo() + " REMOTE,pty,raw,echo=0"});
  ASSERT_GT(server, 0);
  // Wait until the server listens (its port in LISTEN state): a probe
  // connection would take the server's one accept, and luit's exit status
  // does not tell a refused connection from a finished one.
  zolt_e2e::PollUntil([&] { return zolt_e2e::Listening(port); }, 10000, 25);
  Tmux t;
  // The client retries until the server listens.
  t.Start(
      "env LANG=C.UTF-8 sh -c 'for i in 1 2 3 4 5 6 7 8 9 10; do luit -encoding CP437 -- "
      "socat -,raw,echo=0 TCP:127.0.0.1:" +
      p + " && break; sleep 0.2; done; echo client done'");
  bool up = t.WaitFor("VIDEO DEMO");
  if (up) {
    std::string screen = t.Capture();
    EXPECT_NE(Line(screen, 5).find("╒══════"), std::string::npos) << screen;
    EXPECT_NE(Line(screen, 9).find("┌─┬─┐ ╔═╦═╗ █▓▒░ ■"), std::string::npos) << screen;
    EXPECT_NE(Line(screen, 1).find("≡ VIDEO DEMO ≡"), std::string::npos) << screen;
    SendAll(t);
    t.Keys("Q");
    EXPECT_TRUE(t.WaitFor("video demo ended")) << t.Capture();
  }
  int status = 0;
  // The server ends with its one connection; make sure of it either way.
  for (int i = 0; i < 100 && waitpid(server, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (waitpid(server, &status, WNOHANG) == 0) {
    kill(server, SIGTERM);
    waitpid(server, &status, 0);
  }
  ASSERT_TRUE(up) << t.Capture();
}

}  // namespace
