/*
 * Draws the main frame, scroll thumb, help lines, progress bar, size tag and display files on a
 * headless console, then reads the cells back: characters through TextAt, colours through AttrAt,
 * with rows and columns counted from 1. Frame() supplies a filled-in MainFrame that tests alter
 * before drawing. The fixtures differ in the colour and remote settings they pass to ScreenTest,
 * because those decide the attributes and the bottom rows. Several tests draw repeatedly on one
 * screen, so their later checks depend on what the earlier draws left.
 */
#include "screen/frame.h"

#include "screen/display_file.h"
#include "screen/messages.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using testing::Attr;

class ScreenFrame : public testing::ScreenTest {
 protected:
  // page_number counts from 0, so 1 is shown as page 2, while page_text holds the total as text
  // with a leading blank.
  MainFrame Frame() {
    MainFrame f;
    f.area_number = 3;
    f.area_name = "Games";
    f.header = "Filename     Size  Date";
    f.page_text = " 7";
    f.page_number = 1;
    return f;
  }
};

TEST_F(ScreenFrame, TitleBarHeaderAndScrollTrack) {
  // The rig already starts with 2 here in colour mode. Starting from -1 makes the last check prove
  // that DrawMainFrame itself sets the value.
  state.BarColour = -1;
  DrawMainFrame(ui, Frame());
  EXPECT_EQ(TextAt(1, 1, 2), "  ");
  EXPECT_EQ(TextAt(1, 3, 35), "≡ ZΩLT v1.05 ≡ Area # 3: \"Games\"   ");
  EXPECT_EQ(AttrAt(1, 1), Attr(15, 3));
  EXPECT_EQ(AttrAt(1, 3), Attr(15, 3));
  // The title starts at column 3, which puts the "A" of "Area" at 18, the blank after the colon at
  // 27 and the opening quote at 28, where the colour changes.
  EXPECT_EQ(AttrAt(1, 18), Attr(14, 3));  // "Area #"
  EXPECT_EQ(AttrAt(1, 27), Attr(14, 3));
  EXPECT_EQ(AttrAt(1, 28), Attr(11, 3));  // the quoted name
  // The field is right-aligned: its 9 characters end at column 80.
  EXPECT_EQ(TextAt(1, 72, 9), "Pg 2 oƒ 7");
  EXPECT_EQ(AttrAt(1, 80), Attr(15, 3));
  EXPECT_EQ(TextAt(2, 1, 23), "Filename     Size  Date");
  EXPECT_EQ(AttrAt(2, 1), Attr(0, 7));
  EXPECT_EQ(TextAt(3, 1, 1), "↑");
  EXPECT_EQ(AttrAt(3, 1), Attr(15, 0));
  EXPECT_EQ(TextAt(24, 1, 1), "↓");
  // Between the arrows on rows 3 and 24 lie 20 track cells, the same 20 that the scroll thumb's
  // scale divides by.
  for (int r = 4; r <= 23; ++r) {
    ASSERT_EQ(TextAt(r, 1, 1), "▓") << r;
    ASSERT_EQ(AttrAt(r, 1), Attr(7, 1)) << r;
  }
  EXPECT_EQ(AttrAt(10, 40), Attr(15, 1));  // cleared in 15 on ColourFlag
  EXPECT_EQ(state.BarColour, 2);
}

// A total of 0 is shown as 1, so an empty list still reads as page 1 of 1. The total " 10" also
// ends in a zero but has to come out whole.
TEST_F(ScreenFrame, PageTextEndingInZeroShowsOne) {
  MainFrame f = Frame();
  f.page_text = " 0";
  f.page_number = 0;
  DrawMainFrame(ui, f);
  EXPECT_EQ(TextAt(1, 72, 9), "Pg 1 oƒ 1");
  f.page_text = " 10";
  DrawMainFrame(ui, f);
  EXPECT_EQ(TextAt(1, 71, 10), "Pg 1 oƒ 10");
}

