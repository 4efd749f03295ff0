// Host programs get an argument vector: no character of an argument can
// start another command, and DOS paths with a drive become host paths.
#include "dos/shell/host_program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

// A site script that records its arguments, NUL-separated.
class ShellHost : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Script("rec.sh", "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > argv.out\n");
  }
  std::vector<std::string> RecordedArgs() const {
    std::vector<std::string> out;
    std::string data = Read("argv.out");
    std::size_t pos = 0;
    while (pos < data.size()) {
      std::size_t z = data.find('\0', pos);
      out.push_back(data.substr(pos, z - pos));
      pos = z + 1;
    }
    return out;
  }
  // Quotes a word for the DOS line ("" stands for one quote).
  static std::string Quote(const std::string& w) {
    std::string q = "\"";
    for (char c : w) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
  }
};

class ShellHostArgs : public ShellHost, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShellHostArgs, QuotedArgumentArrivesWholeAndRunsNothing) {
  const std::string& arg = GetParam();
  EXPECT_EQ(Run("REC.BAT " + Quote(arg) + " tail"), 0) << errors_;
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{arg, "tail"}));
  EXPECT_FALSE(Has("pwned"));
}

INSTANTIATE_TEST_SUITE_P(ShellSpecials, ShellHostArgs,
                         ::testing::Values("a;touch pwned", "x | touch pwned", "x & touch pwned",
                                           "$(touch pwned)", "`touch pwned`", "(touch pwned)",
                                           "it's", "say \"hi\"", "two  blanks",
                                           "line\nbreak; touch pwned", "> pwned", "< /etc/passwd",
                                           "$HOME", "*"));

TEST_F(ShellHost, UnquotedSpecialsStayInsideTheirWords) {
  EXPECT_EQ(Run("rec a;touch pwned $(touch pwned) x&y 'q'"), 0) << errors_;
  EXPECT_EQ(RecordedArgs(),
            (std::vector<std::string>{"a;touch", "pwned", "$(touch", "pwned)", "x&y", "'q'"}));
  EXPECT_FALSE(Has("pwned"));
}

TEST_F(ShellHost, DrivePathsBecomeHostPaths) {
  Write("files/game.zip", "z");
  EXPECT_EQ(Run("REC C:\\FILES\\GAME.ZIP C:\\FILES\\NEW.TXT C:\\FILES\\*.* -v \\X.ZIP"), 0)
      << errors_;
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{Host("files/game.zip"), Host("files/NEW.TXT"),
                                                      Host("files/*.*"), "-v", "\\X.ZIP"}));
}

TEST_F(ShellHost, LookupTriesDosNamesAndShScripts) {
  for (const char* word : {"rec", "REC", "REC.BAT", "rec.exe", "C:\\REC.COM", "C:REC"}) {
    std::filesystem::remove(Host("argv.out"));
    EXPECT_EQ(Run(std::string(word) + " one"), 0) << word << errors_;
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"one"})) << word;
  }
}

TEST_F(ShellHost, ScriptWithoutExecuteBitRunsThroughSh) {
  Script("plain.sh", "printf '%s' \"$1\" > plain.out\n", false);
  EXPECT_EQ(Run("PLAIN.BAT \"a b\""), 0) << errors_;
  EXPECT_EQ(Read("plain.out"), "a b");
}

TEST_F(ShellHost, DirectoryGivenMeansOnlyThere) {
  Mkdir("lab");
  Script("lab/crctest.sh", "printf '%s' \"$*\" > crc.out\n");
  EXPECT_EQ(Run("C:\\LAB\\CRCTEST.BAT GIF C:\\X.GIF 0"), 0) << errors_;
  EXPECT_EQ(Read("crc.out"), "GIF " + Host("X.GIF") + " 0");  // runs in the current directory
  EXPECT_EQ(Run("CRCTEST.BAT GIF"), 127);  // not in the current directory, not on PATH
}

TEST_F(ShellHost, ExitStatusAndRedirectionsReachTheProgram) {
  Script("status.sh", "cat\necho from-host\nexit 3\n");
  Write("IN.TXT", "input line\n");
  EXPECT_EQ(Run("STATUS <IN.TXT >OUT.TXT"), 3);
  EXPECT_EQ(Read("OUT.TXT"), "input line\nfrom-host\n");
  EXPECT_EQ(Run("STATUS <IN.TXT >>OUT.TXT"), 3);
  EXPECT_EQ(Read("OUT.TXT"), "input line\nfrom-host\ninput line\nfrom-host\n");
  EXPECT_EQ(Run("STATUS <NUL >NUL"), 3);
}

