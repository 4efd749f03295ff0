// zdos: one DOS command line through the shell, from a host shell or a
// site script, with the program's drive map.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

class ShellZdos : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    const char* bin = std::getenv("ZOLT_BIN");
    ASSERT_NE(bin, nullptr);
    zdos_ = std::string(bin) + "/zdos";
  }
  // Runs zdos in the temp directory with these arguments (already quoted
  // for /bin/sh by the test itself); returns the exit status.
  int Zdos(const std::string& args) {
    std::string cmd = "cd '" + root_ + "' && env -u ZOLT_DRIVES '" + zdos_ + "' " + args +
                      " >zdos.out 2>zdos.err";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string zdos_;
};

TEST_F(ShellZdos, RunsALineInTheCurrentDirectoryAndReturnsItsStatus) {
  Write("A.TXT", "a\r\n");
  EXPECT_EQ(Zdos("'COPY A.TXT B.TXT >NUL'"), 0);
  EXPECT_EQ(Read("B.TXT"), "a\r\n");
  EXPECT_EQ(Zdos("'TYPE NONE.TXT'"), 1);
  EXPECT_NE(Read("zdos.err").find("File not found - NONE.TXT"), std::string::npos);
  EXPECT_EQ(Zdos("'VIVOZIDO A.TXT S.TXT -q'"), 0);  // the outside commands are there
  EXPECT_EQ(Read("S.TXT"), "a\r\n");
  EXPECT_EQ(Zdos(""), 2);  // usage
}

TEST_F(ShellZdos, SeveralArgumentsAreOneWordEach) {
  Write("A.TXT", "x");
  EXPECT_EQ(Zdos("COPY A.TXT '>B.TXT'"), 1);  // not a redirection: an invalid name
  EXPECT_FALSE(Has("B.TXT"));
}

TEST_F(ShellZdos, UsesTheDriveMapOfZoltIni) {
  Mkdir("home");
  Mkdir("data");
  Write("data/GAME.ZIP", "zip");
  Write("home/ZOLT.INI", "[drives]\nC=" + root_ + "/home\nD=" + root_ + "/data\n");
  std::string cmd = "cd '" + root_ + "/home' && env -u ZOLT_DRIVES '" + zdos_ +
                    "' 'COPY D:\\GAME.ZIP C:\\COPY.ZIP' >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  EXPECT_EQ(Read("home/COPY.ZIP"), "zip");
}

TEST_F(ShellZdos, SiteScriptCallsBuiltinsThroughZdos) {
  // The script finds zdos on PATH (the helper dir) and sees drive C:.
  std::string bin = zdos_.substr(0, zdos_.rfind('/'));
  shell_->SetHelperDir(bin);
  // $1 arrives as a host path; zdos takes it back as a DOS path.
  Script("kraxscan.sh",
         "zdos \"COPY $1 C:\\\\SCANNED.TXT >NUL\" && zdos COPY \"$1\" 'C:\\TWO.TXT'\n");
  Write("UP.TXT", "upload");
  EXPECT_EQ(Run("KRAXSCAN.BAT C:\\UP.TXT"), 0) << errors_;
  EXPECT_EQ(Read("SCANNED.TXT"), "upload");
  EXPECT_EQ(Read("TWO.TXT"), "upload");
}

// A script's host paths: a new file keeps the name it was given (it used
// to come out upper-cased, where the script could not find it) and a
// pattern stays a pattern (it used to be taken for a switch).
TEST_F(ShellZdos, HostPathsKeepTheirNameAndPatterns) {
  Write("T/ONE.TXT", "1");
  Write("T/TWO.TXT", "2");
  Write("T/KEEP.ZIP", "k");
  std::string t = root_ + "/T";
  EXPECT_EQ(Zdos("'TYPE " + t + "/one.txt >" + root_ + "/out.txt'"), 0) << Read("zdos.err");
  EXPECT_TRUE(Has("out.txt"));
  EXPECT_FALSE(Has("OUT.TXT"));
  EXPECT_EQ(Read("out.txt"), "1");
  EXPECT_EQ(Zdos("COPY '" + t + "/TWO.TXT' '" + root_ + "/copy.txt'"), 0) << Read("zdos.err");
  EXPECT_EQ(Read("copy.txt"), "2");
  EXPECT_EQ(Zdos("'ERASE " + t + "/*.TXT'"), 0) << Read("zdos.err");
  EXPECT_FALSE(Has("T/ONE.TXT"));
  EXPECT_FALSE(Has("T/TWO.TXT"));
  EXPECT_TRUE(Has("T/KEEP.ZIP"));
  EXPECT_EQ(Zdos("DIR '" + t + "/*.ZIP'"), 0) << Read("zdos.err");
  EXPECT_NE(Read("zdos.out").find("KEEP     ZIP"), std::string::npos) << Read("zdos.out");
}

}  // namespace

namespace {

// In a real terminal (tmux): MORE waits for a key, Ctrl+C ends it, and the
// terminal is left in its normal mode.
class ShellZdosTerminal : public ShellZdos {
 protected:
  std::string Pane() {
    std::string cmd = "tmux -L " + server_ + " capture-pane -p -t zdos 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      std::size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }
  // Polls the pane for a text (tmux needs real time to run the program).
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 300; ++i) {
      if (Pane().find(text) != std::string::npos) return true;
      usleep(10000);
    }
    return false;
  }
  void Keys(const std::string& keys) {
    std::string cmd = "tmux -L " + server_ + " send-keys -t zdos " + keys;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  void TearDown() override {
    std::system(("tmux -L " + server_ + " kill-server >/dev/null 2>&1").c_str());
    ShellZdos::TearDown();
  }
  std::string server_ = "zolt-zdos-" + std::to_string(getpid());
};

TEST_F(ShellZdosTerminal, MorePausesAndCtrlCRestoresTheTerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux not installed";
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "row " + std::to_string(i) + "\r\n";
  Write("LONG.TXT", text);
  Script("run.sh", "'" + zdos_ +
                       "' 'TYPE LONG.TXT |more'\necho RC=$?\nstty -a | tr ' ' '\\n' | grep -x -e "
                       "icanon -e echo -e isig | tr '\\n' ' '\necho END\nsleep 30\n");
  std::string start = "tmux -L " + server_ + " new-session -d -s zdos -x 80 -y 10 -c '" + root_ +
                      "' '" + Host("run.sh") + "'";
  ASSERT_EQ(std::system(start.c_str()), 0);
  ASSERT_TRUE(WaitFor("-- More --")) << Pane();
  EXPECT_NE(Pane().find("row 9"), std::string::npos);
  EXPECT_EQ(Pane().find("row 10"), std::string::npos);
  Keys("Space");
  ASSERT_TRUE(WaitFor("row 18")) << Pane();
  Keys("C-c");
  ASSERT_TRUE(WaitFor("END")) << Pane();
  std::string pane = Pane();
  EXPECT_NE(pane.find("RC=0"), std::string::npos) << pane;
  for (const char* mode : {"icanon ", "echo ", "isig "}) {
    EXPECT_NE(pane.find(mode), std::string::npos) << mode << pane;
  }
  EXPECT_EQ(pane.find("row 19"), std::string::npos) << pane;
}

}  // namespace
