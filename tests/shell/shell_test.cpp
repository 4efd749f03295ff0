// The shell as the program uses it: redirections, pipes into MORE, the
// built-in table, the interactive shell and failures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dos/error.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

// Feeds single command lines to Run and judges them by three results: the exit status, the
// captured console and error text, and the files left on the drive. Where a command must not run,
// the test looks for the file it would have made. The paging tests set the screen rows and the
// scripted keys before Run, because the keys are asked for while the line is running. The last
// fixture also changes SHELL in the process environment and puts it back afterwards.
class ShellRun : public ShellFixture {};

TEST_F(ShellRun, OutputRedirectionCreatesReplacesAndAppends) {
  Write("A.TXT", "one\r\n");
  EXPECT_EQ(Run("TYPE A.TXT >OUT.TXT"), 0);
  EXPECT_EQ(Read("OUT.TXT"), "one\r\n");
  EXPECT_EQ(Run("TYPE A.TXT >>OUT.TXT"), 0);
  EXPECT_EQ(Read("OUT.TXT"), "one\r\none\r\n");
  // The file holds two lines by now, so finding one line afterwards shows that > empties an
  // existing file and does not just write over its start.
  EXPECT_EQ(Run("TYPE A.TXT >OUT.TXT"), 0);
  EXPECT_EQ(Read("OUT.TXT"), "one\r\n");
  EXPECT_EQ(console_, "");
}

TEST_F(ShellRun, NulSwallowsOutputAndMakesNoFile) {
  Write("A.TXT", "one\r\n");
  EXPECT_EQ(Run("TYPE A.TXT >NUL"), 0);
  EXPECT_EQ(Run("TYPE A.TXT >nul:"), 0);
  EXPECT_EQ(console_, "");
  EXPECT_FALSE(Has("NUL"));
  EXPECT_FALSE(Has("nul"));
  EXPECT_FALSE(Has("nul:"));
}

TEST_F(ShellRun, RedirectionIntoMissingDirectoryIsRefusedBeforeRunning) {
  Write("A.TXT", "x");
  // COPY A.TXT B.TXT could succeed by itself, so a missing B.TXT shows that the output file is
  // opened before the command starts.
  EXPECT_NE(Run("COPY A.TXT B.TXT >NOWHERE\\OUT.TXT"), 0);
  EXPECT_NE(errors_.find("File creation error - NOWHERE\\OUT.TXT"), std::string::npos);
  EXPECT_FALSE(Has("B.TXT"));  // the command never ran
}

TEST_F(ShellRun, InputRedirectionFeedsMore) {
  Write("IN.TXT", "a\r\nb\r\n");
  EXPECT_EQ(Run("MORE <IN.TXT"), 0);
  EXPECT_EQ(console_, "a\r\nb\r\n");
  EXPECT_NE(Run("MORE <MISSING.TXT"), 0);
  EXPECT_NE(errors_.find("File not found - MISSING.TXT"), std::string::npos);
}

TEST_F(ShellRun, OnlyARedirectionMakesAnEmptyFile) {
  EXPECT_EQ(Run(">MADE.TXT"), 0);
  EXPECT_TRUE(Has("MADE.TXT"));
  EXPECT_EQ(Read("MADE.TXT"), "");
}

// Lines end in CR LF like the DOS files, so the result can be compared byte for byte with a file
// that was read back. For n = 0 it is empty.
std::string NumberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