// The page field stays whole beside the widest tagged-size tag (columns
// 60-68) with up to 99,999 pages: a long one loses its blanks, then "Pg".
TEST_F(ScreenFrame, PageFieldStaysReadableBesideTheTag) {
  struct {
    double page;
    const char* pages;
    const char* shown;  // columns 69-80
  } cases[] = {
      {0, " 2", "   Pg 1 oƒ 2"},      {9, " 12", " Pg 10 oƒ 12"},
      {47, " 999", "Pg 48 oƒ 999"},   {47, " 9999", "   Pg48/9999"},
      {47, " 21277", "  Pg48/21277"}, {45454, " 45455", " 45455/45455"},
  };
  // The field has 12 columns, and the text shrinks in steps to fit. "Pg 48 oƒ 999" fills it
  // exactly. With 9999 pages that form would need 13, so it becomes "Pg48/9999". "Pg45455/45455"
  // would again need 13, so the "Pg" goes too and 11 characters remain.
  for (const auto& c : cases) {
    MainFrame f = Frame();
    f.page_number = c.page;
    f.page_text = c.pages;
    DrawMainFrame(ui, f);
    // The tag is drawn after the frame, so the checks also show that it ends at column 68 and
    // leaves the page field intact.
    ShowFreeSpaceTag(ui, 99999 * 1024.0, 1);  // the widest tag: columns 60-68
    EXPECT_EQ(TextAt(1, 60, 9), "[ 99999k]") << c.pages;
    EXPECT_EQ(TextAt(1, 69, 12), c.shown) << c.pages;
  }
}

TEST_F(ScreenFrame, ExpertModeLabel) {
  MainFrame f = Frame();
  f.expert = true;
  DrawMainFrame(ui, f);
  EXPECT_EQ(TextAt(1, 2, 13), " EXPERT MODE ");
  EXPECT_EQ(AttrAt(1, 2), Attr(11, 0));
}

class ScreenFrameRemote : public testing::ScreenTest {
 protected:
  // The third argument turns on remote mode, which makes row 24 the last usable one on a 25-row
  // screen.
  ScreenFrameRemote() : ScreenTest(25, true, true) {}
};

TEST_F(ScreenFrameRemote, BottomOfTheTrackAndBarsMoveUpOneRow) {
  DrawMainFrame(ui, MainFrame{});
  EXPECT_EQ(TextAt(23, 1, 1), "↓");
  EXPECT_EQ(TextAt(22, 1, 1), "▓");
  EXPECT_NE(TextAt(24, 1, 1), "↓");
  DrawHelpLines(ui, 0);
  EXPECT_EQ(TextAt(24, 1, 9), "▐ F1=Help");
  // Row 25 stays as the frame cleared it, since the help line has moved up to row 24.
  EXPECT_EQ(TextAt(25, 1, 9), "         ");
  int top = 0;
  ShowStatusWord(ui, top, 0, 1);
  EXPECT_EQ(top, 19);
}

class ScreenFrameMono : public testing::ScreenTest {
 protected:
  ScreenFrameMono() : ScreenTest(25, false, false) {}
};

TEST_F(ScreenFrameMono, MonochromeColours) {
  DrawMainFrame(ui, MainFrame{});
  EXPECT_EQ(AttrAt(1, 1), Attr(15, 0));
  EXPECT_EQ(AttrAt(1, 18), Attr(7, 0));
  EXPECT_EQ(AttrAt(5, 1), Attr(7, 0));
  EXPECT_EQ(state.BarColour, 7);
  ShowFreeSpaceTag(ui, 2048, 1);
  EXPECT_EQ(AttrAt(1, 60), Attr(15, 0));
}

TEST_F(ScreenFrame, ScrollThumbMovesAndShowsThePosition) {
  DrawMainFrame(ui, Frame());
  // The thumb is an offset from row 4, passed by reference. Its old value names the cell to turn
  // back into track: 3 restores row 7. The new value is 50 / 5 = 10, which is row 14.
  int thumb = 3;
  DrawScrollThumb(ui, thumb, 50, 100, false);  // scale 100 / 20 = 5
  EXPECT_EQ(thumb, 10);
  EXPECT_EQ(TextAt(14, 1, 1), "◘");
  EXPECT_EQ(AttrAt(14, 1), Attr(15, 1));
  EXPECT_EQ(TextAt(7, 1, 1), "▓");
  EXPECT_EQ(AttrAt(7, 1), Attr(7, 1));
  EXPECT_EQ(TextAt(2, 68, 13), "  # 50 oƒ 100");
  EXPECT_EQ(AttrAt(2, 80), Attr(0, 7));
  // 100 / 5 = 20 would land on the down arrow in row 24, so the offset stops at 19, row 23.
  DrawScrollThumb(ui, thumb, 100, 100, true);  // capped at the last track row
  EXPECT_EQ(thumb, 19);
  EXPECT_EQ(TextAt(23, 1, 1), "◘");
  EXPECT_EQ(TextAt(14, 1, 1), "▓");
  DrawScrollThumb(ui, thumb, 0, 0, true);  // empty list: top
  EXPECT_EQ(thumb, 0);
  EXPECT_EQ(TextAt(4, 1, 1), "◘");
}

