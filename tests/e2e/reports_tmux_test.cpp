// The reports in a real terminal with the real zolt on `zsetup demo`'s
// BBS: a Zippy Scan for a word across every conference, and the duplicate
// checker on the demo's planted duplicate, removing one copy.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux_harness.h"

namespace {

namespace fs = std::filesystem;
using zolt_e2e::HaveTool;
using zolt_e2e::Quote;
using zolt_e2e::ReadFile;
using zolt_e2e::Tmux;

// Runs zolt's report screens against a freshly written demo board, with a private board and tmux
// server for each test. SetUp returns once the conference screen shows, so a test can send its
// menu key at once. A test then returns to that screen and calls Quit, which checks the exit
// status; TearDown kills the server even when an assertion ended the test early.
class ReportsTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(board_.Write(bin_)) << board_.Log();
    tmux_.StartInHome(home_, Quote(bin_ + "/zolt"));
    ASSERT_TRUE(tmux_.WaitFor("Conference # 3")) << tmux_.Capture();
  }
  void TearDown() override { tmux_.KillServer(); }
  // Leaves the conference screen; the run ends normally.
  void Quit() {
    tmux_.Keys("Escape");
    // An exit question may follow; Y answers it.
    zolt_e2e::PollUntil(
        [&] {
          // EXIT= is echoed by the shell that Tmux::Start wraps around the command, so it appears
          // only after zolt has ended. The poll's own result is dropped because the wait for
          // EXIT=0 below decides the outcome.
          const std::string p = tmux_.Capture();
          if (p.find("EXIT=") != std::string::npos) return true;
          if (p.find("(Y/n)") != std::string::npos || p.find("[YES]") != std::string::npos) {
            tmux_.Keys("y");
          }
          return false;
        },
        10000, 50);
    EXPECT_TRUE(tmux_.WaitFor("EXIT=0")) << tmux_.Capture();
  }

  // Must stay declared before home_, whose initializer calls board_.home(); members are
  // initialized in declaration order.
  zolt_e2e::DemoBoard board_{"zolt-reports"};
  Tmux tmux_{"reports"};
  const std::string bin_ = zolt_e2e::BinDir();
  const std::string home_ = board_.home();
};

TEST_F(ReportsTmux, ZippyScanForAWordAcrossTheDemo) {
  tmux_.Keys("z");
  ASSERT_TRUE(tmux_.WaitFor("Scan For:")) << tmux_.Capture();
  tmux_.Type("galaxy");
  tmux_.Keys("Enter");
  // The end mark shows that the report is complete, which the check below for an absent name
  // relies on.
  ASSERT_TRUE(tmux_.WaitFor("*** END OF FILE ***")) << tmux_.Capture();
  const std::string pane = tmux_.Capture();
  EXPECT_NE(pane.find("« ZΩLT 1.05 - Zippy Scan »"), std::string::npos) << pane;
  EXPECT_NE(pane.find("■ Match(s) Found: Main Board...[#2] Games"), std::string::npos) << pane;
  for (const char* name : {"GAME11.ZIP", "GAME12.ZIP", "GAME13.ZIP"}) {
    EXPECT_NE(pane.find(name), std::string::npos) << name << "\n" << pane;
  }
  EXPECT_EQ(pane.find("MAZEWAR.ZIP"), std::string::npos) << pane;
  EXPECT_NE(ReadFile(home_ + "/TEMP.TXT").find("GAME12.ZIP"), std::string::npos);
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.WaitFor("Conference # 3")) << tmux_.Capture();
  Quit();
}

TEST_F(ReportsTmux, DupeCheckerRemovesOneCopyOfThePlantedDuplicate) {
  const std::string vault = home_ + "/PCB/VAULT/DIR1";
  const std::string games = home_ + "/PCB/MAIN/DIR2";
  ASSERT_NE(ReadFile(vault).find("MAZEWAR.ZIP"), std::string::npos);
  // Kept for the comparison at the end: removing the Vault's entry must leave this listing byte
  // for byte the same.
  const std::string games_before = ReadFile(games);
  tmux_.Keys("d");
  ASSERT_TRUE(tmux_.WaitFor("Conferences:")) << tmux_.Capture();
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.WaitFor("DUPES FOUND!")) << tmux_.Capture();
  EXPECT_NE(ReadFile(home_ + "/DUPE.PCB").find("MAZEWAR.ZIP"), std::string::npos);
  tmux_.Keys("r");
  ASSERT_TRUE(tmux_.WaitFor("Dupes oƒ Description: MAZEWAR.ZIP Found in:")) << tmux_.Capture();
  // Tag the Vault's copy of the listing entry, whichever place it shows in.
  const std::string pane = tmux_.Capture();
  // The match starts at the dot, so the character before it is the entry's key: for "2.)
  // C:\PCB\VAULT\DIR1" pane[at - 1] is '2', which is typed to tag it.
  const std::size_t at = pane.find(".) C:\\PCB\\VAULT\\DIR1");
  ASSERT_NE(at, std::string::npos) << pane;
  tmux_.Type(std::string(1, pane[at - 1]));
  // Waiting for the marker in front of the same entry confirms the tag before Escape leaves the
  // list.
  ASSERT_TRUE(tmux_.WaitFor("► " + std::string(1, pane[at - 1]) + ".) C:\\PCB\\VAULT\\DIR1"))
      << tmux_.Capture();
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.WaitFor("Remove Tagged Dupes (Y/n)?")) << tmux_.Capture();
  tmux_.Keys("y");
  ASSERT_TRUE(tmux_.WaitFor("Dupe Remover done: 1 removed")) << tmux_.Capture();
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.WaitFor("Conference # 3")) << tmux_.Capture();
  Quit();
  EXPECT_EQ(ReadFile(vault).find("MAZEWAR.ZIP"), std::string::npos);
  // The backup still holds the entry that the rewritten listing has lost.
  EXPECT_NE(ReadFile(home_ + "/PCB/VAULT/DIR1.BAK").find("MAZEWAR.ZIP"), std::string::npos);
  EXPECT_TRUE(fs::exists(home_ + "/PCB/VAULT/DIR1.IDX"));
  EXPECT_EQ(ReadFile(games), games_before);
  // Only the listing entry goes; the archive itself stays on disk.
  EXPECT_TRUE(fs::exists(home_ + "/PCB/VAULT/OLDGAMES/MAZEWAR.ZIP"));
}

}  // namespace
