/*
 * Compares the bytes sent to a terminal with exact escape sequences. A Renderer remembers what it
 * last wrote, so the change tests take one frame as a baseline, alter the Video, and look at the
 * second frame, which holds just the differences. Sgr, SizeNotice and ScreenReprint are called
 * directly and need no such baseline. Exact comparisons of frames pass both sides through Visible
 * to keep failures readable.
 */
#include "video/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "video/charset.h"

namespace video {
namespace {

// Writes ESC as \e and other bytes outside printable ASCII as \xNN, so "\x1b[3;5H\xcd" reads
// \e[3;5H\xcd. A backslash in the input is not escaped, so the result serves for comparing and not
// for turning back into bytes.
std::string Visible(const std::string& s) {
  std::string r;
  for (unsigned char c : s) {
    if (c == 0x1b) {
      r += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      r += buf;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

// The options are filled by position: charset, flavour, then two flags, of which the "mono" row
// sets the first and the "local ice" row the second. The name also becomes part of the test's
// name.
struct FrameCase {
  const char* name;
  RenderOptions options;
  std::string expected;
};

class VideoRendererChange : public ::testing::TestWithParam<FrameCase> {};

// After a first full frame, two adjacent cells of one colour and one blinking
// cell elsewhere change: only those are written, with one cursor move per
// run and one SGR per colour.
TEST_P(VideoRendererChange, WritesOnlyChangedCells) {
  const FrameCase& c = GetParam();
  Video v;
  Renderer r(c.options);
  // The first frame draws the whole page even without the full flag, because the renderer has no
  // earlier state to compare with. It also sets the baseline for the next call.
  ASSERT_FALSE(r.Frame(v, false).empty());
  EXPECT_EQ(r.Frame(v, false), "") << "nothing changed";
  v.Locate(3, 5);
  v.Colour(15, 1);
  // Two neighbouring cells in one colour, so the second needs neither a cursor move nor an SGR.
  v.PrintNoNewline("═A"_cp);
  v.Locate(10, 80);
  // 31 is colour 15 plus 16 for blinking, hence 97, 41 and 5 in the local rows.
  v.Colour(31, 4);
  v.PrintNoNewline("■"_cp);
  EXPECT_EQ(Visible(r.Frame(v, false)), Visible(c.expected)) << c.name;
}

// Bright white is 97 in the local colour rows and bold plus 37 in the remote ones. With the ice
// option the blink bit selects the bright background 101 instead of 41 with blink. Literals are
// split before "A" because it is a hex digit and would extend the escape in front of it.
const FrameCase kFrameCases[] = {
    {"local utf8",
     {Charset::kUtf8, Flavour::kLocal, false, false},
     "\x1b[3;5H\x1b[0;97;44m\xe2\x95\x90"
     "A\x1b[10;80H\x1b[0;97;41;5m\xe2\x96\xa0"},
    {"local cp437",
     {Charset::kCp437, Flavour::kLocal, false, false},
     "\x1b[3;5H\x1b[0;97;44m\xcd"
     "A\x1b[10;80H\x1b[0;97;41;5m\xfe"},
    {"remote cp437",
     {Charset::kCp437, Flavour::kRemote, false, false},
     "\x1b[3;5H\x1b[0;1;37;44m\xcd"
     "A\x1b[10;80H\x1b[0;1;37;5;41m\xfe"},
    {"remote utf8",
     {Charset::kUtf8, Flavour::kRemote, false, false},
     "\x1b[3;5H\x1b[0;1;37;44m\xe2\x95\x90"
     "A\x1b[10;80H\x1b[0;1;37;5;41m\xe2\x96\xa0"},
    {"local ascii",
     {Charset::kAscii, Flavour::kLocal, false, false},
     "\x1b[3;5H\x1b[0;97;44m=A\x1b[10;80H\x1b[0;97;41;5m#"},
    {"local ice",
     {Charset::kUtf8, Flavour::kLocal, false, true},
     "\x1b[3;5H\x1b[0;97;44m\xe2\x95\x90"
     "A\x1b[10;80H\x1b[0;97;101m\xe2\x96\xa0"},
    {"mono",
     {Charset::kCp437, Flavour::kLocal, true, false},
     "\x1b[3;5H\x1b[0;1;7m\xcd"
     "A\x1b[10;80H\x1b[0;1;7;5m\xfe"},
};

INSTANTIATE_TEST_SUITE_P(Flavours, VideoRendererChange, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "local utf8" becomes local_utf8.
                           std::string n = info.param.name;
                           for (auto& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// Autowrap is off, so the notice is wrapped to the terminal's width, whole.
TEST(VideoRenderer, SizeNoticeFitsTheTerminal) {
  struct Case {
    int columns, rows;
    std::vector<std::string> lines;
  } cases[] = {
      {70, 20, {"Please make the terminal at least 80 x 25 (it is 70 x 20)."}},
      {40, 10, {"Please make the terminal at least 80 x", "25 (it is 40 x 10)."}},
      {12, 5, {"Please make", "the terminal", "at least 80", "x 25 (it is", "12 x 5)."}},
  };
  // The widths test the wrap limit: "the terminal" fills 12 columns exactly, while at 40 columns
  // the first line stops at 38 because " 25" would make it 41.
  for (const auto& c : cases) {
    std::string notice = SizeNotice(25, c.columns, c.rows, Charset::kUtf8);
    const std::string clear = "\x1b[0m\x1b[2J\x1b[H";
    ASSERT_EQ(notice.rfind(clear, 0), 0u);
    std::vector<std::string> lines;
    std::string rest = notice.substr(clear.size());
    // The piece after the last CR LF is stored as well, so a notice ending in a line break would
    // give an extra empty line and fail.
    for (std::size_t at = 0;;) {
      std::size_t crlf = rest.find("\r\n", at);
      lines.push_back(rest.substr(at, crlf == std::string::npos ? std::string::npos : crlf - at));
      if (crlf == std::string::npos) break;
      at = crlf + 2;
    }
    EXPECT_EQ(lines, c.lines) << c.columns;
  }
}

TEST(VideoRenderer, SgrColourMapping) {
  RenderOptions local{Charset::kUtf8, Flavour::kLocal, false, false};
  RenderOptions remote{Charset::kCp437, Flavour::kRemote, false, false};
  // PC 1 blue -> ANSI 4, PC 6 brown -> ANSI 3, PC 12 light red -> 91.
  EXPECT_EQ(Sgr(MakeAttr(1, 6), local), "\x1b[0;34;43m");
  EXPECT_EQ(Sgr(MakeAttr(12, 0), local), "\x1b[0;91;40m");
  // PC and ANSI colours have the red and blue bits swapped: 3 (binary 011) becomes 6 (110), while
  // 5 (101) stays 5.
  EXPECT_EQ(Sgr(MakeAttr(3, 5), remote), "\x1b[0;36;45m");
  // 14 is 8 + 6: the bright bit becomes bold and 6 becomes ANSI 3.
  EXPECT_EQ(Sgr(MakeAttr(14, 2), remote), "\x1b[0;1;33;42m");
}

TEST(VideoRenderer, FullFrameClearsThenHomes) {
  Video v;
  Renderer r({Charset::kUtf8, Flavour::kLocal, false, false});
  std::string f = r.Frame(v, true);
  EXPECT_EQ(f.rfind("\x1b[0m\x1b[2J\x1b[H", 0), 0u);
  // Every cell is written: 25 rows of 80 blanks (one more blank belongs to
  // the cursor-shape sequence).
  EXPECT_EQ(std::count(f.begin(), f.end(), ' '), 25 * 80 + 1);
  // A frame must not turn autowrap on, since writing column 80 of the bottom row could then scroll
  // the terminal.
  EXPECT_EQ(f.find("\x1b[?7h"), std::string::npos);
}

TEST(VideoRenderer, CursorShownMovedAndShaped) {
  Video v;
  Renderer r({Charset::kUtf8, Flavour::kLocal, false, false});
  r.Frame(v, false);
  v.Locate(12, 30);
  v.ShowCursor(true);
  v.SetCursorShape(0, 6);  // block
  // The order is shape, move, show, so the cursor appears already in its final form and place.
  EXPECT_EQ(Visible(r.Frame(v, false)), Visible("\x1b[1 q\x1b[12;30H\x1b[?25h"));
  v.ShowCursor(false);
  EXPECT_EQ(Visible(r.Frame(v, false)), Visible("\x1b[?25l"));
}

TEST(VideoRenderer, CursorHiddenWhileCellsAreWritten) {
  Video v;
  Renderer r({Charset::kUtf8, Flavour::kRemote, false, false});
  v.ShowCursor(true);
  v.Locate(1, 1);
  r.Frame(v, false);
  v.PrintNoNewline("x");
  // No move is needed at the end either: after "x" the terminal cursor stands in column 2, where
  // the Video's cursor is. The colour is unchanged, so there is no SGR.
  EXPECT_EQ(Visible(r.Frame(v, false)),
            Visible("\x1b[?25lx\x1b[?25h"));  // the terminal cursor was already there
}

TEST(VideoRenderer, VisualPageSwitchRedrawsDifferences) {
  Video v;
  Renderer r({Charset::kCp437, Flavour::kLocal, false, false});
  r.Frame(v, false);
  v.SetActivePage(1);
  v.Locate(2, 2);
  v.PrintNoNewline("L");
  // Page 1 is written while page 0 is still shown, so the frame has nothing to send.
  EXPECT_EQ(r.Frame(v, false), "") << "hidden page";
  v.SetVisualPage(1);
  // The two pages differ in one cell, so the switch costs one move and one glyph instead of a full
  // redraw.
  EXPECT_EQ(Visible(r.Frame(v, false)), Visible("\x1b[2;2HL"));
}

TEST(VideoRenderer, RawCp437NeverSendsControlCodes) {
  Video v;
  Renderer r({Charset::kCp437, Flavour::kRemote, false, false});
  r.Frame(v, false);
  v.Locate(1, 1);
  std::string all;
  // Codes 0 to 31 plus 0x7F make 33 cells, the count expected below.
  for (int c = 0; c < 32; ++c) all += static_cast<char>(c);
  all += '\x7f';
  v.PrintNoNewline(all);
  std::string f = r.Frame(v, false);
  // Strip the escape sequences; what is left are the glyph bytes.
  std::string glyphs;
  // From an ESC the inner loop runs to the final byte, 0x40 to 0x7E. '[' lies in that range but
  // opens the sequence, so it must not end the skip.
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '\x1b') {
      while (i < f.size() && !(f[i] >= 0x40 && f[i] <= 0x7E && f[i] != '[')) ++i;
      continue;
    }
    glyphs += f[i];
  }
  // Checked before the values, so that a control code left out of the frame fails here instead of
  // passing unnoticed.
  ASSERT_EQ(glyphs.size(), 33u);
  for (unsigned char g : glyphs) EXPECT_TRUE(g >= 0x20 && g != 0x7F) << int(g);
}

TEST(VideoRenderer, OneRowChangeWritesOnlyThatRow) {
  Video v(50);
  ASSERT_TRUE(v.SetRows(50));
  Renderer r({Charset::kUtf8, Flavour::kLocal, false, false});
  r.Frame(v, true);
  v.Locate(30, 1);
  v.Colour(14, 1);
  v.PrintNoNewline(std::string(80, 'x'));
  std::string f = r.Frame(v, false);
  EXPECT_EQ(std::count(f.begin(), f.end(), 'x'), 80);
  EXPECT_EQ(f.rfind("\x1b[30;1H", 0), 0u);
  // The search from 1 steps over the opening cursor move. The next sequence must be the colour,
  // which shows that no second move comes between them.
  EXPECT_EQ(f.find("\x1b[", 1), f.find("\x1b[0;93;44m"));
}

}  // namespace
}  // namespace video

namespace video {
namespace {

// What stays on the normal screen after the end: the page's rows in their
// colours, trailing blank cells and the blank rows at the bottom left out.
// A shell's banner with the empty line after it: printed down to the row
// above the cursor, so the shell starts where the program's cursor is.
TEST(VideoRenderer, ScreenReprintThroughTheCursorRowKeepsBlankRows) {
  Video v(25);
  v.Print("BANNER");
  v.Print();
  const RenderOptions local{Charset::kUtf8, Flavour::kLocal, false, false};
  // A blank row comes out as a reset and a line end. By default the rows below the banner are
  // dropped, so that pattern must not appear.
  EXPECT_EQ(ScreenReprint(v, local).find("\r\n\x1b[0m\r\n"), std::string::npos);
  // The third argument is the last row to print. The banner is in row 1, the empty line in row 2
  // and the cursor in row 3, so rows 1 and 2 are kept.
  const std::string out = ScreenReprint(v, local, v.CursorRow() - 1);
  ASSERT_EQ(v.CursorRow(), 3);
  std::size_t lines = 0;
  // Counts line ends, one per printed row; p + 2 steps past the pair just found.
  for (std::size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", p + 2))
    ++lines;
  EXPECT_EQ(lines, 2u) << out;
  EXPECT_NE(out.find("BANNER"), std::string::npos);
}

TEST(VideoRenderer, ScreenReprintKeepsTheColours) {
  RenderOptions local{Charset::kUtf8, Flavour::kLocal, false, false};
  Video v;
  // A blank page gives no output at all, not a run of empty lines.
  EXPECT_EQ(ScreenReprint(v, local), "");
  v.Locate(2, 1);
  v.Colour(4, 0);
  v.PrintNoNewline("│"_cp);
  v.Colour(31, 0);
  v.PrintNoNewline("ERR");
  v.Colour(7, 0);
  v.PrintNoNewline("   ");  // blank on black: not kept
  v.Locate(3, 1);
  v.Colour(0, 2);
  v.PrintNoNewline("  ");  // a coloured background shows
  std::string out = ScreenReprint(v, local);
  // Row 1 is blank but has content below it, so it stays as an empty line and the text keeps its
  // height. The three blanks after ERR are dropped, and the two on green remain because their
  // background is visible.
  EXPECT_EQ(Visible(out), Visible("\x1b[0m\r\n"
                                  "\x1b[0;31;40m│\x1b[0;97;40;5mERR\x1b[0m\r\n"
                                  "\x1b[0;30;42m  \x1b[0m\r\n"));
  RenderOptions ascii{Charset::kAscii, Flavour::kLocal, true, false};
  // In mono the blinking bright white keeps bold and blink without colour numbers, and the line
  // glyph falls back to '|'.
  EXPECT_NE(ScreenReprint(v, ascii).find("|\x1b[0;1;5mERR"), std::string::npos)
      << Visible(ScreenReprint(v, ascii));
}

}  // namespace
}  // namespace video