TEST_F(ScreenFrame, BrowserHelpLineAndClock) {
  clock.SetLocal(dos::DateTime{1995, 3, 15, 14, 7, 30, 0});
  state.BarColour = 2;
  DrawHelpLines(ui, 0);
  const std::string text = "▐ F1=Help│/=Menu│<D>el│<E>dit│<M>ove│<S>ort│<V>iew│<+,W>=Add▐░";
  EXPECT_EQ(TextAt(25, 1, 62), text);
  EXPECT_EQ(AttrAt(25, 1), Attr(15, 7));
  EXPECT_EQ(AttrAt(25, 2), Attr(0, 7));
  // The help text fills columns 1-62. Its last cell already has the bar colours, so it joins the
  // clock that starts at 63.
  EXPECT_EQ(AttrAt(25, 61), Attr(8, 7));
  EXPECT_EQ(AttrAt(25, 62), Attr(0, 2));
  EXPECT_EQ(TextAt(25, 63, 18), " 03-15-95 ≡ 14:07 ");
  EXPECT_EQ(AttrAt(25, 63), Attr(0, 2));
  EXPECT_EQ(AttrAt(25, 80), Attr(7, 2));
}

TEST_F(ScreenFrame, ClockInTheCountryFormat) {
  // Day 31 cannot be taken for a month, so a swapped order would show. The hour 9 checks the zero
  // padding.
  clock.SetLocal(dos::DateTime{1995, 12, 31, 9, 5, 0, 0});
  state.DateFormat = 2;
  ShowClock(ui);
  EXPECT_EQ(TextAt(25, 63, 17), " 95-12-31 ≡ 09:05");
  state.DateFormat = 1;
  ShowClock(ui);
  EXPECT_EQ(TextAt(25, 63, 17), " 31-12-95 ≡ 09:05");
  EXPECT_FALSE(console.video().CursorVisible());
}

TEST_F(ScreenFrame, EditorHelpLines) {
  // The filler shows which rows are written: mode 1 leaves row 24 alone, while mode 2 also takes
  // rows 23 and 24.
  Fill('X');
  DrawHelpLines(ui, 1);
  EXPECT_EQ(TextAt(25, 1, 59), " F1=Help│F3=ASC│F4=Load│F5=Clone│F6=GIF│F9=Abort│F10=Save ░");
  EXPECT_EQ(AttrAt(25, 1), Attr(0, 2));
  EXPECT_EQ(TextAt(25, 73, 8), " «EDIT» ");
  EXPECT_EQ(AttrAt(25, 73), Attr(16, 2));
  EXPECT_EQ(TextAt(24, 1, 1), "X");
  DrawHelpLines(ui, 2);
  EXPECT_EQ(TextAt(23, 1, 80),
            " ALT + L=Mark, U=Unmark, D=Delete Marked, M=Move Marked, C=Copy>Buffer, P=Paste ");
  EXPECT_EQ(TextAt(24, 1, 80),
            " CTRL + A=Add Line, I=Insert Line, X=Clear Line, Y=Delete Line, Z=Zap ALL Lines ");
  EXPECT_EQ(AttrAt(23, 1), Attr(0, 3));
  EXPECT_EQ(TextAt(25, 73, 8), " «EDIT» ");
}

