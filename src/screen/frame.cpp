/*
 * Draws the fixed parts of the main screen through the video layer, taking the lower rows from
 * BottomRow() so the layout follows the screen height. DrawMainFrame stores BarColour in the
 * shared state, and DrawHelpLines and ShowClock read it, so the frame has to come before them.
 * DrawScrollThumb likewise moves over the track that the frame has painted. Many prints continue
 * at the cursor left by the one before, so the order of prints and colour changes matters.
 */
#include "screen/frame.h"

#include <algorithm>
#include <cmath>

#include "screen/dates.h"
#include "screen/format.h"

namespace screen {
namespace {

void Text(Ui& ui, int row, int col, std::string_view s) {
  ui.video().Locate(row, col);
  ui.video().PrintNoNewline(s);
}

// Prints s so that it ends at column 80.
void RightAligned(Ui& ui, int row, std::string_view s) {
  // Keeps the tail of an overlong text, so the start column below cannot fall under 1.
  if (s.size() > 80) s = s.substr(s.size() - 80);
  Text(ui, row, 81 - static_cast<int>(s.size()), s);
}

}  // namespace

// Page 47 of " 21277" first gives "Pg 48 oƒ 21277", 14 characters, so the blanks go and
// "Pg48/21277" fits with 10. The last form is returned whatever its length.
std::string PageField(double page_number, const std::string& page_text) {
  std::string field = "Pg" + NumberText(page_number + 1) + " oƒ"_cp.str() + page_text;
  if (field.size() <= kPageFieldWidth) return field;
  // Too long beside the tagged-size tag: the numbers without their blanks,
  // then without "Pg", so both stay whole.
  auto digits = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return t;
  };
  const std::string pages = NumberTextTrimmed(page_number + 1) + "/" + digits(page_text);
  field = "Pg" + pages;
  return field.size() <= kPageFieldWidth ? field : pages;
}

void DrawMainFrame(Ui& ui, const MainFrame& fr) {
  ScreenState& st = ui.state;
  video::Video& v = ui.video();
  const int cf = st.ColourFlag;
  v.SetActivePage(0);
  v.SetVisualPage(0);
  v.Colour(15, cf);
  v.ClsScreen();

  v.Colour(15, 3 * cf);
  Text(ui, 1, 1, std::string(80, ' '));
  Text(ui, 1, 3, "≡ ZΩLT v"_cp.str() + st.ProgramVersion.substr(0, 4) + " ≡ "_cp.str());
  // The flag works as a factor: 1 gives 14 on 3, 0 gives plain 7 on 0.
  v.Colour(7 * cf + 7, 3 * cf);
  v.PrintNoNewline("Area #" + NumberText(fr.area_number) + ": ");
  v.Colour(4 * cf + 7, 3 * cf);
  v.PrintNoNewline("\"" + fr.area_name + "\"");

  v.Colour(0, 7);
  Text(ui, 2, 1, fr.header);

  st.BarColour = cf == 1 ? 2 : 7;

  std::string page_text = fr.page_text;
  // The blank belongs to the test, so a count such as " 10" keeps its zero.
  if (page_text.size() >= 2 && page_text.compare(page_text.size() - 2, 2, " 0") == 0)
    page_text.back() = '1';
  v.Colour(15, 3 * cf);
  // Printed after the area name, so a long name gives way to the page field.
  RightAligned(ui, 1, PageField(fr.page_number, page_text));

  const int b = st.BottomRow();
  v.Colour(15, 0);
  Text(ui, 3, 1, "\x18");
  Text(ui, b - 1, 1, "\x19");
  v.Colour(7, cf);
  for (int r = 4; r <= b - 2; ++r) Text(ui, r, 1, "▓"_cp);

  // Comes after the title because it overwrites columns 2 to 14 of the same row.
  if (fr.expert) {
    v.Colour(11, 0);
    Text(ui, 1, 2, " EXPERT MODE ");
  }
}

void DrawScrollThumb(Ui& ui, int& old_thumb, double item, double count, bool suppress_text) {
  const ScreenState& st = ui.state;
  video::Video& v = ui.video();
  const int b = st.BottomRow();
  // The track has b - 5 cells, rows 4 to b - 2. With b = 25 and count 100 a cell stands for 5
  // items, so item 50 lands on thumb 10, row 14; item 100 would give 20 and is held at 19, row 23.
  // A count of 0 puts the thumb at the top.
  double scale = count / (b - 5);
  int thumb = scale == 0 ? 0 : static_cast<int>(std::floor(item / scale));
  thumb = std::min(thumb, b - 6);
  thumb = std::max(thumb, 0);
  v.Colour(15, st.ColourFlag);
  Text(ui, thumb + 4, 1, "\x08");
  // An unmoved thumb must not be repainted as track, as that would wipe the mark just drawn. The
  // range test lets a caller start with a value such as -1, which restores no cell.
  if (old_thumb != thumb) {
    v.Colour(7, st.ColourFlag);
    if (old_thumb + 4 >= 4 && old_thumb + 4 <= b - 2) Text(ui, old_thumb + 4, 1, "▓"_cp);
  }
  old_thumb = thumb;
  if (!suppress_text) {
    v.Colour(0, 7);
    RightAligned(ui, 2, "  #" + NumberText(item) + " oƒ"_cp.str() + NumberText(count));
  }
}

