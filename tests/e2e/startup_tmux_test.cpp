// zolt's start and zsetup in a real terminal: each case runs in a tmux pane
// of a private tmux server, and the test polls the pane until the expected
// text shows (with a time limit, never fixed sleeps). Skipped without tmux.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tmux_harness.h"

namespace {

namespace fs = std::filesystem;
using zolt_e2e::FreePort;
using zolt_e2e::HaveTool;
using zolt_e2e::Line;
using zolt_e2e::Quote;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

class StartupTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("ZOLT_BIN");
    ASSERT_NE(bin, nullptr);
    bin_ = bin;
    std::string tmpl = (fs::temp_directory_path() / "zolt-e2e-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
  }
  void TearDown() override {
    tmux_.KillServer();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts `command` (a sh command line) in the pane; its status is shown
  // as EXIT=n after it ends and the pane stays.
  void Start(const std::string& command) {
    tmux_.Start("cd " + Quote(dir_) + " && " + command, 90, 40);
  }
  std::string Pane() { return tmux_.Capture(); }
  bool WaitFor(const std::string& text) { return tmux_.WaitFor(text, 15000, 50); }
  void Keys(const std::string& keys) { tmux_.Keys(keys); }
  std::string Zolt() const { return Quote(bin_ + "/zolt"); }
  // `zolt WORDS` as a door behind socat on a free loopback port, and a CP437
  // client that waits until the server listens and prints CLIENT-END when
  // the line closes. Empty when no port is free.
  std::string DoorCommand(const std::string& words) const {
    int port = FreePort();
    if (port <= 0) return {};
    std::string p = std::to_string(port);
    std::string server = "socat TCP-LISTEN:" + p + ",bind=127.0.0.1,reuseaddr " +
                         Quote("EXEC:" + bin_ + "/zolt " + words + ",pty,raw,echo=0") +
                         " 2>/dev/null &";
    // The client connects once the door listens (its port in LISTEN state in
    // /proc/net/tcp: a probe connection would take the door's one accept),
    // and lingers a moment after the connection closes: luit stops reading
    // its child's output when the child ends, and would drop the last lines.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", port);
    std::string client = std::string("for i in $(seq 200); do grep -q ':") + hex +
                         " 00000000:0000 0A' /proc/net/tcp && break; sleep 0.05; done; "
                         "env LANG=C.UTF-8 luit -encoding CP437 -- sh -c "
                         "'socat -,raw,echo=0 TCP:127.0.0.1:" +
                         p + "; sleep 0.3'; echo CLIENT-END";
    return server + " " + client;
  }
  std::string Zsetup() const { return Quote(bin_ + "/zsetup"); }
  void WriteLabConfig() {
    std::ofstream out(dir_ + "/Vevorev.cfg", std::ios::binary);
    for (int i = 1; i <= 65; ++i) out << (i == 34 ? "20" : "") << "\r\n";
  }

  zolt_e2e::Tmux tmux_;
  std::string bin_;
  std::string dir_;
};

TEST_F(StartupTmuxTest, EmptyDirectoryPrintsTheVevorevMessageAndEnds) {
  Start(Zolt());
  ASSERT_TRUE(WaitFor("EXIT=3")) << Pane();
  EXPECT_NE(Pane().find("*** ERROR READING VEVOREV.CFG - RUN ZSETUP ***"), std::string::npos)
      << Pane();
}

TEST_F(StartupTmuxTest, MissingConfigShowsTheFatalScreenThenSetupExplains) {
  WriteLabConfig();
  Start(Zolt());
  ASSERT_TRUE(WaitFor("Write a starter configuration")) << Pane();
  std::string pane = Pane();
  EXPECT_NE(pane.find("FATAL ERROR!"), std::string::npos) << pane;
  EXPECT_NE(pane.find("CAN'T FIND CONFIG FILE (ZOLT.CFG)"), std::string::npos) << pane;
  EXPECT_NE(pane.find("zolt could not find ZOLT.CFG in its home directory."), std::string::npos)
      << pane;
  Keys("n Enter");
  ASSERT_TRUE(WaitFor("EXIT=1")) << Pane();
  EXPECT_FALSE(fs::exists(dir_ + "/ZOLT.CFG"));
}

TEST_F(StartupTmuxTest, QuestionMarkShowsTheHelp) {
  Start(Zolt() + " '?'");
  ASSERT_TRUE(WaitFor("Press any key to return")) << Pane();
  EXPECT_NE(Pane().find("General help"), std::string::npos) << Pane();
  Keys("x");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
  // zolt clears the screen and ends: the help does not stay behind.
  EXPECT_EQ(Pane().find("General help"), std::string::npos) << Pane();
  EXPECT_EQ(Line(Pane(), 1), "EXIT=0") << Pane();
}

// Ctrl+\\ while an outside program (here the help) runs is that program's:
// zolt lives on and ends as after any key. (The pane's own shell ignores
// the key, as an interactive shell would; zolt starts with the default.)
TEST_F(StartupTmuxTest, QuitKeyDuringTheHelpLeavesZoltRunning) {
  Start("trap '' QUIT; env --default-signal=QUIT " + Zolt() + " '?'");
  ASSERT_TRUE(WaitFor("Press any key to return")) << Pane();
  Keys("C-\\");
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane();
  EXPECT_NE(Pane().find("EXIT=0"), std::string::npos) << Pane();
}

TEST_F(StartupTmuxTest, InitThenCheckReportsACleanConfiguration) {
  Start(Zsetup() + " init " + Quote(dir_ + "/site") + " && " + Zsetup() + " check " +
        Quote(dir_ + "/site"));
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane();
  std::string pane = Pane();
  EXPECT_NE(pane.find("The configuration is in order."), std::string::npos) << pane;
  EXPECT_NE(pane.find("EXIT=0"), std::string::npos) << pane;
}

// Without a directory, init writes into the current one, as check reads it.
TEST_F(StartupTmuxTest, InitAndCheckWithoutDirectoryUseTheCurrentOne) {
  Start(Zsetup() + " init && " + Zsetup() + " check");
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane();
  std::string pane = Pane();
  EXPECT_NE(pane.find("The configuration is in order."), std::string::npos) << pane;
  EXPECT_NE(pane.find("EXIT=0"), std::string::npos) << pane;
  EXPECT_TRUE(fs::exists(dir_ + "/ZOLT.CFG"));
}

TEST_F(StartupTmuxTest, StartedConfigurationEndsNormally) {
  Start(Zsetup() + " init . >/dev/null && " + Zolt() + " MONO");
  ASSERT_TRUE(WaitFor("EXIT=")) << Pane();
  EXPECT_NE(Pane().find("EXIT=0"), std::string::npos) << Pane();
}

// A run-time error ends the program with the fatal screen, which stays on
// the terminal afterwards, in its colours (red frame, blinking white message).
TEST_F(StartupTmuxTest, FatalScreenStaysInItsColoursAfterTheEnd) {
  ASSERT_EQ(std::system((Zsetup() + " init " + Quote(dir_) + " >/dev/null").c_str()), 0);
  fs::remove(dir_ + "/Confs.dat");  // the batch run then fails with FILE NOT FOUND
  Start(Zolt() + " SORT");
  ASSERT_TRUE(WaitFor("EXIT=1")) << Pane();
  std::string pane = Pane();
  EXPECT_EQ(Count(pane, "FATAL ERROR!"), 1u) << pane;
  EXPECT_EQ(Line(pane, 3), "│  ░▀████▀█   FATAL ERROR!") << pane;
  EXPECT_EQ(Line(pane, 4), "│  ▀▄▄▀▀▄▄▀   ■ FILE NOT FOUND!") << pane;
  EXPECT_EQ(Line(pane, 5).rfind("│    ▀▀▀▀     ■ C:\\", 0), 0u) << pane;  // which file
  EXPECT_NE(Line(pane, 5).find("CONFS.DAT"), std::string::npos) << pane;
  EXPECT_EQ(Line(pane, 8).rfind("  MEMORY INFO:  Conventional: ", 0), 0u) << pane;
  // tmux writes the colours of each cell run as SGR codes: bright red (91)
  // for the title, bright white (97) and blinking (5) for the message.
  std::string colours = tmux_.Capture(true);
  std::string title = Line(colours, 3);
  std::string message = Line(colours, 4);
  EXPECT_LT(title.find("91m"), title.find("FATAL ERROR!")) << colours;
  EXPECT_LT(message.find("97m"), message.find("FILE NOT FOUND!")) << colours;
  EXPECT_NE(message.find("\x1b[5"), std::string::npos) << colours;
}

// A batch run without a terminal says on stderr what the fatal screen says.
TEST_F(StartupTmuxTest, BatchRunNamesTheMissingFileOnStderr) {
  ASSERT_EQ(std::system((Zsetup() + " init " + Quote(dir_) + " >/dev/null").c_str()), 0);
  fs::remove(dir_ + "/Confs.dat");
  const std::string err = dir_ + "/err.txt";
  const int status = std::system(
      ("cd " + Quote(dir_) + " && " + Zolt() + " SORT >/dev/null 2>" + Quote(err) + " </dev/null")
          .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("zolt: FILE NOT FOUND! C:\\"), std::string::npos) << text;
  EXPECT_NE(text.find("CONFS.DAT"), std::string::npos) << text;
}

// A door: zolt REMOTE behind socat, the caller in a CP437 client. A run-time
// error leaves the fatal screen in place on the caller's screen, once, with
// the cursor on the status row for the BBS that takes over.
TEST_F(StartupTmuxTest, DoorCallerKeepsTheFatalScreenInPlace) {
  if (!HaveTool("socat") || !HaveTool("luit")) GTEST_SKIP() << "socat or luit is not installed";
  ASSERT_EQ(std::system((Zsetup() + " init " + Quote(dir_) + " >/dev/null").c_str()), 0);
  fs::remove(dir_ + "/Confs.dat");  // the batch run then fails with FILE NOT FOUND
  std::string door = DoorCommand("SORT REMOTE");
  ASSERT_FALSE(door.empty());
  Start(door);
  ASSERT_TRUE(WaitFor("CLIENT-END")) << Pane();
  std::string pane = Pane();
  EXPECT_EQ(Count(pane, "FATAL ERROR!"), 1u) << pane;
  EXPECT_EQ(Line(pane, 1), "") << pane;
  EXPECT_EQ(Line(pane, 2).rfind("┌───▄▒▓██▄───────── ─·· ·", 0), 0u) << pane;
  EXPECT_EQ(Line(pane, 3).rfind("│  ░▀████▀█   FATAL ERROR!", 0), 0u) << pane;
  EXPECT_EQ(Line(pane, 4).rfind("│  ▀▄▄▀▀▄▄▀   ■ FILE NOT FOUND!", 0), 0u) << pane;
  EXPECT_EQ(Line(pane, 23).rfind("CLIENT-END", 0), 0u) << pane;  // StatusRow of a door
}

// Behind a door the chained zsetup writes on the raw pty that zolt had: its
// lines must still start at the left edge, and a CR ends the answer.
TEST_F(StartupTmuxTest, DoorCallerReadsTheSetupExplanation) {
  if (!HaveTool("socat") || !HaveTool("luit")) GTEST_SKIP() << "socat or luit is not installed";
  WriteLabConfig();
  std::string door = DoorCommand("REMOTE");
  ASSERT_FALSE(door.empty());
  Start(door);
  ASSERT_TRUE(WaitFor("Write a starter configuration")) << Pane();
  std::string pane = Pane();
  EXPECT_NE(pane.find("\nzolt could not find ZOLT.CFG in its home directory."), std::string::npos)
      << pane;
  EXPECT_NE(pane.find("\n1 problem(s) found."), std::string::npos) << pane;
  // zsetup goes on right below the fatal screen, which stays in place.
  EXPECT_EQ(Line(pane, 3).rfind("│  ░▀████▀█   FATAL ERROR!", 0), 0u) << pane;
  EXPECT_EQ(Line(pane, 11).rfind("ZSETUP - the setup program of ZOLT", 0), 0u) << pane;
  Keys("n Enter");
  ASSERT_TRUE(WaitFor("CLIENT-END")) << Pane();
  EXPECT_NE(Pane().find("\nNothing written."), std::string::npos) << Pane();
  EXPECT_FALSE(fs::exists(dir_ + "/ZOLT.CFG"));
}

}  // namespace
