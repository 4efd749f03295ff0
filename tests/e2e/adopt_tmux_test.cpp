// The description transforms and the adopt command with the real zolt in a
// tmux pane on `zsetup demo`'s BBS: Alt+S and Alt+C on tagged entries of
// the Games area, then W on the General area holding two files its listing
// lacks. Afterwards the listings, the transfer log and the user file are
// read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/binary.h"
#include "tmux_harness.h"

namespace {

namespace fs = std::filesystem;
using zolt_e2e::HaveTool;
using zolt_e2e::PollUntil;
using zolt_e2e::Quote;
using zolt_e2e::ReadFile;

// Binary mode keeps CR LF as two bytes, so the 21 characters and line end of NEWNOTES.TXT make the
// 23 its listing line is checked for.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A user's uploads in the demo's user file (its layout, 1-based).
int UploadsOf(const std::string& users, const std::string& name) {
  // kUploads counts from 1, so the two-byte count sits at offset 60 of each 128-byte record.
  constexpr std::size_t kLen = 128, kUploads = 61;
  // A trailing piece shorter than a record is not read.
  for (std::size_t at = 0; at + kLen <= users.size(); at += kLen) {
    // The name field is 25 bytes padded with spaces; they are trimmed so that the exact,
    // case-sensitive compare works.
    std::string n = users.substr(at, 25);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    if (n == name) return dos::GetI16(users, at + kUploads - 1);
  }
  // No such user; -1 keeps this apart from a count of 0.
  return -1;
}

class AdoptTmux : public ::testing::Test {
 public:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test body from running, but TearDown still
    // runs.
    if (!HaveTool("tmux")) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(board_.Write(bin_)) << board_.Log();
  }
  void TearDown() override { tmux_.KillServer(); }
  std::string Pane() { return tmux_.Capture(); }
  bool WaitFor(const std::string& text) { return tmux_.WaitFor(text, 15000, 40); }
  void StartZolt() {
    // The shell prints zolt's exit status once it ends, which is what LeaveAndQuit waits for.
    tmux_.StartInHome(home_, Quote(bin_ + "/zolt") + "; echo EXIT=$?");
    ASSERT_TRUE(WaitFor("Harbor Light BBS")) << Pane();
    tmux_.Keys("Enter");
    ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
  }
  // Call this from inside a file area. Waiting for EXIT=0 proves that zolt has ended with status 0
  // before the tests read its files back.
  void LeaveAndQuit() {
    tmux_.Keys("Escape");
    ASSERT_TRUE(WaitFor("EXIT AREA - Are You Sure?")) << Pane();
    tmux_.Keys("y");
    ASSERT_TRUE(WaitFor("FILE DIRECTORIES")) << Pane();
    tmux_.Keys("q");
    ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
  }

  // Must stay above home_, which is initialised from board_ in declaration order.
  zolt_e2e::DemoBoard board_{"zolt-adopt"};
  zolt_e2e::Tmux tmux_{"adopt"};
  const std::string bin_ = zolt_e2e::BinDir();
  const std::string home_ = board_.home();
};

