// The directory viewer with the real zolt on `zsetup demo`'s BBS: R on the
// conference screen, at the console in a tmux pane (80 x 25, UTF-8): a new
// path, into a directory and back, tag and copy; and as a door (zolt
// REMOTE behind socat on 127.0.0.1) the HS/Link list's ZMODEM send, the
// caller's side answered by `rz` on the connection, the received files
// compared byte for byte. Skipped when tmux (socat, sz, rz) is missing.
// Waits poll with a time limit; nothing sleeps fixed seconds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class DirViewerE2e : public ::testing::Test {
 public:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("ZOLT_BIN");
    bin_ = bin ? bin : ZOLT_BIN_DIR;
    std::string tmpl = (fs::temp_directory_path() / "zolt-dv-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
    home_ = dir_ + "/BBS";
    const std::string demo = Quote(bin_ + "/zsetup") + " demo " + Quote(home_) + " >" +
                             Quote(dir_ + "/demo.log") + " 2>&1";
    ASSERT_EQ(std::system(demo.c_str()), 0) << ReadFile(dir_ + "/demo.log");
  }
  void TearDown() override {
    tmux_.KillServer();
    if (door_pid_ > 0) {
      kill(-door_pid_, SIGTERM);  // socat and the door it started
      int status = 0;
      waitpid(door_pid_, &status, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  std::string Pane() { return tmux_.Capture(); }
  bool WaitFor(const std::string& text) {
    return PollUntil([&] { return Pane().find(text) != std::string::npos; }, 15000, 40);
  }

  // socat on 127.0.0.1:port running the door (zolt REMOTE) in the demo
  // directory, in a process group of its own.
  void StartDoor(int port) {
    const std::string script = home_ + "/door.sh";
    WriteFile(script, "#!/bin/sh\nunset ZOLT_DRIVES\n" + Quote(bin_ + "/zolt") + " REMOTE\n");
    fs::permissions(script, fs::perms::owner_all);
    const std::string listen = "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr";
    const std::string exec = "EXEC:" + script + ",pty,raw,echo=0";
    const std::string log = dir_ + "/socat.log";
    door_pid_ = fork();
    if (door_pid_ == 0) {
      setpgid(0, 0);
      if (chdir(home_.c_str()) != 0) _exit(126);
      FILE* f = std::freopen(log.c_str(), "w", stderr);
      (void)f;
      execlp("socat", "socat", listen.c_str(), exec.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(door_pid_, door_pid_);
  }

  zolt_e2e::Tmux tmux_{"dv"};
  std::string bin_, dir_, home_;
  pid_t door_pid_ = -1;
};

TEST_F(DirViewerE2e, ConsoleNewPathIntoADirectoryAndBackThenCopy) {
  WriteFile(home_ + "/WORK1/ALPHA.TXT", "alpha\r\n");
  WriteFile(home_ + "/WORK1/BETA.DAT", std::string(3000, 'b'));
  WriteFile(home_ + "/WORK1/INNER/GAMMA.TXT", "gamma\r\n");
  tmux_.Start("cd " + Quote(home_) +
                  " && unset ZOLT_DRIVES; export LC_ALL=C.UTF-8 LANG=C.UTF-8 TERM=screen; " +
                  Quote(bin_ + "/zolt") + "; echo EXIT=$?",
              80, 25, {"LC_ALL=C.UTF-8"});
  ASSERT_TRUE(WaitFor("Harbor Light BBS")) << Pane();
  tmux_.Keys("r");
  ASSERT_TRUE(WaitFor("« DIRECTORY VIEWER »")) << Pane();
  ASSERT_TRUE(WaitFor("<C>opy│<M>ove│<V>iew")) << Pane();
  tmux_.Keys("n");
  ASSERT_TRUE(WaitFor("NEW DRIVE\\PATH")) << Pane();
  tmux_.Type("WORK1");
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("ALPHA    TXT")) << Pane();
  EXPECT_NE(Pane().find("INNER        <DIR>"), std::string::npos) << Pane();
  // The cursor starts on INNER: into it, and ".." (above GAMMA.TXT) back.
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("GAMMA    TXT")) << Pane();
  tmux_.Keys("Up Enter");
  ASSERT_TRUE(WaitFor("ALPHA    TXT")) << Pane();
  // Tag ALPHA.TXT and BETA.DAT, copy them to a new directory.
  tmux_.Keys("Down Space Space c");
  ASSERT_TRUE(WaitFor("Are You Sure")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("COPY File(s) TO")) << Pane();
  tmux_.Type("OUT\\COPIES");
  tmux_.Keys("Enter");
  ASSERT_TRUE(PollUntil([&] { return fs::exists(home_ + "/OUT/COPIES/BETA.DAT"); }, 15000, 40))
      << Pane();
  ASSERT_TRUE(WaitFor("« DIRECTORY VIEWER »")) << Pane();
  EXPECT_EQ(ReadFile(home_ + "/OUT/COPIES/ALPHA.TXT"), "alpha\r\n");
  EXPECT_EQ(ReadFile(home_ + "/OUT/COPIES/BETA.DAT"), std::string(3000, 'b'));
  EXPECT_TRUE(fs::exists(home_ + "/WORK1/ALPHA.TXT"));
  tmux_.Keys("q");
  ASSERT_TRUE(WaitFor("Harbor Light BBS")) << Pane();
  tmux_.Keys("q");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
}

// What the caller's terminal shows: the door's output (cursor addressing,
// clears, SGR, raw CP437 bytes, no autowrap) played onto 80 x 25 cells.
class CallerScreen {
 public:
  void Feed(const std::string& bytes) {
    for (char ch : bytes) Byte(static_cast<unsigned char>(ch));
  }
  bool Has(const std::string& text) const {
    for (const auto& r : rows_)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Text() const {
    std::string all;
    for (const auto& r : rows_) all += r + "\n";
    return all;
  }

 private:
  void Byte(unsigned char b) {
    if (state_ == kEsc) {
      state_ = b == '[' ? kCsi : kNormal;
      params_.clear();
      return;
    }
    if (state_ == kCsi) {
      if (b < 0x40 || b > 0x7e) {
        params_ += static_cast<char>(b);
        return;
      }
      state_ = kNormal;
      Csi(static_cast<char>(b));
      return;
    }
    if (b == 0x1b) {
      state_ = kEsc;
    } else if (b == '\r') {
      col_ = 0;
    } else if (b == '\n') {
      row_ = std::min(row_ + 1, kRows - 1);
    } else if (b == '\b') {
      col_ = std::max(col_ - 1, 0);
    } else if (b >= 0x20) {
      rows_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = static_cast<char>(b);
      col_ = std::min(col_ + 1, kCols - 1);
    }
  }
  void Csi(char final) {
    if (!params_.empty() && (params_[0] == '?' || params_[0] == '=')) return;
    int a = 0, b = 0;
    std::size_t semi = params_.find(';');
    if (!params_.empty()) a = std::atoi(params_.c_str());
    if (semi != std::string::npos) b = std::atoi(params_.c_str() + semi + 1);
    if (final == 'H' || final == 'f') {
      row_ = std::clamp((a ? a : 1) - 1, 0, kRows - 1);
      col_ = std::clamp((b ? b : 1) - 1, 0, kCols - 1);
    } else if (final == 'J' && a == 2) {
      for (auto& r : rows_) r.assign(kCols, ' ');
    } else if (final == 'K') {
      auto& r = rows_[static_cast<std::size_t>(row_)];
      r.replace(static_cast<std::size_t>(col_), std::string::npos,
                static_cast<std::size_t>(kCols - col_), ' ');
    }
  }
  static constexpr int kRows = 25, kCols = 80;
  enum State { kNormal, kEsc, kCsi } state_ = kNormal;
  std::string params_;
  std::vector<std::string> rows_ = std::vector<std::string>(kRows, std::string(kCols, ' '));
  int row_ = 0, col_ = 0;
};

// The caller's side of the door: the connection, keys typed into it, its
// screen, and `rz` started on it when the sender's ZMODEM header arrives.
class Caller {
 public:
  explicit Caller(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~Caller() {
    if (fd_ >= 0) close(fd_);
  }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;
  bool Connected() const { return fd_ >= 0; }

  void Send(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      ssize_t n = write(fd_, bytes.data() + at, bytes.size() - at);
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
  }
  // Reads until the screen shows `text`; false after the limit or when
  // the door hangs up.
  bool WaitFor(const std::string& text, int limit_ms = 20000) {
    return ReadUntil([&] { return screen_.Has(text); }, limit_ms);
  }
  // Reads until the raw bytes since the last such wait hold `bytes`.
  bool WaitForBytes(const std::string& bytes, int limit_ms = 20000) {
    bool ok = ReadUntil([&] { return raw_.find(bytes, from_) != std::string::npos; }, limit_ms);
    if (ok) from_ = raw_.find(bytes, from_) + bytes.size();
    return ok;
  }
  // Runs `rz` in `dir` on the connection: the test relays the bytes both
  // ways, so that the screen also sees what the door shows while rz runs.
  // Relays until rz ends, or until the screen shows `done` and rz has had
  // a moment to end (a receiver whose closing "OO" was lost waits for it
  // 10 s at a time: it is stopped then). rz's exit status; -2 when it was
  // stopped that way, -1 when nothing came to an end in time.
  int ReceiveWithRz(const std::string& dir, const std::string& log, const std::string& done,
                    int limit_ms = 60000) {
    int to_rz[2], from_rz[2];
    if (pipe2(to_rz, O_CLOEXEC) != 0 || pipe2(from_rz, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      dup2(to_rz[0], 0);
      dup2(from_rz[1], 1);
      FILE* f = std::freopen(log.c_str(), "w", stderr);
      (void)f;
      execlp("rz", "rz", "-b", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_rz[0]);
    close(from_rz[1]);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - start)
          .count();
    };
    int status = 0, result = -1;
    long long done_at = -1;
    while (elapsed() < limit_ms) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid = -1;
        break;
      }
      if (done_at < 0 && screen_.Has(done)) done_at = elapsed();
      if (done_at >= 0 && elapsed() - done_at > 1000) {
        result = -2;
        break;
      }
      pollfd p[2] = {{fd_, POLLIN, 0}, {from_rz[0], POLLIN, 0}};
      if (poll(p, 2, 20) <= 0) continue;
      char buf[4096];
      if (p[0].revents & (POLLIN | POLLHUP)) {
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        std::string bytes(buf, static_cast<std::size_t>(n));
        raw_ += bytes;
        screen_.Feed(bytes);
        if (write(to_rz[1], buf, static_cast<std::size_t>(n)) != n) break;
      }
      if (p[1].revents & (POLLIN | POLLHUP)) {
        ssize_t n = read(from_rz[0], buf, sizeof buf);
        if (n > 0) Send(std::string(buf, static_cast<std::size_t>(n)));
      }
    }
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    close(to_rz[1]);
    close(from_rz[0]);
    from_ = raw_.size();
    return result;
  }
  std::string Screen() const { return screen_.Text(); }
  const std::string& Raw() const { return raw_; }

 private:
  bool ReadUntil(const std::function<bool()>& ok, int limit_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!ok()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      end - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buf[4096];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return false;
      raw_.append(buf, static_cast<std::size_t>(n));
      screen_.Feed(std::string(buf, static_cast<std::size_t>(n)));
    }
    return true;
  }

  int fd_ = -1;
  std::string raw_;
  std::size_t from_ = 0;
  CallerScreen screen_;
};

// A file of `dir` by its name in any case (rz may change the case).
std::string ReceivedFile(const std::string& dir, const std::string& name) {
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size(); ++i)
      same = same && std::toupper(static_cast<unsigned char>(n[i])) ==
                         std::toupper(static_cast<unsigned char>(name[i]));
    if (same) return ReadFile(e.path().string());
  }
  return "(" + name + " not received)";
}