TEST_F(ShellRun, TypeIntoMorePagesByScreenRows) {
  shell_->SetScreenRows(5);  // 4 lines a page
  Write("LONG.TXT", NumberedLines(10));
  // Ten lines at four a page make pages of 4, 4 and 2. That is two prompts and two keys; after the
  // last page nothing is left to wait for.
  keys_ = {' ', ' '};
  EXPECT_EQ(Run("type LONG.TXT |more"), 0);
  std::vector<std::string> lines = Lines(console_);
  std::vector<std::string> want = {"line 1",     "line 2",     "line 3", "line 4",
                                   "-- More --", "line 5",     "line 6", "line 7",
                                   "line 8",     "-- More --", "line 9", "line 10"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(keys_read_, 2);
}

TEST_F(ShellRun, MoreCountsWrappedLinesAndStopsOnCtrlC) {
  shell_->SetScreenRows(4);  // 3 screen lines a page
  Write("WIDE.TXT", std::string(100, 'x') + "\r\nshort\r\nnext\r\nlast\r\n");
  // Key code 3 is Ctrl+C. It ends MORE at the first prompt, so "next" and "last" never appear, yet
  // the status stays 0.
  keys_ = {3};
  EXPECT_EQ(Run("MORE WIDE.TXT"), 0);
  // The 100-column line takes two screen lines, "short" the third.
  EXPECT_EQ(console_, std::string(100, 'x') + "\r\nshort\r\n-- More --\r\n");
}

TEST_F(ShellRun, MoreIntoAFileDoesNotPause) {
  // At three rows, ten lines would need several pauses on the console. With the output going to a
  // file no key is asked for and no prompt gets into the text.
  shell_->SetScreenRows(3);
  Write("LONG.TXT", NumberedLines(10));
  EXPECT_EQ(Run("TYPE LONG.TXT | MORE >PAGED.TXT"), 0);
  EXPECT_EQ(Read("PAGED.TXT"), NumberedLines(10));
  EXPECT_EQ(keys_read_, 0);
}

TEST_F(ShellRun, BuiltinsMatchCaseAndPathAndExtension) {
  std::vector<std::string> seen;
  // The handler sees the command word just as it was typed, with its path, case and extension;
  // those are set aside only for finding the entry. Its return value becomes the status of Run.
  shell_->Register("duvarir", [&](dos::CommandContext& ctx) {
    seen.push_back(ctx.name + "|" + (ctx.args.empty() ? "" : ctx.args[0]));
    return 7;
  });
  EXPECT_EQ(Run("DUVARIR X"), 7);
  EXPECT_EQ(Run("duvarir Y"), 7);
  EXPECT_EQ(Run("C:\\ZOLT\\LAB\\DUVARIR Z"), 7);
  EXPECT_EQ(Run("DUVARIR.EXE W"), 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"DUVARIR|X", "duvarir|Y", "C:\\ZOLT\\LAB\\DUVARIR|Z",
                                            "DUVARIR.EXE|W"}));
  EXPECT_TRUE(shell_->IsBuiltin("dfree.exe"));
  EXPECT_FALSE(shell_->IsBuiltin("KRAXSCAN.BAT"));
}

TEST_F(ShellRun, ABuiltinErrorIsAMessageNotAThrow) {
  // Run turns the thrown error into status 1 and a message made from the number and the name: 53
  // with X.ZIP reads "File not found - X.ZIP".
  shell_->Register("BOOM", [](dos::CommandContext&) -> int { throw dos::Error(53, "X.ZIP"); });
  EXPECT_EQ(Run("BOOM"), 1);
  EXPECT_NE(errors_.find("File not found - X.ZIP"), std::string::npos);
}

TEST_F(ShellRun, UnknownProgramIsAClearLine) {
  EXPECT_EQ(Run("NOSUCHPROG.EXE a b"), 127);
  EXPECT_NE(errors_.find("Bad command or file name - NOSUCHPROG.EXE"), std::string::npos);
  errors_.clear();
  // With output redirected, the message is looked for in the target file, so a caller that reads
  // LIST.TXT finds the reason there.
  EXPECT_EQ(Run("NOSUCHPROG -v X.ZIP >LIST.TXT"), 127);
  EXPECT_NE(Read("LIST.TXT").find("Bad command or file name - NOSUCHPROG"), std::string::npos);
}

TEST_F(ShellRun, SyntaxErrorRunsNothing) {
  Write("A.TXT", "x");
  EXPECT_EQ(Run("COPY A.TXT B.TXT >"), 1);
  EXPECT_NE(errors_.find("Syntax error"), std::string::npos);
  EXPECT_FALSE(Has("B.TXT"));
}

// $SHELL for the empty command line, with the hooks around it.
class ShellInteractive : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    const char* old = std::getenv("SHELL");
    had_shell_ = old != nullptr;
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    if (old) old_shell_ = old;
  }
  // An unset SHELL and an empty one are different states, so had_shell_ decides between setting
  // the old value and removing the variable. Without this the fake shell would leak into later
  // tests of the process.
  void TearDown() override {
    if (had_shell_) {
      setenv("SHELL", old_shell_.c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
    ShellFixture::TearDown();
  }
  bool had_shell_ = false;
  std::string old_shell_;
};

TEST_F(ShellInteractive, EmptyLineRunsTheUsersShellInTheCurrentDirectory) {
  // The script writes to a relative name, so both the place of shell_ran.txt and the path inside
  // it show the directory it ran in. Its exit 4 has to come back as the status of Run.
  Script("fake_shell.sh", "pwd > shell_ran.txt\nexit 4\n");
  setenv("SHELL", Host("fake_shell.sh").c_str(), 1);
  std::vector<std::string> calls;
  shell_->hooks().before_host = [&](bool console) {
    calls.push_back(console ? "before+" : "before-");
  };
  shell_->hooks().after_host = [&](bool console) {
    calls.push_back(console ? "after+" : "after-");
  };
  EXPECT_EQ(Run("   "), 4);
  EXPECT_EQ(Read("shell_ran.txt"), root_ + "\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"before+", "after+"}));
}

}  // namespace