TEST_F(AdoptTmux, ShrinkAndCaseOnTaggedGames) {
  StartZolt();
  tmux_.Keys("2");
  ASSERT_TRUE(WaitFor("CHESS30.ZIP")) << Pane();
  // GAME11 and GAME12 tagged: each is followed by its newer version.
  tmux_.Keys("Down Space Space");
  tmux_.Keys("M-s");
  ASSERT_TRUE(WaitFor("SHRINK Desc's")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();
  // CHESS30 and MAZEWAR in lower case.
  tmux_.Keys("Home Space");
  // MAZEWAR is reached by counting back from the end of the list, so entries added behind it in
  // the demo area would move this tag to another file.
  tmux_.Keys("End Up Up Space");
  tmux_.Keys("M-c");
  ASSERT_TRUE(WaitFor("Adjust CASE")) << Pane();
  tmux_.Keys("y");
  ASSERT_TRUE(WaitFor("Convert to: (1-3) >")) << Pane();
  tmux_.Type("2");
  tmux_.Keys("Enter");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();
  LeaveAndQuit();

  const std::string games = ReadFile(home_ + "/PCB/MAIN/DIR2");
  // One unbroken match up to GAME13 shows that both tagged entries are down to a single line.
  // Their capitals also show that the case change did not reach them.
  EXPECT_NE(
      games.find("GAME11.ZIP        999  11-16-25  Galaxy Trader v1.1 - space trading game\r\n"
                 "GAME12.ZIP        989  06-04-26  Galaxy Trader v1.2 - space trading game\r\n"
                 "GAME13.ZIP"),
      std::string::npos)
      << games;
  // GAME11 and GAME12 have no further lines by now, so this one belongs to another entry and shows
  // that the shrink left it alone.
  EXPECT_NE(games.find("| Needs EGA, AdLib or SB optional\r\n"), std::string::npos) << games;
  // The colour codes stay colour codes.
  EXPECT_NE(games.find("CHESS30.ZIP       968  01-20-25  @X0Fchess v3.0@X07 - play the computer\r\n"
                       "                               | ten levels, opening book\r\n"),
            std::string::npos)
      << games;
  EXPECT_NE(games.find("MAZEWAR.ZIP       926  01-05-26  maze war - two players by modem\r\n"),
            std::string::npos)
      << games;
}

TEST_F(AdoptTmux, WAdoptsTheTwoUnlistedFiles) {
  const std::string general = home_ + "/PCB/MAIN/GENERAL/";
  ASSERT_TRUE(fs::exists(general + "EXTRA.ZIP"));
  const auto extra_size = fs::file_size(general + "EXTRA.ZIP");
  WriteFile(general + "NEWNOTES.TXT", "Notes of a new upload\r\n");
  const std::string log_before = ReadFile(home_ + "/PCB/DOWNLOAD.TXT");
  const int uploads_before = UploadsOf(ReadFile(home_ + "/PCB/USERS"), "JANE SMITH");
  // Stops on the -1 of a missing user, which would make the final "+ 2" check meaningless.
  ASSERT_GE(uploads_before, 0);
  StartZolt();
  tmux_.Keys("1");
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();
  tmux_.Keys("w");
  ASSERT_TRUE(WaitFor("ADOPT files not listed: (y/N/a) >")) << Pane();
  // One answer covers both files; no second ADOPT prompt is expected.
  tmux_.Keys("a");
  ASSERT_TRUE(WaitFor("Test ALL files: (Y/n/p/g) >")) << Pane();
  tmux_.Keys("n");
  ASSERT_TRUE(WaitFor("Date to use for Upload Date:")) << Pane();
  tmux_.Keys("c");
  ASSERT_TRUE(WaitFor("Sent By")) << Pane();
  EXPECT_NE(Pane().find("Scanning: EXTRA.ZIP"), std::string::npos) << Pane();
  // Typed in lower case on purpose: the listing is expected to show Jane Smith, the log and the
  // user file JANE SMITH.
  tmux_.Type("jane smith");
  tmux_.Keys("Enter");
  const std::string listing = home_ + "/PCB/MAIN/DIR1";
  ASSERT_TRUE(PollUntil([&] { return ReadFile(listing).find("NEWNOTES.TXT") != std::string::npos; },
                        15000, 40))
      << Pane();
  ASSERT_TRUE(WaitFor("F1=Help")) << Pane();
  LeaveAndQuit();

  const std::string l = ReadFile(listing);
  std::string size = std::to_string(extra_size);
  // The name fills 12 columns and the size is right-aligned in the next 9: a size of 994 gets six
  // spaces in front. This holds for sizes of up to nine digits.
  const auto extra = l.find("EXTRA.ZIP   " + std::string(9 - size.size(), ' ') + size + "  ");
  const auto notes = l.find("NEWNOTES.TXT       23  ");
  // Both must be found before the order is compared, since npos is larger than any offset and
  // would pass as "after".
  ASSERT_NE(extra, std::string::npos) << l;
  ASSERT_NE(notes, std::string::npos) << l;
  EXPECT_GT(extra, l.find("ZIPCODE.ZIP"));  // after the entries that were there
  EXPECT_LT(extra, notes);                  // in name order
  EXPECT_NE(l.find("| Uploaded by: Jane Smith", extra), std::string::npos) << l;
  EXPECT_NE(l.find("| Uploaded by: Jane Smith", notes), std::string::npos) << l;
  const std::string log = ReadFile(home_ + "/PCB/DOWNLOAD.TXT");
  // The old log must be an unchanged prefix. ASSERT also guards the next line, where substr throws
  // if the log has become shorter.
  ASSERT_EQ(log.substr(0, log_before.size()), log_before);
  const std::string added = log.substr(log_before.size());
  EXPECT_NE(added.find("(U),JANE SMITH,"), std::string::npos) << added;
  EXPECT_NE(added.find(",NEWNOTES.TXT,-,0,LOCAL\r\n"), std::string::npos) << added;
  EXPECT_NE(added.find(",EXTRA.ZIP,-,0,LOCAL\r\n"), std::string::npos) << added;
  // One upload is credited for each adopted file.
  EXPECT_EQ(UploadsOf(ReadFile(home_ + "/PCB/USERS"), "JANE SMITH"), uploads_before + 2);
}

}  // namespace
