// zolt's start and zsetup in a real terminal: each case runs in a tmux pane
// of a private tmux server, and the test polls the pane until the expected
// text shows (with a time limit, never fixed sleeps). Skipped without tmux.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A loopback port that is free right now.
int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// Line n (1-based) of a captured pane.
std::string Line(const std::string& pane, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = pane.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  return pane.substr(start, pane.find('\n', start) - start);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Capture(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

class StartupTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("ZOLT_BIN");
    ASSERT_NE(bin, nullptr);
    bin_ = bin;
    std::string tmpl = (fs::temp_directory_path() / "zolt-e2e-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
    socket_ = "zolt-startup-" + std::to_string(getpid());
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server >/dev/null 2>&1");
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string Tmux(const std::string& args) { return Capture("tmux -L " + socket_ + " " + args); }
  // Starts `command` (a sh command line) in the pane; its status is shown
  // as EXIT=n after it ends and the pane stays.
  void Start(const std::string& command) {
    std::string line = "cd " + Quote(dir_) + " && " + command + "; echo EXIT=$?; sleep 600";
    Tmux("new-session -d -s t -x 90 -y 40 " + Quote("sh -c " + Quote(line)));
  }
  std::string Pane() { return Tmux("capture-pane -p -t t"); }
  // Polls the pane until it shows `text`; false after the time limit.
  bool WaitFor(const std::string& text, int limit_ms = 15000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < end) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Keys(const std::string& keys) { Tmux("send-keys -t t " + keys); }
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
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", port);
    std::string client =
        std::string("for i in $(seq 200); do grep -q ':") + hex +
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

  std::string bin_;
  std::string dir_;
  std::string socket_;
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
  EXPECT_EQ(Line(pane, 8).rfind("  MEMORY INFO:  Conventional: ", 0), 0u) << pane;
  // tmux writes the colours of each cell run as SGR codes: bright red (91)
  // for the title, bright white (97) and blinking (5) for the message.
  std::string colours = Tmux("capture-pane -p -e -t t");
  std::string title = Line(colours, 3);
  std::string message = Line(colours, 4);
  EXPECT_LT(title.find("91m"), title.find("FATAL ERROR!")) << colours;
  EXPECT_LT(message.find("97m"), message.find("FILE NOT FOUND!")) << colours;
  EXPECT_NE(message.find("\x1b[5"), std::string::npos) << colours;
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
