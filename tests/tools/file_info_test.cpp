/*
 * Checks how a file's type is told from its first bytes and what ShowFileInfo makes of it. In
 * quiet mode the call returns just a picture tag and needs no key. Otherwise it draws a window,
 * waits for a key and puts the caller's screen back. The window is gone once the call returns, so
 * the tests look at it from function key traps that run while it waits.
 */
#include "tools/file_info.h"

#include <gtest/gtest.h>

#include "common/screen_rows.h"
#include "dos/cp437.h"
#include "outside/commands.h"
#include "tools/char_chart.h"
#include "tools_fixture.h"

namespace tools {
namespace {

using test_common::ExpectRow;

// Builds the start of a GIF file: the signature, then width and height with the low byte first,
// then the packed byte. 640 is 0x0280 and becomes 80 02. The low three bits n of the packed byte
// stand for 2^(n+1) colours, so 0xF7 gives 256 and 0xF3 gives 16.
std::string Gif(int width, int height, unsigned char packed) {
  std::string h = "GIF89a";
  h += static_cast<char>(width & 0xFF);
  h += static_cast<char>(width >> 8);
  h += static_cast<char>(height & 0xFF);
  h += static_cast<char>(height >> 8);
  h += static_cast<char>(packed);
  h += std::string(40, '\0');
  return h;
}

// The head is a std::string because it can contain zero bytes, at which a plain C string would
// end.
struct TypeCase {
  std::string head;
  const char* type;
};

class ToolsFileType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ToolsFileType, NamesTheFormatOfTheFirstBytes) {
  EXPECT_EQ(FileTypeText(GetParam().head), GetParam().type);
}

// The explicit lengths keep the zero bytes in the heads. The ZIP version byte is ten times the
// version: 0x14 is 20, shown as v2.0, and 0x0A is v1.0. The LHarc text must be looked for before
// the general MZ case, since both heads begin with MZ.
INSTANTIATE_TEST_SUITE_P(
    ToolsHeads, ToolsFileType,
    ::testing::Values(TypeCase{std::string("PK\x03\x04\x14\x00", 6), "PkWare's ZIP format v2.0"},
                      TypeCase{std::string("PK\x03\x04\x0A\x00", 6), "PkWare's ZIP format v1.0"},
                      TypeCase{std::string("\x1A\x08GAME.EXE", 10), "PkWare's ARC format"},
                      TypeCase{"!!-lh5-xxxx", "LHarc's LZH format -lh5"},
                      TypeCase{"MZ....LHarc's SFX 2.13S more", "LHarc's SFX 2.13S"},
                      TypeCase{std::string("MZ\x90\x00", 4), "Executable file"},
                      TypeCase{std::string("\x60\xEA\x1F\x00", 4), "ARJ archive format"},
                      TypeCase{"Rar!\x1A\x07", "RAR archive format"},
                      TypeCase{Gif(640, 480, 0xF7), "GIF v.89a - [640x480x256]"},
                      TypeCase{"plain text", "N/A"}, TypeCase{"", "N/A"}));

class ToolsFileInfo : public testing::ToolsTest {
 protected:
  void SetUp() override {
    outside::RegisterCommands(shell);
    fs.MkDir("C:\\FILES");
    WriteHostFile("FILES/PIC.GIF", Gif(320, 200, 0xF3));
    WriteHostFile("FILES/GAME.ZIP", std::string("PK\x03\x04\x14\x00", 6) + std::string(100, 'x'));
    // A fixed time, so that the CREATED row of the window can be compared literally.
    fs.SetFileTime("C:\\FILES\\GAME.ZIP", {1995, 3, 15, 14, 30, 0});
  }
};

TEST_F(ToolsFileInfo, QuietModeReturnsThePictureTagWithATone) {
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "PIC.GIF", "1234", 0, true), "[320x200x16]");
  EXPECT_EQ(console.Beeps().size(), 1u);
  // From here on no tone is expected: a ZIP, an off-line picture and a missing file all give an
  // empty tag in silence.
  console.ClearBeeps();
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 0, true), "");
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "PIC.GIF", "1234", 1, true), "");  // off line
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "GONE.GIF", "1", 0, true), "");
  EXPECT_TRUE(console.Beeps().empty());
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsFileInfo, WindowShowsTheFileAndRestoresTheScreen) {
  // The dots make any cell that is not put back stand out in the comparison at the end.
  Fill('.');
  auto before = console.video().PageCells(0);
  int shown = 0;
  // F2 looks at the screen while the window waits for its key.
  console.traps().Bind(2, [&] {
    ++shown;
    ExpectRow(console, 9,
              "..............╒══════════════════« FILE INFO »═════════════════╕................");
    ExpectRow(console, 10,
              "..............│    FILE: GAME.ZIP                              │................");
    ExpectRow(console, 11,
              "..............│    PATH: C:\\FILES\\                             │................");
    ExpectRow(console, 12,
              "..............│    SIZE: 106                                   │................");
    ExpectRow(console, 13,
              "..............│ CREATED: 03-15-95 φ 14:30                      │................");
    ExpectRow(console, 14,
              "..............│    TYPE: PkWare's ZIP format v2.0              │................");
    ExpectRow(console, 15,
              "..............│  STATUS: ONLINE                                │................");
    ExpectRow(console, 16,
              "..............│                                                │................");
    ExpectRow(console, 17,
              "..............╘═════════════════[ Press a key ]════════════════╛................");
  });
  console.traps().On(2);
  // F2 goes to the trap and does not close the window; the blank after it does.
  console.Type("{F2} ");
  ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 0, false);
  EXPECT_EQ(console.video().PageCells(0), before);
  // Without this check the test would pass even if the trap, and with it every row comparison,
  // never ran.
  EXPECT_EQ(shown, 1);
}

TEST_F(ToolsFileInfo, CharacterChartOverTheWindowKeepsBothScreens) {
  Fill('.');
  auto before = console.video().PageCells(0);
  console.traps().Bind(3, [&] { PickExtendedChar(ui); });
  console.traps().On(3);
  // The screens are nested: Esc closes the chart, which must bring the window back, and the blank
  // then closes the window, which must bring back the dots.
  console.Type("{F3}{Esc} ");
  ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 0, false);
  EXPECT_EQ(console.video().PageCells(0), before);
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsFileInfo, OffLineFileIsNotReadOrDated) {
  int shown = 0;
  console.traps().Bind(2, [&] {
    ++shown;
    ExpectRow(console, 13, "              │ CREATED: N/A                                   │");
    ExpectRow(console, 14, "              │    TYPE: N/A                                   │");
    ExpectRow(console, 15, "              │  STATUS: OFFLINE                               │");
  });
  console.traps().On(2);
  console.Type("{F2} ");
  // The file is there with a ZIP head and a date, so it is the off-line flag, the 1, that turns
  // the rows into N/A.
  ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 1, false);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(HostExists("DUVARIR.DAT"));
}

}  // namespace
}  // namespace tools
