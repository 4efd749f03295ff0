// V with the real zolt in a tmux pane on `zsetup demo`'s BBS: the archive
// viewer lists the cursor ZIP through PKUNZIP, types FILE_ID.DIZ with the
// built-in reader, tags and deletes the board ad (NIGHTOWL.NFO), tests the archive, and
// the archive on disk has lost that member afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tmux_harness.h"

namespace {

using zolt_e2e::HaveTool;
using zolt_e2e::PollUntil;
using zolt_e2e::Quote;
using zolt_e2e::ReadFile;

class ViewerTmux : public ::testing::Test {
 public:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(board_.Write(bin_)) << board_.Log();
  }
  void TearDown() override { tmux_.KillServer(); }
  std::string Pane() { return tmux_.Capture(); }
  bool WaitFor(const std::string& text) { return tmux_.WaitFor(text, 15000, 40); }

  zolt_e2e::DemoBoard board_{"zolt-vw"};
  zolt_e2e::Tmux tmux_{"vw"};
  const std::string bin_ = zolt_e2e::BinDir();
  const std::string home_ = board_.home();
};

TEST_F(ViewerTmux, ViewTypeDeleteAndTestAMember) {
  const std::string zip = home_ + "/PCB/MAIN/GENERAL/4DOSHELP.ZIP";
  ASSERT_NE(ReadFile(zip).find("NIGHTOWL.NFO"), std::string::npos);
  tmux_.StartInHome(home_, Quote(bin_ + "/zolt") + "; echo EXIT=$?");
  ASSERT_TRUE(WaitFor("Harbor Light BBS")) << Pane();
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  tmux_.Keys("1");
  ASSERT_TRUE(WaitFor("4DOSHELP.ZIP")) << Pane();

  tmux_.Keys("v");
  ASSERT_TRUE(WaitFor("« ARCHIVE VIEWER »")) << Pane();
  ASSERT_TRUE(WaitFor("FILE_ID.DIZ")) << Pane();
  EXPECT_NE(Pane().find("NIGHTOWL.NFO"), std::string::npos) << Pane();
  // The cursor starts on FILE_ID.DIZ: Enter types it.
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("« End of file »")) << Pane();
  tmux_.Keys("Space");
  ASSERT_TRUE(WaitFor("« ARCHIVE VIEWER »")) << Pane();
  // End goes to the totals line, Up twice to NIGHTOWL.NFO (the last member).
  tmux_.Keys("End Up Up Space d");
  ASSERT_TRUE(WaitFor("Are You Sure")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(
      PollUntil([&] { return ReadFile(zip).find("NIGHTOWL.NFO") == std::string::npos; }, 15000, 40))
      << Pane();
  ASSERT_TRUE(WaitFor("« ARCHIVE VIEWER »")) << Pane();
  // Ctrl+C: the archive test on a cleared screen.
  tmux_.Keys("C-c");
  ASSERT_TRUE(WaitFor("No errors detected")) << Pane();
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("« ARCHIVE VIEWER »")) << Pane();
  tmux_.Keys("Escape");
  ASSERT_TRUE(WaitFor("<M>ove")) << Pane();  // the browser's help line
  tmux_.Keys("Escape");
  ASSERT_TRUE(WaitFor("EXIT AREA - Are You Sure?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  tmux_.Keys("q");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
}

}  // namespace
