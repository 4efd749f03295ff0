/*
 * Checks the text routines that strip, convert and decode inline colour codes, then the printer
 * that draws coded text on a headless console. The string tests run tables of input and expected
 * output through a copy, because the routines change their argument in place. The printing tests
 * share a fixture whose console is built on a virtual clock; each places the cursor, prints, and
 * reads characters and attributes back from the screen.
 */
#include "screen/colour_codes.h"

#include <gtest/gtest.h>

#include "dos/clock.h"
#include "video/headless.h"

namespace screen {
namespace {

// Two code forms go: "@X" with two hex digits, and digits between two at signs, so "a@12@b"
// becomes "ab". An incomplete code such as "Hi@X0" stays as text.
TEST(ScreenStripColourCodes, RemovesCodes) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"@X1FHello@X07 World", "Hello World"},
               {"Hi@X", "Hi@X"},
               {"Hi@X0", "Hi@X0"},
               {"Hi@X0F", "Hi"},
               {"a@12@b", "ab"},
               {"user@host.com", "user@host.com"},
               {"@X1F@X2E", ""},
               {"@", "@"},
               {"", ""}};
  for (const auto& c : cases) {
    std::string t = c.in;
    StripColourCodes(t);
    EXPECT_EQ(t, c.out) << c.in;
  }
}

// The number after the bar is decimal and comes out as a hex digit: "|10" gives "@X0A". 00 and 16
// are outside the converted range and stay as text, even where mode "C" is not set.
TEST(ScreenConvertPipeCodes, ToColourCodesOrRemoved) {
  struct {
    const char* in;
    const char* mode;
    const char* out;
  } cases[] = {{"|07Hello", "", "@X07Hello"}, {"|16Hi", "", "|16Hi"},   {"|07Hello", "C", "Hello"},
               {"|15|01x", "", "@X0F@X01x"},  {"|10", "", "@X0A"},      {"ab|1", "", "ab|1"},
               {"|00x", "", "|00x"},          {"a|b|09c", "C", "a|bc"}, {"||05", "", "|@X05"}};
  for (const auto& c : cases) {
    std::string t = c.in;
    ConvertPipeCodes(t, c.mode);
    EXPECT_EQ(t, c.out) << c.in << " mode " << c.mode;
  }
}

TEST(ScreenColourCodeColours, BackgroundDigitForegroundTable) {
  int bg = -1, fg = -1;
  ColourCodeColours("@X1F", bg, fg);
  EXPECT_EQ(bg, 1);
  EXPECT_EQ(fg, 15);
  ColourCodeColours("@XF1", bg, fg);
  EXPECT_EQ(bg, 0);
  EXPECT_EQ(fg, 1);
  ColourCodeColours("@X0E", bg, fg);
  EXPECT_EQ(bg, 0);
  EXPECT_EQ(fg, 14);
  ColourCodeColours("@X70", bg, fg);
  EXPECT_EQ(bg, 7);
  EXPECT_EQ(fg, 0);
  // The digit table holds capitals, so "f" gives foreground 0 and not 15.
  ColourCodeColours("@X0f", bg, fg);  // lower case is no digit
  EXPECT_EQ(fg, 0);
}

class ScreenPrintColourCoded : public ::testing::Test {
 protected:
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  video::Video& v = console.video();
};

TEST_F(ScreenPrintColourCoded, CodeColoursTheRestUpToTheLimit) {
  v.Locate(3, 1);
  std::string t = "@X1FHello";
  int p = 1;
  PrintColourCoded(v, p, t, 79);
  EXPECT_EQ(t, "Hello");
  EXPECT_EQ(p, 5);
  EXPECT_EQ(console.TextAt(3, 1, 6), "Hello ");
  // The colour runs on past the five letters: limit 79 fills the field through column 80.
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(console.AttrAt(3, c), 0x1F) << c;
}

TEST_F(ScreenPrintColourCoded, BackgroundNotADigitIsBlack) {
  v.Locate(1, 1);
  std::string t = "@XF1Hi";
  int p = 1;
  PrintColourCoded(v, p, t, 10);
  EXPECT_EQ(console.TextAt(1, 1, 2), "Hi");
  EXPECT_EQ(console.AttrAt(1, 1), 0x01);
  EXPECT_EQ(console.AttrAt(1, 11), 0x01);  // the field ends at column limit + 1
  EXPECT_EQ(console.AttrAt(1, 12), 0x07);
}

TEST_F(ScreenPrintColourCoded, PlainTextPrintsNothing) {
  v.Locate(1, 1);
  std::string t = "plain text";
  int p = 1;
  PrintColourCoded(v, p, t, 79);
  EXPECT_EQ(console.TextAt(1, 1, 10), std::string(10, ' '));
  EXPECT_EQ(t, "plain text");
}

// Seven cells are free from column 5 through 11, so H to L are not drawn, yet the stripped string
// still holds them.
TEST_F(ScreenPrintColourCoded, SegmentsTakeTheirOwnColoursAndTheRestIsCut) {
  v.Colour(7, 0);
  v.Locate(2, 5);
  std::string t = "A@X1FB@X0ECDEFGHIJKL";
  int p = 1;
  PrintColourCoded(v, p, t, 10);
  EXPECT_EQ(t, "ABCDEFGHIJKL");
  EXPECT_EQ(console.TextAt(2, 5, 7), "ABCDEFG");
  EXPECT_EQ(console.TextAt(2, 12, 1), " ");  // cut after column 11
  EXPECT_EQ(console.AttrAt(2, 5), 0x07);
  EXPECT_EQ(console.AttrAt(2, 6), 0x1F);
  EXPECT_EQ(console.AttrAt(2, 7), 0x0E);
  EXPECT_EQ(console.AttrAt(2, 11), 0x0E);
  EXPECT_EQ(console.AttrAt(2, 12), 0x07);
}

TEST_F(ScreenPrintColourCoded, FieldPastTheLimitPrintsNoRest) {
  v.Locate(1, 60);
  std::string t = "@X0EABC";
  int p = 1;
  PrintColourCoded(v, p, t, 40);  // the limit lies left of the cursor
  EXPECT_EQ(console.TextAt(1, 60, 3), "   ");
  EXPECT_EQ(t, "ABC");
}

}  // namespace
}  // namespace screen
