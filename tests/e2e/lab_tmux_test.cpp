// The lab with the real zolt on `zsetup demo`'s BBS, at the console (a
// tmux pane of 80 x 25, UTF-8) and as a door (zolt REMOTE behind socat on
// 127.0.0.1, the caller under luit): P on the antivirus test upload, the
// question, the lab's page with the failure banner over it, and the banner
// as the new description in the browser; then P on the clean upload, whose
// FILE_ID.DIZ becomes its description. Each step polls the pane (never a
// fixed sleep). Skipped when tmux (socat, luit) or clamscan is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

class LabTmux : public ::testing::Test {
 public:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    if (!HaveTool("clamscan")) GTEST_SKIP() << "clamscan is not installed";
    const char* bin = std::getenv("ZOLT_BIN");
    bin_ = bin ? bin : ZOLT_BIN_DIR;
    std::string tmpl = (fs::temp_directory_path() / "zolt-lab-XXXXXX").string();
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
      kill(-door_pid_, SIGTERM);
      int status = 0;
      waitpid(door_pid_, &status, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void Start(const std::string& command) {
    tmux_.Start("cd " + Quote(home_) +
                    " && unset ZOLT_DRIVES; export LC_ALL=C.UTF-8 LANG=C.UTF-8 TERM=screen; " +
                    command,
                80, 25, {"LC_ALL=C.UTF-8"});
  }
  std::string Pane() { return tmux_.Capture(); }
  bool WaitFor(const std::string& text, int limit_ms = 20000) {
    std::string last;
    return PollUntil(
        [&] {
          const std::string now = Pane();
          const bool good = now.find(text) != std::string::npos;
          if (good && now == last) return true;
          last = good ? now : std::string();
          return false;
        },
        limit_ms, 40);
  }
  std::string Log() { return ReadFile(home_ + "/KRAXLOG.0"); }
  void StartDoor(int port) {
    const std::string script = home_ + "/door.sh";
    {
      std::ofstream out(script);
      out << "#!/bin/sh\nunset ZOLT_DRIVES\n"
          << Quote(bin_ + "/zolt") << " REMOTE\necho $? >door.status\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const std::string listen = "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr";
    const std::string exec = "EXEC:" + script + ",pty,raw,echo=0";
    door_pid_ = fork();
    if (door_pid_ == 0) {
      setpgid(0, 0);
      if (chdir(home_.c_str()) != 0) _exit(126);
      execlp("socat", "socat", listen.c_str(), exec.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(door_pid_, door_pid_);
  }

  zolt_e2e::Tmux tmux_{"lab"};
  std::string bin_, dir_, home_;
  pid_t door_pid_ = -1;
};

// The upload area of the main board is its fifth area.
void PressPOnTheUploads(LabTmux& t) {
  const std::string listing = t.home_ + "/PCB/MAIN/UPLOADS";
  ASSERT_TRUE(t.WaitFor("Harbor Light BBS")) << t.Pane();
  t.tmux_.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("FILE DIRECTORIES")) << t.Pane();
  t.tmux_.Keys("5");
  ASSERT_TRUE(t.WaitFor("VIRTEST.ZIP")) << t.Pane();
  ASSERT_TRUE(t.WaitFor("F1=Help")) << t.Pane();

  t.tmux_.Keys("p");
  ASSERT_TRUE(t.WaitFor("Test file: (y/N/a/p/g/q) >")) << t.Pane();
  EXPECT_NE(t.Pane().find("<Y> = Full VEVOREV processing"), std::string::npos);
  t.tmux_.Keys("y");
  // The archivers are built-ins of the archive layer; without them the
  // lab stops at the member list and says so.
  ASSERT_TRUE(PollUntil(
      [&] {
        const std::string p = t.Pane();
        return p.find("« FAILED VEVOREV »") != std::string::npos ||
               t.Log().find("CAN'T RUN PKUNZIP.EXE!") != std::string::npos;
      },
      30000, 50))
      << t.Pane();
  if (t.Log().find("CAN'T RUN PKUNZIP.EXE!") != std::string::npos) {
    GTEST_SKIP() << "the archiver built-ins are not in this build";
  }
  ASSERT_TRUE(t.WaitFor("[ Press a key ]")) << t.Pane();
  std::string lab_page = t.Pane();
  EXPECT_NE(lab_page.find("FAILED VEVOREV v0.71"), std::string::npos) << lab_page;
  EXPECT_NE(lab_page.find("■ SCAN: VIRUS FOUND!"), std::string::npos) << lab_page;
  const std::string log = t.Log();
  EXPECT_NE(log.find("Processing C:\\PCB\\MAIN\\UPLOAD\\VIRTEST.ZIP (Local)"), std::string::npos);
  EXPECT_NE(log.find("Found ZOLT.Sample.EICAR-Test virus"), std::string::npos) << log;
  EXPECT_NE(log.find(" - FILE FAILED"), std::string::npos) << log;

  t.tmux_.Keys("Space");
  // Back in the browser: the banner is the entry's description.
  ASSERT_TRUE(t.WaitFor("F1=Help")) << t.Pane();
  ASSERT_TRUE(t.WaitFor("FAILED VEVOREV")) << t.Pane();

  // The clean upload: its FILE_ID.DIZ is the new description.
  t.tmux_.Keys("Down");
  ASSERT_TRUE(t.WaitFor("NEWTOOL.ZIP")) << t.Pane();
  t.tmux_.Keys("p");
  ASSERT_TRUE(t.WaitFor("Test file: (y/N/a/p/g/q) >")) << t.Pane();
  t.tmux_.Keys("y");
  ASSERT_TRUE(
      PollUntil([&] { return t.Log().find("\xfb FILE PASSED") != std::string::npos; }, 30000, 50))
      << t.Pane() << t.Log();
  ASSERT_TRUE(t.WaitFor("F1=Help")) << t.Pane();
  EXPECT_EQ(t.Log().find("BBSAD.TXT", t.Log().find("NEWTOOL")) != std::string::npos ||
                t.Log().find("NIGHTOWL.NFO", t.Log().find("NEWTOOL")) != std::string::npos,
            true)
      << t.Log();

  // Leaving writes the listing with the new descriptions.
  t.tmux_.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("EXIT AREA - Are You Sure?")) << t.Pane();
  t.tmux_.Keys("y");
  ASSERT_TRUE(t.WaitFor("FILE DIRECTORIES")) << t.Pane();
  ASSERT_TRUE(PollUntil(
      [&] { return ReadFile(listing).find("FAILED VEVOREV") != std::string::npos; }, 10000, 50))
      << ReadFile(listing);
  t.tmux_.Keys("q");
}

TEST_F(LabTmux, PAtTheConsole) {
  Start(Quote(bin_ + "/zolt"));
  PressPOnTheUploads(*this);
}

TEST_F(LabTmux, PAsADoor) {
  if (!HaveTool("socat")) GTEST_SKIP() << "socat is not installed";
  if (!HaveTool("luit")) GTEST_SKIP() << "luit is not installed";
  const int port = FreePort();
  ASSERT_GT(port, 0);
  StartDoor(port);
  ASSERT_TRUE(PollUntil([&] { return Listening(port); }, 10000, 50));
  Start("luit -encoding CP437 -- socat -,raw,echo=0 TCP:127.0.0.1:" + std::to_string(port));
  PressPOnTheUploads(*this);
}

}  // namespace