TEST_F(DirViewerE2e, DoorSendsTheHsLinkFilesWithZmodem) {
  for (const char* tool : {"socat", "sz", "rz"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  // Every byte value (ZMODEM's escape 0x18, XON/XOFF, CR, LF, 0xFF ...)
  // and a stretch of noise, and a text file.
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  std::mt19937 rng(17);
  for (int i = 0; i < 150000; ++i) binary += static_cast<char>(rng() & 0xff);
  const std::string text = "Line one\r\nLine two\r\n\x1a";
  WriteFile(home_ + "/SEND/BINARY.DAT", binary);
  WriteFile(home_ + "/SEND/NOTES.TXT", text);
  const std::string received = dir_ + "/received";
  fs::create_directories(received);

  int port = FreePort();
  ASSERT_GT(port, 0);
  StartDoor(port);
  ASSERT_TRUE(PollUntil([&] { return Listening(port); }, 10000, 20))
      << ReadFile(dir_ + "/socat.log");
  Caller caller(port);
  ASSERT_TRUE(caller.Connected());
  ASSERT_TRUE(caller.WaitFor("Harbor Light BBS")) << caller.Screen();
  caller.Send("r");
  ASSERT_TRUE(caller.WaitFor("DIRECTORY VIEWER")) << caller.Screen();
  caller.Send("n");
  ASSERT_TRUE(caller.WaitFor("NEW DRIVE\\PATH")) << caller.Screen();
  caller.Send("SEND\r");
  ASSERT_TRUE(caller.WaitFor("NOTES    TXT")) << caller.Screen();
  // Ctrl+T tags both files; H and an empty list name; yes to the send.
  caller.Send("\x14h");
  ASSERT_TRUE(caller.WaitFor("Add Tagged to Filelist Named")) << caller.Screen();
  caller.Send("\r");
  ASSERT_TRUE(caller.WaitFor("ZMODEM DOWNLOAD")) << caller.Screen();
  caller.Send("y");
  ASSERT_TRUE(
      caller.WaitForBytes("**\x18"
                          "B00"))
      << caller.Screen();  // the sender's ZRQINIT
  // rz ends by itself: a closing header it repeats (when sz's "OO" got lost
  // in a race of its own) is answered by the door.
  EXPECT_EQ(caller.ReceiveWithRz(received, dir_ + "/rz.log", "2 File(s) Sent"), 0)
      << ReadFile(dir_ + "/rz.log");
  ASSERT_TRUE(caller.WaitFor("2 File(s) Sent")) << caller.Screen();
  const std::string got = ReceivedFile(received, "BINARY.DAT");
  EXPECT_TRUE(got == binary) << "BINARY.DAT: " << got.size() << " bytes of " << binary.size();
  EXPECT_EQ(ReceivedFile(received, "NOTES.TXT"), text);
  // The HS/Link scratch list is gone afterwards; what rz sent after sz
  // ended was no key (no command ran), and the door takes keys again.
  EXPECT_TRUE(PollUntil([&] { return !fs::exists(home_ + "/HSLINK.TMP"); }, 10000, 20));
  caller.Send("q");
  ASSERT_TRUE(caller.WaitFor("Harbor Light BBS")) << caller.Screen();
  EXPECT_EQ(caller.Raw().find("NO FILES TAGGED"), std::string::npos);
}

}  // namespace