void DrawHelpLines(Ui& ui, int mode) {
  const ScreenState& st = ui.state;
  video::Video& v = ui.video();
  const int b = st.BottomRow();
  if (mode <= 0) {
    v.Colour(0, 7);
    Text(ui, b, 1, std::string(60, ' '));
    v.Colour(7, st.BarColour);
    v.PrintNoNewline(std::string(20, ' '));
    v.Colour(15, 7);
    Text(ui, b, 1, "▐"_cp);
    v.Colour(0, 7);
    // This text ends at column 60 and the two block characters take 61 and 62, so the clock joins
    // on at column 63.
    v.PrintNoNewline(" F1=Help│/=Menu│<D>el│<E>dit│<M>ove│<S>ort│<V>iew│<+,W>=Add"_cp);
    v.Colour(8, 7);
    v.PrintNoNewline("▐"_cp);
    v.Colour(0, st.BarColour);
    v.PrintNoNewline("░"_cp);
    ShowClock(ui);
    return;
  }
  if (mode == 2) {
    v.Colour(0, 7 - 4 * st.ColourFlag);
    Text(ui, b - 2, 1,
         " ALT + L=Mark, U=Unmark, D=Delete Marked, M=Move Marked, C=Copy>Buffer, P=Paste ");
    Text(ui, b - 1, 1,
         " CTRL + A=Add Line, I=Insert Line, X=Clear Line, Y=Delete Line, Z=Zap ALL Lines ");
  }
  v.Colour(0, st.BarColour);
  Text(ui, b, 1, " F1=Help│F3=ASC│F4=Load│F5=Clone│F6=GIF│F9=Abort│F10=Save ░"_cp);
  // Columns 60 to 72 are not written by this bar, so a date left there by ShowClock stays, while
  // the tag covers the time from column 73.
  v.Colour(16);
  Text(ui, b, 73, " «EDIT» "_cp);
}

void ShowClock(Ui& ui) {
  const ScreenState& st = ui.state;
  video::Video& v = ui.video();
  v.Colour(0, st.BarColour);
  v.ShowCursor(false);
  v.Locate(st.BottomRow(), 63);
  std::string date = TodayShort(ui.clock());
  ConvertDateFormat(date, 1, st.DateFormat);
  v.PrintNoNewline(" " + date + " ≡ "_cp.str() + ui.clock().TimeText().substr(0, 5));
}

void DrawProgressBar(Ui& ui, double total, double done) {
  if (!(total > 0)) return;
  video::Video& v = ui.video();
  const int row = ui.state.PromptRowOffset + 14;
  // Whole blocks, rounded as the classic rounds (half to even); never past
  // the 25 cells of the bar.
  double blocks = std::nearbyint(done / total * 25);
  // 10 of 100 gives 2.5 and so 2 blocks. The percentage below is not clamped: 150 of 100 shows 25
  // blocks beside "(150%)".
  blocks = std::clamp(blocks, 0.0, 25.0);
  v.Colour(15);
  std::string bar;
  for (int i = 0; i < static_cast<int>(blocks); ++i) bar += "▓"_cp.str();
  Text(ui, row, 26, bar);
  v.Colour(7);
  Text(ui, row, 51, FormatUsing("(###%)", done / total * 100));
}

void ShowFreeSpaceTag(Ui& ui, double bytes, int selector) {
  video::Video& v = ui.video();
  int row = 2;
  if (selector == 1) {
    row = 1;
    if (ui.state.ColourFlag != 0) {
      v.Colour(0, 3);
    } else {
      v.Colour(15, 0);
    }
  } else {
    v.Colour(0, 7);
  }
  if (bytes > 0.9) {
    // Rounds to the nearest k with halves going up: 1536 bytes give "[ 2k]", 100 bytes "[ 0k]".
    // The field is 9 wide, so it ends at column 68, just before the widest page field.
    std::string tag = "[" + NumberText(std::floor(bytes / 1024 + 0.5)) + "k]";
    Text(ui, row, 60, FormatUsing("\\       \\", tag));
  } else {
    Text(ui, row, 60, std::string(8, ' '));
  }
}

void PrintField(Ui& ui, int column, int row, int width, std::string_view text, int background) {
  video::Video& v = ui.video();
  v.Locate(row, column + 1);
  v.Colour(15, background);
  if (width == 1) {
    v.PrintNoNewline(text);
    return;
  }
  // A negative width counts as 0; cast unclamped it would become a huge size.
  std::string s(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  s.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  v.PrintNoNewline(s);
}

}  // namespace screen
