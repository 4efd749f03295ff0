/*
 * Paints boxes centred on column 40, with each print and shadow first cut to the screen.
 * DrawWindow works out its rows from the size, the shift and the screen state, prints borders,
 * body and shadow, and hands the colours it settled on back to the caller. OpenPromptWindow is the
 * short way in for a plain window at its final size.
 */
#include "screen/window.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "screen/draw.h"

namespace screen {
namespace {

bool OnScreen(const video::Video& v, int row, int col) {
  return row >= 1 && row <= v.Rows() && col >= 1 && col <= video::kColumns;
}

// Shadows `count` cells from (row, col): on colour the character stays and
// goes dark grey on black, on monochrome it becomes a light shade block.
void Shadow(Ui& ui, int row, int col, int count, bool final_size) {
  video::Video& v = ui.video();
  bool colour = ui.state.ColourFlag != 0;
  // On colour the shadow appears just once, at the final size; on monochrome each size draws its
  // own.
  if (colour && !final_size) return;
  for (int x = col; x < col + count; ++x) {
    if (!OnScreen(v, row, x)) continue;
    std::uint8_t ch = colour ? static_cast<std::uint8_t>(v.ScreenChar(row, x)) : 0xB0;  // ░
    v.Put(row, x, video::Cell{ch, video::MakeAttr(colour ? 8 : 7, 0)});
  }
}

// Cuts s, printed from (row, col), to the part on the screen; false when
// none of it shows.
bool CutToScreen(const video::Video& v, int row, int& col, std::string_view& s) {
  if (row < 1 || row > v.Rows()) return false;
  if (col < 1) {
    // With col = -2 and "ABCDE" this skips 1 - (-2) = 3 characters, and "DE" starts at column 1.
    auto skip = static_cast<std::size_t>(1 - col);
    s = skip < s.size() ? s.substr(skip) : std::string_view{};
    col = 1;
  }
  if (col > video::kColumns || s.empty()) return false;
  s = s.substr(0, static_cast<std::size_t>(video::kColumns - col + 1));
  return true;
}

}  // namespace

void PrintAt(Ui& ui, int row, int col, std::string_view s) {
  video::Video& v = ui.video();
  if (!CutToScreen(v, row, col, s)) return;
  v.Locate(row, col);
  v.PrintNoNewline(s);
}

void PrintAt(Ui& ui, int row, int col, std::string_view s, int fg, int bg) {
  video::Video& v = ui.video();
  if (!CutToScreen(v, row, col, s)) return;
  v.Locate(row, col);
  v.Colour(fg, bg);
  v.PrintNoNewline(s);
}

void DrawWindow(Ui& ui, WindowArgs& w) {
  const ScreenState& st = ui.state;
  video::Video& v = ui.video();
  const int n = static_cast<int>(w.n);
  int d = w.d;
  int e = n > 5 ? n - 4 : 0;
  if (d == 2 && st.ScreenRows > 25) e = n + 2;
  int a = 0;
  // A negative d leaves the top where it is and moves its size into a, which lengthens the body
  // downwards; d itself is 0 from here on.
  if (d < 0) {
    a = std::abs(d);
    d = 0;
  }
  const bool colour = st.ColourFlag != 0;
  if (colour) {
    w.c = w.k;
  } else {
    w.c = 7;
    w.k = 7;
  }
  const int c = static_cast<int>(w.c);
  const int width = 10 * n;
  const int left = 40 - 5 * n;
  const int p = st.PromptRowOffset;
  const bool final_size = n == w.m;
  const std::string top = "╒"_cp.str() + Repeat("═"_cp, width - 2) + "╕"_cp.str();
  const std::string bottom = "╘"_cp.str() + Repeat("═"_cp, width - 2) + "╛"_cp.str();
  const std::string side = "│"_cp;
  const std::string blanks(static_cast<std::size_t>(width - 2), ' ');
  // For n = 4 with e, d, a and p all 0 the top border is row 10, the body rows 11 to 15 and the
  // bottom border row 16, in columns 20 to 59.
  const int top_row = p + 14 - e - n - d;

  for (int t = 15 - e - n; t <= n + e + 11 + d + a; ++t) {
    // The top border is printed again before each body row: the window
    // drops open from the top.
    v.Colour(c, 0);
    PrintAt(ui, top_row, left, top);
    int row = p + t - d;
    PrintAt(ui, row, left, side);
    v.Colour(15, colour ? c : 0);
    PrintAt(ui, row, left + 1, blanks);
    v.Colour(c, 0);
    PrintAt(ui, row, left + width - 1, side);
    Shadow(ui, row, left + width, 2, final_size);
  }
  // Only an upward shift still has d non-zero here. For a remote sysop e then loses one, so the
  // bottom border lands on the last body row.
  if (final_size && st.ScreenRows == 25 && d != 0) e -= st.RemoteMode;
  const int bottom_row = p + 12 + n + e + a;
  v.Colour(c, 0);
  PrintAt(ui, bottom_row, left, bottom);
  Shadow(ui, bottom_row, left + width, 2, final_size);
  Shadow(ui, bottom_row + 1, 42 - 5 * n, width, final_size);
  v.Colour(15, 0);
  if (!colour) w.c = 0;
}

void DrawWindow(Ui& ui, double n, int m, int d, double& c, int& k) {
  WindowArgs w{n, m, d, c, k};
  DrawWindow(ui, w);
  c = w.c;
  k = w.k;
}

void OpenPromptWindow(Ui& ui, double n) {
  double c = ui.state.ColourFlag;
  int k = ui.state.ColourFlag + 9;
  DrawWindow(ui, n, static_cast<int>(n), 0, c, k);
  ui.video().Colour(14, ui.state.ColourFlag);
}

}  // namespace screen
