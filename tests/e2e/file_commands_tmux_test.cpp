// The file commands with the real zolt in a tmux pane on `zsetup demo`'s
// BBS: two tagged files moved to the Games area, one file nuked with a
// stock reason (mail on), a description edited in the full editor and
// saved. Afterwards the listings, the user file, the mail record and the
// mailbox are read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/binary.h"
#include "tmux_harness.h"

namespace {

namespace fs = std::filesystem;
using zolt_e2e::HaveTool;
using zolt_e2e::PollUntil;
using zolt_e2e::Quote;
using zolt_e2e::ReadFile;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A user's uploads and uploaded bytes in the demo's user file.
struct UserCounts {
  int uploads = 0;
  double bytes = 0;
};
UserCounts UserOf(const std::string& users, const std::string& name) {
  constexpr std::size_t kLen = 128, kUploads = 61, kBytes = 73;  // the demo layout, 1-based
  for (std::size_t at = 0; at + kLen <= users.size(); at += kLen) {
    std::string rec = users.substr(at, kLen);
    std::string n = rec.substr(0, 25);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    if (n != name) continue;
    return {dos::GetI16(rec, kUploads - 1), dos::MbfDoubleToDouble(rec.substr(kBytes - 1, 8))};
  }
  return {-1, -1};
}

class FileCommandsTmux : public ::testing::Test {
 public:
  void SetUp() override {
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(board_.Write(bin_)) << board_.Log();
    // Mail mode on: ZOLT.CFG item 19 (one item per line up to there).
    std::istringstream cfg(ReadFile(home_ + "/ZOLT.CFG"));
    std::string line, out;
    for (int n = 1; std::getline(cfg, line); ++n) {
      if (n == 19) line = line.find('"') != std::string::npos ? "\"Y\"\r" : "Y\r";
      out += line + "\n";
    }
    WriteFile(home_ + "/ZOLT.CFG", out);
    users_before_ = ReadFile(home_ + "/PCB/USERS");
    nuked_size_ = static_cast<double>(
        std::max<std::uintmax_t>(994, fs::file_size(home_ + "/PCB/MAIN/GENERAL/FINDDUPE.ZIP")));
  }
  void TearDown() override { tmux_.KillServer(); }
  std::string Pane() { return tmux_.Capture(); }
  bool WaitFor(const std::string& text) { return tmux_.WaitFor(text, 15000, 40); }
  bool WaitForFile(const std::function<bool()>& ok) { return PollUntil(ok, 15000, 40); }

