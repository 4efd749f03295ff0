/*
 * Checks how drive space is read, measured and drawn. ReadDriveSpaceFile takes DFREE.TXT into an
 * array of free bytes and a table of totals and labels, where index 0 is A: and 2 is C:, and
 * deletes the file. ShowDriveSpace draws eleven drives at a time from these and scrolls until some
 * other key closes it. DriveOverview measures first, but only while the Measured flag of its
 * ToolsState is off.
 */
#include "tools/drive_space.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "tools/tools_state.h"
#include "tools_fixture.h"
#include "video/keys.h"

namespace tools {
namespace {

using testing::CrLf;

constexpr double kMb = 1048576;

// Builds a line with fixed columns: the letter in 1, free bytes right-aligned in 4 to 15, the
// total in 17 to 28 and the label from 30 on.
std::string DfreeLine(char d, double free, double total, const std::string& label) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%c: %12.0f %12.0f %s", d, free, total, label.c_str());
  return buf;
}

// Constant figures keep the memory text the same on every machine. The first is in bytes and is
// shown divided by 1024, the second is shown as it stands.
MemoryFigures FixedMemory() {
  return {512.0 * 1024, 2048};
}

class ToolsDriveSpace : public testing::ToolsTest {
 protected:
  // -1 marks a drive without figures, drawn as N/A. It has to differ from 0, which is a real
  // value: a drive with nothing free.
  ToolsDriveSpace() { free.fill(-1); }
  void Show(const char* keys) {
    // The keys must be typed before the call, which returns only when one of them closes the
    // window.
    console.Type(keys);
    ShowDriveSpace(ui, free, table, 11, FixedMemory);
    EXPECT_EQ(console.PendingKeys(), 0u) << keys;
  }
  // Here i is the row in the window, not the drive's index: row 0 is C: until the table is
  // scrolled.
  std::string DriveAt(int i) { return TextAt(state.PromptRowOffset + 8 + i, 13, 4); }
  std::array<double, 26> free;
  DriveTable table;
};

TEST_F(ToolsDriveSpace, ReadsDfreeTxtColumnsAndDeletesIt) {
  // The second line has a small d on purpose: it must still fill index 3.
  WriteHostFile("DFREE.TXT", CrLf({DfreeLine('C', 52428800, 104857600, "BBS"),
                                   DfreeLine('d', 0, 681574400, "CDROM1")}));
  ReadDriveSpaceFile(ui, free, table);
  EXPECT_EQ(free[2], 52428800);
  EXPECT_EQ(table.DriveTotal[2], 104857600);
  EXPECT_EQ(table.DriveLabel[2], "BBS");
  EXPECT_EQ(free[3], 0);
  EXPECT_EQ(table.DriveLabel[3], "CDROM1");
  EXPECT_EQ(free[4], -1);  // E: had no line
  EXPECT_FALSE(HostExists("DFREE.TXT"));
}

TEST_F(ToolsDriveSpace, MeasuresThroughTheShellsDfreeOnce) {
  ToolsState tools;
  console.Type("{Esc}");
  DriveOverview(ui, free, tools, 11);
  EXPECT_TRUE(tools.Drives.Measured);
  EXPECT_GT(free[2], 0);  // C: is the test's directory
  EXPECT_GT(tools.Drives.DriveTotal[2], free[2] - 1);
  EXPECT_FALSE(HostExists("DFREE.TXT"));
  // The second time the table is shown as it is: nothing is measured.
  free[2] = 5 * kMb;
  console.Type("{Esc}");
  DriveOverview(ui, free, tools, 11);
  // The changed figure is still there; a second measurement would have replaced it.
  EXPECT_EQ(free[2], 5 * kMb);
}

TEST_F(ToolsDriveSpace, DrawsBarsFiguresAndTheSpecialDrives) {
  free[2] = 25 * kMb;
  table.DriveTotal[2] = 100 * kMb;
  table.DriveLabel[2] = "BBS";
  // Nothing free on a drive with a total is drawn as a CD-ROM: 11 + 8 + 11 cells fill the bar of
  // 30.
  free[3] = 0;
  table.DriveTotal[3] = 650 * kMb;
  table.DriveLabel[3] = "CDROM";
  Show("{Esc}");
  const int p = state.PromptRowOffset;
  EXPECT_EQ(TextAt(p + 6, 30, 20), "« Free Drive Space »");
  EXPECT_EQ(DriveAt(0), "▐C:▌");
  // 25 % of 30 cells, rounded: 8 blocks, then the shade.
  EXPECT_EQ(TextAt(p + 8, 17, 30),
            dos::Cp437ToUtf8(std::string(8, '\xDB') + std::string(22, '\xB0')));
  EXPECT_EQ(TextAt(p + 8, 47, 20), "   25.0   100.0  25%");
  EXPECT_EQ(TextAt(p + 9, 17, 30),
            dos::Cp437ToUtf8(std::string(11, '\xDB') + " CD-ROM " + std::string(11, '\xDB')));
  // The low four bits of an attribute are the foreground colour.
  EXPECT_EQ(AttrAt(p + 9, 17) & 0x0F, 14);
  EXPECT_EQ(TextAt(p + 10, 13, 7), "▐E:▌N/A");
  EXPECT_EQ(DriveAt(10), "▐M:▌");
  EXPECT_EQ(TextAt(p + 19, 49, 18), "[MEM: 512k/ 2048k]");  // ends at column 66
  EXPECT_EQ(TextAt(p + 20, 33, 14), "╡↓↑ to Scroll╞");
  EXPECT_EQ(AttrAt(p + 20, 33) & 0x0F, 11);  // the frame colour
}

// 100000 MB and more overflow the "#####.# " field: the figure is shown in
// the overflow form, with a "%" in front, and the frame stays whole.
TEST_F(ToolsDriveSpace, BigDisksShowTheOverflowForm) {
  free[2] = 50 * kMb;
  // The .25 is exact in binary and is expected as .3, so a half is rounded up; printf would round
  // it to the even .2.
  table.DriveTotal[2] = 258020.25 * kMb;
  free[3] = 99999.9 * kMb;
  table.DriveTotal[3] = 99999.9 * kMb;
  // 1.5e12 bytes are 1430511.47 MB, shown as %1430511.5. The two long figures fill the row, so the
  // total loses its decimal and the percentage has no room.
  free[4] = 1.5e12;
  table.DriveTotal[4] = 2e12;
  Show("{Esc}");
  const int p = state.PromptRowOffset;
  EXPECT_EQ(TextAt(p + 8, 47, 20), "   50.0 %258020.3   ");
  EXPECT_EQ(TextAt(p + 9, 47, 20), "99999.9 99999.9 100%");
  EXPECT_EQ(TextAt(p + 10, 47, 20), "%1430511.5 %1907348.");
  for (int r = 8; r <= 10; ++r) EXPECT_EQ(TextAt(p + r, 69, 1), "│");  // the frame is untouched
}

struct ScrollCase {
  const char* keys;
  char first;  // drive shown first afterwards
  std::size_t beeps;
};

class ToolsDriveScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ToolsDriveScroll, MovesTheFirstDriveBetweenCAndP) {
  testing::ScreenRig f;
  std::array<double, 26> free;
  free.fill(-1);
  DriveTable table;
  f.console.Type(std::string(GetParam().keys) + "{Esc}");
  ShowDriveSpace(f.ui, free, table, 11, FixedMemory);
  EXPECT_EQ(f.TextAt(f.state.PromptRowOffset + 8, 14, 1), std::string(1, GetParam().first));
  EXPECT_EQ(f.console.Beeps().size(), GetParam().beeps);
  EXPECT_EQ(f.console.PendingKeys(), 0u);
}

