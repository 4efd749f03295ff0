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

using zolt_e2e::FreePort;
using zolt_e2e::HaveTool;
using zolt_e2e::Listening;
using zolt_e2e::PollUntil;
using zolt_e2e::Quote;
using zolt_e2e::ReadFile;

class LabTmux : public ::testing::Test {
 public:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    if (!HaveTool("clamscan")) GTEST_SKIP() << "clamscan is not installed";
    ASSERT_TRUE(board_.Write(bin_)) << board_.Log();
  }
  void TearDown() override {
    tmux_.KillServer();
    door_.Stop();
  }
  void Start(const std::string& command) { tmux_.StartInHome(home_, command); }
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
  void StartDoor(int port) { door_.Start(home_, bin_, port); }

  zolt_e2e::DemoBoard board_{"zolt-lab"};
  zolt_e2e::Tmux tmux_{"lab"};
  zolt_e2e::Door door_;
  const std::string bin_ = zolt_e2e::BinDir();
  const std::string home_ = board_.home();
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
