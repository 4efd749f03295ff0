/*
 * Checks the fatal error screen by drawing it into an in-memory 25-row video page and comparing
 * its rows as text. The fixture supplies fixed memory figures, a directory and a counting beep, so
 * the output can be predicted to the character. A parameterised suite runs a table of codes
 * against their messages, and single tests cover colours, the detail line and the memory and disk
 * report. Two tests without a screen cover the measured memory and the number format.
 */
#include "startup/fatal_error.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dos/cp437.h"

namespace startup {
namespace {

// Row text of the visual page as UTF-8, trailing blanks removed.
std::string Row(const video::Video& v, int row) {
  std::string bytes;
  for (int c = 1; c <= 80; ++c) bytes += static_cast<char>(v.At(v.VisualPage(), row, c).ch);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return dos::Cp437ToUtf8(bytes);
}

class StartupFatalScreenTest : public ::testing::Test {
 protected:
  // The context is refilled on each call, so a test may call this repeatedly, but the video page
  // and the beep count carry over between calls.
  void Show(double code, const std::string& detail = "", double records = 0,
            double free_space = 0) {
    ctx.current_dir = "C:\\ZOLT";
    // The extra 512 bytes make 640.5k, which the report has to show as 640k.
    ctx.memory.largest_free = 640 * 1024 + 512;
    ctx.memory.free_stack = 12345;
    ctx.beep = [this] { ++beeps; };
    ShowFatalError(video, code, detail, records, free_space, ctx);
  }
  video::Video video{25};
  FatalScreenContext ctx;
  int beeps = 0;
};

struct CodeCase {
  double code;
  const char* message;
};
inline void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << c.code;
}

class StartupFatalMessageTest : public StartupFatalScreenTest,
                                public ::testing::WithParamInterface<CodeCase> {};

TEST_P(StartupFatalMessageTest, ShowsTheMessageOfItsCode) {
  const CodeCase& c = GetParam();
  Show(c.code);
  // Row() drops trailing blanks, so the expected text must do the same. With the empty message of
  // codes 0 and -3 it ends in the mark and one blank; the loop removes that blank and stops at the
  // mark.
  std::string expected = std::string("│  ▀▄▄▀▀▄▄▀   ■ ") + c.message;
  while (expected.back() == ' ') expected.pop_back();
  EXPECT_EQ(Row(video, 4), expected);
}

// GoogleTest allows only letters, digits and underscores here, so the sign becomes a word: -2
// gives Minus2 and 5 gives Code5.
std::string CodeName(const ::testing::TestParamInfo<CodeCase>& info) {
  double c = info.param.code;
  return (c < 0 ? "Minus" : "Code") + std::to_string(static_cast<int>(c < 0 ? -c : c));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, StartupFatalMessageTest,
    ::testing::Values(CodeCase{-1, "ZOLT UPDATED!...LOADING SETUP"},
                      CodeCase{-2, "CONFIG FILE ERROR...LOADING ZSETUP"},
                      CodeCase{5, "ILLEGAL FUNCTION CALL!!!"}, CodeCase{7, "OUT OF MEMORY!!!"},
                      CodeCase{9, "SUBSCRIPT OUT OF RANGE - NOTIFY THE ZOLT MAINTAINERS"},
                      CodeCase{11, "DIVISION BY ZERO"},
                      CodeCase{15, "CAN'T FIND CONFIG FILE (ZOLT.CFG)"},
                      CodeCase{24, "DEVICE TIMEOUT"}, CodeCase{25, "DEVICE FAULT"},
                      CodeCase{51, "INTERNAL ERROR!!!"}, CodeCase{52, "BAD FILE # OR NAME!"},
                      CodeCase{53, "FILE NOT FOUND!"}, CodeCase{54, "BAD FILE MODE!"},
                      CodeCase{55, "FILE ALREADY OPEN!"}, CodeCase{57, "DEVICE I/O ERROR!"},
                      CodeCase{58, "FILE ALREADY EXISTS!"}, CodeCase{61, "DISK FULL!!!"},
                      CodeCase{62, "INPUT PAST END OF FILE!"},
                      CodeCase{63, "BAD RECORD # - NOTIFY THE ZOLT MAINTAINERS"},
                      CodeCase{64, "BAD FILE NAME!"}, CodeCase{68, "DEVICE/DRIVE NOT AVAILABLE!!!"},
                      CodeCase{70, "PERMISSION DENIED!"}, CodeCase{71, "DISK NOT READY!!!"},
                      CodeCase{72, "DISK-MEDIA ERROR!!!"}, CodeCase{73, "FEATURE UNAVAILABLE!!!"},
                      CodeCase{75, "PATH/FILE ACCESS ERROR!"}, CodeCase{76, "PATH NOT FOUND!"},
                      CodeCase{99, "ERROR: # 99"}, CodeCase{6, "ERROR: # 6"}, CodeCase{-3, ""},
                      CodeCase{0, ""}),
    CodeName);

// Without a code there is no message and no report, yet the beep still sounds once.
TEST_F(StartupFatalScreenTest, CodeZeroDrawsOnlyTheFrame) {
  Show(0);
  const char* expected[] = {
      "",          "┌───▄▒▓██▄───────── ─·· ·", "│  ░▀████▀█   FATAL ERROR!", "│  ▀▄▄▀▀▄▄▀   ■",
      "│    ▀▀▀▀", "└──── ▀▀ ──── ─·· · ·",
  };
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(Row(video, r), expected[r - 1]) << "row " << r;
  for (int r = 7; r <= 25; ++r) EXPECT_EQ(Row(video, r), "") << "row " << r;
  EXPECT_EQ(beeps, 1);
}

TEST_F(StartupFatalScreenTest, ColoursOfTheFrameAndTheMessage) {
  Show(53, "x");
  EXPECT_EQ(video.At(0, 2, 1).attr, video::MakeAttr(4, 0));    // frame
  EXPECT_EQ(video.At(0, 2, 5).attr, video::MakeAttr(12, 0));   // the drawing
  EXPECT_EQ(video.At(0, 4, 17).attr, video::MakeAttr(31, 0));  // blinking bright white
  EXPECT_EQ(video.At(0, 5, 17).attr, video::MakeAttr(15, 0));  // the detail
}

TEST_F(StartupFatalScreenTest, TooManyRecordsShowsTheCount) {
  Show(14, "", 1200);
  EXPECT_EQ(Row(video, 4), "│  ▀▄▄▀▀▄▄▀   ■ TOO MANY RECORDS: 1200 - OUT OF STRING MEMORY");
}

TEST_F(StartupFatalScreenTest, DetailIsUpperCasedOnTheNextLine) {
  Show(53, "VIVOZIDO.EXE not found");
  EXPECT_EQ(Row(video, 4), "│  ▀▄▄▀▀▄▄▀   ■ FILE NOT FOUND!");
  EXPECT_EQ(Row(video, 5), "│    ▀▀▀▀     ■ VIVOZIDO.EXE NOT FOUND");
}

// The free space is 3670116 bytes, about 3584.1k, and the fraction is dropped to give 3584k.
TEST_F(StartupFatalScreenTest, PositiveCodesAddTheMemoryAndDiskReport) {
  Show(61, "", 0, 3.5 * 1024 * 1024 + 100);
  EXPECT_EQ(Row(video, 7), "");
  EXPECT_EQ(Row(video, 8), "  MEMORY INFO:  Conventional: 640k  Stack: 12345");
  EXPECT_EQ(Row(video, 9), "    DISK INFO:  Dir: C:\\ZOLT  Free Space: 3584k");
  EXPECT_EQ(Row(video, 10), "");
  EXPECT_EQ(beeps, 1);
}

// The three codes are drawn onto the same page in turn. -7 has no entry in the message table above
// and must still leave the report rows blank.
TEST_F(StartupFatalScreenTest, NegativeCodesHaveNoReport) {
  for (double code : {-1.0, -2.0, -7.0}) {
    Show(code, "detail");
    EXPECT_EQ(Row(video, 8), "") << code;
    EXPECT_EQ(Row(video, 9), "") << code;
  }
}

// The real figures differ from machine to machine, so only their sign can be checked.
TEST(StartupFatalErrorTest, MemoryFiguresComeFromTheHost) {
  MemoryFigures m = MeasureMemory();
  EXPECT_GT(m.largest_free, 0);
  EXPECT_GT(m.free_stack, 0);
}

// A number that is not negative gets a blank where the minus sign would stand, as with STR$ in
// BASIC.
TEST(StartupFatalErrorTest, NumberText) {
  EXPECT_EQ(NumberText(1200), " 1200");
  EXPECT_EQ(NumberText(-2), "-2");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(1.5), " 1.5");
}

}  // namespace
}  // namespace startup