// A page moves by 6 drives: C, I, O, then P, where the last of eleven rows is Z. Only Up and Down
// beep at an end; a page that is cut short stays silent.
INSTANTIATE_TEST_SUITE_P(ToolsKeys, ToolsDriveScroll,
                         ::testing::Values(ScrollCase{"", 'C', 0}, ScrollCase{"{Down}", 'D', 0},
                                           ScrollCase{"{Up}", 'C', 1}, ScrollCase{"{End}", 'P', 0},
                                           ScrollCase{"{End}{Down}{Down}", 'P', 2},  // never past P
                                           ScrollCase{"{PgDn}", 'I', 0},
                                           ScrollCase{"{PgDn}{PgDn}{PgDn}", 'P', 0},
                                           ScrollCase{"{End}{PgUp}", 'J', 0},
                                           ScrollCase{"{Down}{PgUp}", 'C', 0},
                                           ScrollCase{"{End}{Home}", 'C', 0}));

TEST_F(ToolsDriveSpace, AnyOtherKeyCloses) {
  Show("x");
  Show("{Enter}");
  Show("{Left}");
}

TEST_F(ToolsDriveSpace, TallScreenKeepsTheWindowCentred) {
  // (43 - 25) / 2 = 9 rows are added above, hence the 9 in the rows below.
  testing::ScreenRig f(43);
  std::array<double, 26> none;
  none.fill(-1);
  f.console.Type("{Esc}");
  ShowDriveSpace(f.ui, none, table, 11, FixedMemory);
  EXPECT_EQ(f.TextAt(9 + 6, 30, 20), "« Free Drive Space »");
  EXPECT_EQ(f.TextAt(9 + 8, 13, 7), "▐C:▌N/A");
}

}  // namespace
}  // namespace tools