  zolt_e2e::DemoBoard board_{"zolt-fc"};
  zolt_e2e::Tmux tmux_{"fc"};
  const std::string bin_ = zolt_e2e::BinDir();
  const std::string home_ = board_.home();
  std::string users_before_;
  double nuked_size_ = 0;  // the larger of the listed size and the file's
};

TEST_F(FileCommandsTmux, MoveNukeAndEditOnTheDemoBoard) {
  tmux_.StartInHome(home_, Quote(bin_ + "/zolt") + "; echo EXIT=$?");
  ASSERT_TRUE(WaitFor("Harbor Light BBS")) << Pane();
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  tmux_.Keys("1");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();

  // Move 4DOSHELP.ZIP and ANSIDRAW.ZIP to area 2 of this conference.
  tmux_.Keys("Space Space");
  ASSERT_TRUE(WaitFor("ASCTABLE.TXT")) << Pane();
  tmux_.Keys("m");
  ASSERT_TRUE(WaitFor("MOVE File(s) - Are You Sure?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("MOVE Files to Conference #:")) << Pane();
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("Select Area to MOVE files to")) << Pane();
  tmux_.Keys("2");
  const std::string dir2 = home_ + "/PCB/MAIN/DIR2";
  ASSERT_TRUE(WaitForFile([&] {
    const std::string l = ReadFile(dir2);
    return l.find("4DOSHELP.ZIP") != std::string::npos &&
           l.find("ANSIDRAW.ZIP") != std::string::npos;
  })) << Pane();
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();

  // Nuke FINDDUPE.ZIP (uploaded by Bob Jones) with stock reason 2 (x 2),
  // mail the uploader, give the downloads back.
  tmux_.Keys("z");
  ASSERT_TRUE(WaitFor("Scan For:")) << Pane();
  tmux_.Type("finddupe");
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("Finds duplicate files")) << Pane();
  tmux_.Keys("Space C-n");
  ASSERT_TRUE(WaitFor("NUKE File(s) - Are You Sure?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("Create a 0-Byte File")) << Pane();
  tmux_.Keys("n");
  ASSERT_TRUE(WaitFor("Reason >")) << Pane();
  EXPECT_NE(Pane().find("BOB JONES"), std::string::npos) << Pane();
  tmux_.Type("2");
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("Credit x (Enter=1)")) << Pane();
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("E-Mail User (Y/n)?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("Restore Downloader's Credit (Y/n)?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitForFile([&] { return !fs::exists(home_ + "/PCB/MAIN/GENERAL/FINDDUPE.ZIP"); }))
      << Pane();
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();

  // The full editor on the cursor entry: a new first line, saved with F10.
  tmux_.Keys("Home e");
  ASSERT_TRUE(WaitFor("FULL EDITOR")) << Pane();
  tmux_.Keys("C-x");
  tmux_.Type("Edited in the full editor");
  tmux_.Keys("F10");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();

  tmux_.Keys("Escape");
  ASSERT_TRUE(WaitFor("EXIT AREA - Are You Sure?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  tmux_.Keys("q");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();

  const std::string dir1 = ReadFile(home_ + "/PCB/MAIN/DIR1");
  EXPECT_EQ(dir1.find("4DOSHELP.ZIP"), std::string::npos);
  EXPECT_EQ(dir1.find("ANSIDRAW.ZIP"), std::string::npos);
  EXPECT_NE(dir1.find("ASCTABLE.TXT      146  08-11-24  Edited in the full editor\r\n"),
            std::string::npos)
      << dir1;
  EXPECT_NE(dir1.find("FINDDUPE.ZIP  *NUKED*  DELETED "), std::string::npos) << dir1;
  EXPECT_NE(dir1.find("| Uploaded by: BOB JONES\r\n"), std::string::npos) << dir1;
  EXPECT_TRUE(fs::exists(home_ + "/PCB/MAIN/GAMES/4DOSHELP.ZIP"));
  EXPECT_FALSE(fs::exists(home_ + "/PCB/MAIN/GENERAL/4DOSHELP.ZIP"));
  const std::string moved = ReadFile(dir2);
  EXPECT_NE(moved.find("ANSIDRAW.ZIP     1009  07-23-24"), std::string::npos) << moved;
  EXPECT_NE(moved.find("| Uploaded by: Jane Smith\r\n"), std::string::npos);

  const std::string users = ReadFile(home_ + "/PCB/USERS");
  ASSERT_EQ(users.size(), users_before_.size());
  const UserCounts before = UserOf(users_before_, "BOB JONES");
  const UserCounts after = UserOf(users, "BOB JONES");
  EXPECT_EQ(after.uploads, before.uploads - 1);
  EXPECT_DOUBLE_EQ(after.bytes, before.bytes - 2 * nuked_size_);

  const std::string record = ReadFile(home_ + "/ZAVOVUZI.LOG");
  EXPECT_NE(record.find("FINDDUPE.ZIP\r\n994 BYTES\r\n"), std::string::npos) << record;
  EXPECT_NE(record.find("CREDIT NUKED x 2\r\n"), std::string::npos) << record;
  const std::string box = ReadFile(home_ + "/PCB/MAILBOX");
  EXPECT_NE(box.find("To: \"BOB JONES\" <bob.jones@localhost>"), std::string::npos) << box;
  EXPECT_NE(box.find("Subject: CREDIT NUKED x 2: FINDDUPE.ZIP"), std::string::npos) << box;
}

}  // namespace

namespace {

// Expert move: X, then each tagged file gets its own target area through
// the "« EXPERT MOVE »" prompt; M moves every file to its own area.
TEST_F(FileCommandsTmux, ExpertMoveSendsEachFileToItsOwnArea) {
  tmux_.StartInHome(home_, Quote(bin_ + "/zolt") + "; echo EXIT=$?");
  ASSERT_TRUE(WaitFor("Harbor Light BBS")) << Pane();
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  tmux_.Keys("1");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();
  tmux_.Keys("x");
  ASSERT_TRUE(WaitFor("EXPERT MODE")) << Pane();
  // 4DOSHELP.ZIP to area 2 (Games), ANSIDRAW.ZIP to area 4.
  for (const char* area : {"2", "4"}) {
    tmux_.Keys("Space");
    ASSERT_TRUE(WaitFor("Move File to Conference # >")) << Pane();
    tmux_.Keys("Enter");
    tmux_.Type(area);
    tmux_.Keys("Enter");
    ASSERT_TRUE(WaitFor(std::string("MV:0,") + area)) << Pane();
  }
  tmux_.Keys("m");
  ASSERT_TRUE(WaitFor("MOVE File(s) - Are You Sure?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitForFile([&] {
    return ReadFile(home_ + "/PCB/MAIN/DIR4").find("ANSIDRAW.ZIP") != std::string::npos;
  })) << Pane();
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();
  tmux_.Keys("Escape");
  ASSERT_TRUE(WaitFor("EXIT AREA - Are You Sure?")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  tmux_.Keys("q");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
  EXPECT_NE(ReadFile(home_ + "/PCB/MAIN/DIR2").find("4DOSHELP.ZIP"), std::string::npos);
  EXPECT_EQ(ReadFile(home_ + "/PCB/MAIN/DIR2").find("ANSIDRAW.ZIP"), std::string::npos);
  const std::string dir1 = ReadFile(home_ + "/PCB/MAIN/DIR1");
  EXPECT_EQ(dir1.find("4DOSHELP.ZIP"), std::string::npos) << dir1;
  EXPECT_EQ(dir1.find("ANSIDRAW.ZIP"), std::string::npos) << dir1;
  EXPECT_TRUE(fs::exists(home_ + "/PCB/MAIN/GAMES/4DOSHELP.ZIP"));
}

}  // namespace
