// The demo as a door on plain pipes (no terminal, no termios): what it
// sends is exactly what a BBS client gets, and the end of input ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

extern char** environ;

namespace {

class VideoPipeDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    int in[2], out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    std::string demo = VIDEO_DEMO;
    char remote[] = "REMOTE";
    char* argv[] = {demo.data(), remote, nullptr};
    ASSERT_EQ(posix_spawn(&pid_, demo.c_str(), &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  void TearDown() override {
    if (to_ >= 0) close(to_);
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  static int Count(const std::string& hay, const std::string& text) {
    int n = 0;
    for (std::size_t p = hay.find(text); p != std::string::npos; p = hay.find(text, p + 1)) ++n;
    return n;
  }
  // Reads until text shows `times` times in everything read so far, or the
  // time limit.
  bool ReadUntil(const std::string& text, int times = 1, int limit_ms = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (Count(got_, text) < times) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      end - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0) return false;
      pollfd p{from_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buf[4096];
      ssize_t n = read(from_, buf, sizeof buf);
      if (n <= 0) return Count(got_, text) >= times;
      got_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(to_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string got_;
};

TEST_F(VideoPipeDoor, SpeaksAnsiBbsAndEndsOnEof) {
  // The window's top left corner and double line, as raw CP437 bytes.
  ASSERT_TRUE(ReadUntil("\xd5\xcd\xcd\xcd")) << got_.size() << " bytes";
  ASSERT_TRUE(ReadUntil("F7 TRAPS 0"));
  EXPECT_NE(got_.find("\x1b[?33h"), std::string::npos) << "iCE colours";
  EXPECT_NE(got_.find("\x1b[=255h"), std::string::npos) << "DOORWAY";
  EXPECT_NE(got_.find("\x1b[?7l"), std::string::npos) << "autowrap off";
  EXPECT_EQ(got_.find("\x1b[?1049h"), std::string::npos) << "no alternate screen remotely";
  // Every clear is followed by a home; every SGR but the plain reset starts 0;.
  for (std::size_t p = got_.find("\x1b[2J"); p != std::string::npos;
       p = got_.find("\x1b[2J", p + 1))
    EXPECT_EQ(got_.compare(p + 4, 3, "\x1b[H"), 0);
  for (std::size_t p = got_.find("\x1b["); p != std::string::npos; p = got_.find("\x1b[", p + 1)) {
    std::size_t e = p + 2;
    while (e < got_.size() && !(got_[e] >= 0x40 && got_[e] <= 0x7E)) ++e;
    if (e < got_.size() && got_[e] == 'm' && e != p + 3) {
      EXPECT_EQ(got_.compare(p, 4, "\x1b[0;"), 0) << got_.substr(p, e - p + 1);
    }
  }
  // Blinking bright white on blue for the message box: 1;37 with 5;44.
  EXPECT_NE(got_.find("\x1b[0;1;37;5;44m"), std::string::npos);
  // No control codes other than ESC in what is drawn.
  for (unsigned char c : got_) EXPECT_TRUE(c >= 0x20 || c == 0x1b) << int(c);

  // Each key's line goes to a fresh row, so it is written whole (the screen
  // is sent by difference).
  Send(std::string("\0;", 2));  // DOORWAY F1
  ASSERT_TRUE(ReadUntil("KEY 0;59 {F1}"));
  Send(std::string("\r\0", 2));  // telnet's Enter
  ASSERT_TRUE(ReadUntil("KEY 13 {Enter}"));
  Send("\r\n");
  ASSERT_TRUE(ReadUntil("KEY 13 {Enter}", 2));
  Send("\x1b[V");  // SyncTERM PgUp
  ASSERT_TRUE(ReadUntil("KEY 0;73 {PgUp}"));
  EXPECT_EQ(Count(got_, "KEY 13 {Enter}"), 2) << "CR NUL and CR LF are one Enter each";

  close(to_);
  to_ = -1;
  ASSERT_TRUE(ReadUntil("video demo: line closed"));
  int status = 0;
  ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(got_.find("\x1b[0m\x1b[?25h\x1b[?7h"), std::string::npos) << "terminal restored";
}

}  // namespace