TEST_F(ScreenFrame, ProgressBarBlocksAndPercentage) {
  // The total comes first, then the amount done. The bar has 25 cells, so 50 of 200 gives 6.25, of
  // which 6 are drawn.
  DrawProgressBar(ui, 200, 50);
  EXPECT_EQ(TextAt(14, 26, 7), "▓▓▓▓▓▓ ");  // 6.25 blocks
  EXPECT_EQ(TextAt(14, 51, 6), "( 25%)");
  // The mask keeps the foreground nibble, so the background is not part of this check.
  EXPECT_EQ(AttrAt(14, 51) & 0x0F, 7);
  EXPECT_EQ(AttrAt(14, 26) & 0x0F, 15);
  DrawProgressBar(ui, 3, 3);
  EXPECT_EQ(TextAt(14, 26, 25), "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
  EXPECT_EQ(TextAt(14, 51, 6), "(100%)");
  Fill('X');
  // A total of 0 would mean dividing by zero; nothing is drawn and the filler survives.
  DrawProgressBar(ui, 0, 5);
  EXPECT_EQ(TextAt(14, 26, 1), "X");
}

TEST_F(ScreenFrame, FreeSpaceTag) {
  // The size is in bytes and shown in units of 1024. The last argument is the row, which also
  // decides the colours: row 1 matches the title bar, row 2 the header.
  ShowFreeSpaceTag(ui, 1048576, 1);
  EXPECT_EQ(TextAt(1, 60, 9), "[ 1024k] ");
  EXPECT_EQ(AttrAt(1, 60), Attr(0, 3));
  ShowFreeSpaceTag(ui, 1500, 2);
  EXPECT_EQ(TextAt(2, 60, 9), "[ 1k]    ");
  EXPECT_EQ(AttrAt(2, 60), Attr(0, 7));
  // 5e12 / 1024 = 4882812500, and only the first 9 characters, "[ 4882812", fit. Column 69 keeps
  // its blank.
  ShowFreeSpaceTag(ui, 5e12, 2);  // cut to the 9-character field
  EXPECT_EQ(TextAt(2, 60, 10), "[ 4882812 ");
  Fill('X');
  // Below 1k there is no tag, only 8 blanks over columns 60-67. Column 68 keeps its filler.
  ShowFreeSpaceTag(ui, 0.5, 2);
  EXPECT_EQ(TextAt(2, 60, 9), "        X");
}

TEST_F(ScreenFrame, PrintFieldCutsOrPads) {
  Fill('X');
  // The text starts one column to the right of the first argument: 9 puts "A" in column 10. The
  // last argument is the background under white text.
  PrintField(ui, 9, 5, 6, "ABCDEFGH", 1);
  EXPECT_EQ(TextAt(5, 9, 8), "XABCDEFX");
  EXPECT_EQ(AttrAt(5, 10), Attr(15, 1));
  PrintField(ui, 9, 6, 6, "AB", 4);
  EXPECT_EQ(TextAt(6, 10, 7), "AB    X");
  EXPECT_EQ(AttrAt(6, 15), Attr(15, 4));
  // With column 0 and width 1 the text is not cut to one character but printed whole from column
  // 1.
  PrintField(ui, 0, 7, 1, "whole text", 0);
  EXPECT_EQ(TextAt(7, 1, 11), "whole textX");
}

TEST_F(ScreenFrame, DisplayFileLinesThroughColourCodes) {
  std::string file;
  file += "@X1FWelcome\r\n";
  file += "plain line\r\n";
  for (int i = 3; i <= 30; ++i) file += "@X0ELine " + std::to_string(i) + "\r\n";
  WriteHostFile("ZOLT.PCB", file);
  // Starting on page 1 makes the later check for active page 0 meaningful. The file's text is read
  // from page 1 directly, because TextAt sees the visual page.
  console.video().SetActivePage(1);
  ShowDisplayFile(ui, "ZOLT.PCB");
  auto& v = console.video();
  EXPECT_EQ(v.ActivePage(), 0);
  EXPECT_EQ(v.VisualPage(), 0);
  EXPECT_EQ(v.At(1, 1, 1).ch, 'W');
  // "Welcome" ends at column 7, so this shows that the line's colour runs on to the right edge.
  EXPECT_EQ(v.At(1, 1, 80).attr, Attr(15, 1));
  EXPECT_EQ(v.At(1, 2, 1).ch, ' ');  // no code: nothing printed
  EXPECT_EQ(v.At(1, 25, 1).ch, 'L');
  EXPECT_EQ(v.At(1, 25, 6).ch, '2');
}

TEST_F(ScreenFrame, MissingDisplayFile) {
  ShowDisplayFile(ui, "NOPE.PCB");
  EXPECT_EQ(TextAt(1, 1, 31), "■ ERROR: NOPE.PCB is missing!!!");
  EXPECT_EQ(AttrAt(1, 1) & 0x0F, 12);
  EXPECT_EQ(console.Beeps().size(), 1u);
}

// The prompt offset is half the rows beyond 25, rounded down: (50 - 25) / 2 gives 12 and (43 - 25)
// / 2 gives 9. Remote mode takes one row off the bottom. RemoteMode is set before SetRows, as the
// rig does too.
TEST(ScreenGeometry, RowsAndRemoteModeGiveTheLayout) {
  ScreenState st;
  st.RemoteMode = 1;
  st.SetRows(50);
  EXPECT_EQ(st.PromptRowOffset, 12);
  EXPECT_EQ(st.ListRows, 46);
  EXPECT_EQ(st.StatusRow, 48);
  EXPECT_EQ(st.LastRow, 49);
  st.SetRows(43);
  EXPECT_EQ(st.PromptRowOffset, 9);
  st.RemoteMode = 0;
  st.SetRows(25);
  EXPECT_EQ(st.PromptRowOffset, 0);
  EXPECT_EQ(st.ListRows, 22);
  EXPECT_EQ(st.LastRow, 25);
}

}  // namespace
}  // namespace screen