TEST_F(ShellHost, HostOutputPipedIntoMoreAndBuiltinOutputIntoHost) {
  Script("emit.sh", "echo one\necho two\n");
  EXPECT_EQ(Run("EMIT | MORE"), 0);
  EXPECT_EQ(console_, "one\ntwo\n");
  Write("A.TXT", "typed\r\n");
  Script("copyin.sh", "cat > got.out\n");
  EXPECT_EQ(Run("TYPE A.TXT | COPYIN"), 0);
  EXPECT_EQ(Read("got.out"), "typed\r\n");
}

TEST_F(ShellHost, AbsoluteHostPathAndPathLookup) {
  EXPECT_EQ(Run("/usr/bin/printf %s \"a b\" >P1.TXT"), 0) << errors_;
  EXPECT_EQ(Read("P1.TXT"), "a b");
  EXPECT_EQ(Run("printf %s-%s x y >P2.TXT"), 0) << errors_;
  EXPECT_EQ(Read("P2.TXT"), "x-y");
}

TEST_F(ShellHost, ChildSeesTheDriveMapAndTheHelperDir) {
  Script("env.sh", "printf '%s\\n%s' \"$ZOLT_DRIVES\" \"$PATH\" > env.out\n");
  shell_->SetHelperDir("/opt/zolt-helpers");
  EXPECT_EQ(Run("ENV"), 0);
  std::vector<std::string> lines = Lines(Read("env.out"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "C=" + root_);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 18), ":/opt/zolt-helpers");
}

TEST_F(ShellHost, HooksSayWhetherTheConsoleIsUsed) {
  Script("quiet.sh", "exit 0\n");
  std::vector<bool> before;
  shell_->hooks().before_host = [&](bool console) { before.push_back(console); };
  EXPECT_EQ(Run("QUIET <NUL >NUL"), 0);
  EXPECT_EQ(Run("QUIET"), 0);
  EXPECT_EQ(before, (std::vector<bool>{false, true}));
}

// Ctrl+C and Ctrl+\\ at the terminal reach the whole foreground group:
// while a host program runs they are its own, and the program lives on.
TEST_F(ShellHost, InterruptAndQuitWhileAChildRunsAreTheChilds) {
  Script("keys.sh", "kill -INT $PPID\nkill -QUIT $PPID\necho survived > keys.out\nexit 5\n");
  struct sigaction before {};
  sigaction(SIGQUIT, nullptr, &before);
  EXPECT_EQ(Run("KEYS"), 5);
  EXPECT_EQ(Read("keys.out"), "survived\n");
  // The program's own handling is back afterwards.
  struct sigaction after {};
  sigaction(SIGQUIT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// Off the console a host program's messages come back through the error
// hook (the program's screen), never straight onto the terminal; on the
// console they go where the console's messages go (a door's connection).
TEST_F(ShellHost, HostMessagesGoWhereTheConsoleSays) {
  Script("err.sh", "echo oops >&2\necho out\n");
  EXPECT_EQ(Run("ERR <NUL >OUT.TXT"), 0);
  EXPECT_EQ(errors_, "oops\n");
  EXPECT_EQ(Read("OUT.TXT"), "out\n");
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  shell_->SetConsoleErrorFd(p[1]);
  errors_.clear();
  EXPECT_EQ(Run("ERR >OUT.TXT"), 0);  // input from the console
  close(p[1]);
  char buf[64] = {};
  EXPECT_EQ(read(p[0], buf, sizeof buf - 1), 5);
  close(p[0]);
  EXPECT_STREQ(buf, "oops\n");
  EXPECT_EQ(errors_, "");
}

// An ignored SIGXFSZ (the program's) is not handed on to host programs.
TEST_F(ShellHost, HostProgramsStartWithDefaultSignals) {
  Script("sigs.sh", "grep -E '^SigIgn' /proc/self/status > sigs.out\n");
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(Run("SIGS"), 0);
  std::signal(SIGXFSZ, old);
  std::string line = Read("sigs.out");
  ASSERT_GT(line.size(), 8u);
  unsigned long long mask =
      std::stoull(line.substr(line.find_first_of("0123456789abcdef", 7)), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (SIGXFSZ - 1)), 0u) << line;
  EXPECT_EQ(mask & (1ull << (SIGINT - 1)), 0u) << line;
  EXPECT_EQ(mask & (1ull << (SIGQUIT - 1)), 0u) << line;
}

TEST(ShellHostCandidates, OrderWithoutDuplicates) {
  EXPECT_EQ(dos::HostCandidates("KRAXSCAN.BAT"),
            (std::vector<std::string>{"KRAXSCAN.BAT", "kraxscan.bat", "KRAXSCAN", "kraxscan",
                                      "KRAXSCAN.sh", "kraxscan.sh"}));
  EXPECT_EQ(dos::HostCandidates("arj"), (std::vector<std::string>{"arj", "arj.sh"}));
}

}  // namespace
