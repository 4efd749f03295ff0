// The terminal console end to end: the demo program in a tmux pane, locally
// and as a door behind socat with a CP437 client under luit. Skipped when
// tmux (or, for the door, socat and luit) is missing. Waits poll the pane
// until the expected text shows, with a time limit; nothing sleeps fixed
// seconds.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

bool HaveTool(const std::string& name) {
  std::string cmd = "command -v " + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Runs argv (no shell) and returns its standard output. The pipe is
// close-on-exec so a tmux server forked by the command does not keep it.
std::string Run(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return out;
}

pid_t Spawn(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// A tmux server of the test's own (its socket in a fresh directory), one
// session "t".
class Tmux {
 public:
  Tmux() {
    char dir[] = "/tmp/zolt-video-tmux-XXXXXX";
    if (mkdtemp(dir)) dir_ = dir;
    socket_ = dir_ + "/sock";
  }
  ~Tmux() {
    Cmd({"kill-server"});
    std::remove(socket_.c_str());
    if (!dir_.empty()) rmdir(dir_.c_str());
  }

  std::string Cmd(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-u", "-S", socket_, "-f", "/dev/null"});
    return Run(args);
  }
  // The command runs in the pane's shell, which stays afterwards as a shell
  // prompt would (tmux may miss the last output of a pane whose process
  // has ended) and shows the exit status.
  void Start(const std::string& command, int width = 100, int height = 30) {
    Cmd({"new-session", "-d", "-s", "t", "-x", std::to_string(width), "-y", std::to_string(height),
         command + "; echo EXIT=$?; exec sleep 120"});
  }
  std::string Capture(bool escapes = false) {
    if (escapes) return Cmd({"capture-pane", "-p", "-e", "-t", "t"});
    return Cmd({"capture-pane", "-p", "-t", "t"});
  }
  // Polls the pane until text shows; false after the time limit.
  bool WaitFor(const std::string& text, int limit_ms = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < end) {
      if (Capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Keys(const std::string& key) { Cmd({"send-keys", "-t", "t", key}); }

 private:
  std::string dir_;
  std::string socket_;
};

std::string Demo() {
  return VIDEO_DEMO;
}

std::string Line(const std::string& screen, int row) {
  std::size_t pos = 0;
  for (int r = 1; r < row && pos != std::string::npos; ++r) {
    pos = screen.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  if (pos == std::string::npos) return {};
  return screen.substr(pos, screen.find('\n', pos) - pos);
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
  t.Cmd({"send-keys", "-t", "t", "-l", "hello"});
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
  char dir[] = "/tmp/zolt-video-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string pidfile = std::string(dir) + "/pid";
  t.Start("sh -c 'echo $$ >" + pidfile + "; exec env LANG=C.UTF-8 " + Demo() + "'");
  ASSERT_TRUE(t.WaitFor("VIDEO DEMO")) << t.Capture();
  pid_t pid = 0;
  std::ifstream(pidfile) >> pid;
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(t.WaitFor("video demo: line closed")) << t.Capture();
  ASSERT_TRUE(t.WaitFor("EXIT=0")) << t.Capture();
  EXPECT_EQ(t.Capture().find("VIDEO DEMO"), std::string::npos);
  std::remove(pidfile.c_str());
  rmdir(dir);
}

int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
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
  char want[16];
  std::snprintf(want, sizeof want, ":%04X 00000000:0000 0A", port);
  auto listening = [&want] {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    while (std::getline(in, line))
      if (line.find(want) != std::string::npos) return true;
    return false;
  };
  for (int i = 0; i < 400 && !listening(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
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
