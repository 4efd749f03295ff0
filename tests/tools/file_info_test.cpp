#include "tools/file_info.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "outside/commands.h"
#include "tools/char_chart.h"
#include "tools_fixture.h"

namespace tools {
namespace {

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

struct TypeCase {
  std::string head;
  const char* type;
};

class ToolsFileType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ToolsFileType, NamesTheFormatOfTheFirstBytes) {
  EXPECT_EQ(FileTypeText(GetParam().head), GetParam().type);
}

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
    fs.SetFileTime("C:\\FILES\\GAME.ZIP", {1995, 3, 15, 14, 30, 0});
  }
};

TEST_F(ToolsFileInfo, QuietModeReturnsThePictureTagWithATone) {
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "PIC.GIF", "1234", 0, true), "[320x200x16]");
  EXPECT_EQ(console.Beeps().size(), 1u);
  console.ClearBeeps();
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 0, true), "");
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "PIC.GIF", "1234", 1, true), "");  // off line
  EXPECT_EQ(ShowFileInfo(ui, "C:\\FILES\\", "GONE.GIF", "1", 0, true), "");
  EXPECT_TRUE(console.Beeps().empty());
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsFileInfo, WindowShowsTheFileAndRestoresTheScreen) {
  Fill('.');
  auto before = console.video().PageCells(0);
  std::vector<std::string> rows;
  console.traps().Bind(2, [&] { rows = console.TextRows(); });
  console.traps().On(2);
  console.Type("{F2} ");
  ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 0, false);
  EXPECT_EQ(console.video().PageCells(0), before);
  ASSERT_EQ(rows.size(), 25u);
  auto row = [&](int r) { return rows[static_cast<std::size_t>(r - 1)]; };
  EXPECT_NE(row(9).find("« FILE INFO »"), std::string::npos);
  EXPECT_NE(row(10).find("   FILE: GAME.ZIP"), std::string::npos);
  EXPECT_NE(row(11).find("   PATH: C:\\FILES\\"), std::string::npos);
  EXPECT_NE(row(12).find("   SIZE: 106"), std::string::npos);
  EXPECT_NE(row(13).find("CREATED: 03-15-95 φ 14:30"), std::string::npos) << row(13);
  EXPECT_NE(row(14).find("   TYPE: PkWare's ZIP format v2.0"), std::string::npos);
  EXPECT_NE(row(15).find(" STATUS: ONLINE"), std::string::npos);
  EXPECT_NE(row(17).find("[ Press a key ]"), std::string::npos);
}

TEST_F(ToolsFileInfo, CharacterChartOverTheWindowKeepsBothScreens) {
  Fill('.');
  auto before = console.video().PageCells(0);
  console.traps().Bind(3, [&] { PickExtendedChar(ui); });
  console.traps().On(3);
  console.Type("{F3}{Esc} ");
  ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 0, false);
  EXPECT_EQ(console.video().PageCells(0), before);
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsFileInfo, OffLineFileIsNotReadOrDated) {
  std::vector<std::string> rows;
  console.traps().Bind(2, [&] { rows = console.TextRows(); });
  console.traps().On(2);
  console.Type("{F2} ");
  ShowFileInfo(ui, "C:\\FILES\\", "GAME.ZIP", "106", 1, false);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[12].find("CREATED: N/A"), std::string::npos);
  EXPECT_NE(rows[13].find("   TYPE: N/A"), std::string::npos);
  EXPECT_NE(rows[14].find(" STATUS: OFFLINE"), std::string::npos);
  EXPECT_FALSE(HostExists("DUVARIR.DAT"));
}

}  // namespace
}  // namespace tools
