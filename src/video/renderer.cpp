/*
 * Turns a page of character cells into terminal escape sequences, as colour codes, a plain
 * reprint, a size notice or an incremental frame. A frame compares the page with the cells sent
 * last time and writes the differences, tracking the colour, cursor position and cursor state the
 * terminal should now have. That memory holds only if the returned bytes reach the terminal in
 * order; after other output, Forget must be called so that the next frame starts from a cleared
 * screen.
 */
#include "video/renderer.h"

#include <algorithm>

#include "video/charset.h"

namespace video {

namespace {

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Collects the digits last first, then appends them in reverse. The loop runs at least once, so 0
// gives "0"; v must not be negative.
void AppendInt(std::string& out, int v) {
  char buf[12];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  while (n > 0) out += buf[--n];
}

}  // namespace

// The leading 0 clears whatever was set before, so the result doesn't depend on the previous
// colour. Attribute 0x1F (bright white on blue) gives 0;97;44 locally and 0;1;37;44 for the remote
// flavour.
std::string Sgr(std::uint8_t attr, const RenderOptions& o) {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  const bool hi = (attr & 0x80) != 0;
  std::string s = "\x1b[0";
  if (o.mono) {
    if (fg & 8) s += ";1";
    if (bg != 0) s += ";7";
    if (hi) s += ";5";
  } else if (o.flavour == Flavour::kRemote) {
    s += ';';
    if (fg & 8) s += "1;";
    s += '3';
    AppendInt(s, kAnsi[fg & 7]);
    s += ';';
    if (hi) s += "5;";
    s += '4';
    AppendInt(s, kAnsi[bg]);
  } else {
    s += ';';
    AppendInt(s, (fg & 8 ? 90 : 30) + kAnsi[fg & 7]);
    s += ';';
    AppendInt(s, (hi && o.ice ? 100 : 40) + kAnsi[bg]);
    if (hi && !o.ice) s += ";5";
  }
  s += 'm';
  return s;
}

std::string ScreenReprint(const Video& video, const RenderOptions& options, int through_row) {
  auto shows = [](const Cell& c) { return (c.ch != ' ' && c.ch != 0) || ((c.attr >> 4) & 7) != 0; };
  std::vector<std::string> rows;
  std::size_t last = 0;
  for (int r = 1; r <= video.Rows(); ++r) {
    int end = 0;
    for (int c = 1; c <= kColumns; ++c)
      if (shows(video.At(video.VisualPage(), r, c))) end = c;
    // Each row is printed with a reset after it, so the colour is unknown again here and the first
    // cell must select its own.
    std::string line;
    int attr = -1;
    for (int c = 1; c <= end; ++c) {
      const Cell& cell = video.At(video.VisualPage(), r, c);
      if (cell.attr != attr) {
        line += Sgr(cell.attr, options);
        attr = cell.attr;
      }
      line += GlyphBytes(cell.ch, options.charset);
    }
    rows.push_back(line);
    if (end > 0) last = rows.size();
  }
  // Only ever lengthens the output: with content down to row 3, a through_row of 10 prints 10 rows
  // and one of 2 still prints 3. The inner min keeps the index within the page.
  if (through_row > 0) last = std::max(last, std::min(rows.size(), std::size_t(through_row)));
  std::string out;
  for (std::size_t i = 0; i < last; ++i) out += rows[i] + "\x1b[0m\r\n";
  return out;
}

std::string SizeNotice(int need_rows, int columns, int rows, Charset) {
  std::string text = "Please make the terminal at least 80 x ";
  AppendInt(text, need_rows);
  text += " (it is ";
  AppendInt(text, columns);
  text += " x ";
  AppendInt(text, rows);
  text += ").";
  // Autowrap is off: the words are wrapped here, to the width there is.
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : text.size();
  std::string s = "\x1b[0m\x1b[2J\x1b[H";
  std::size_t line = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + pos, end - pos);
    // The 1 is the space before the word. At width 10, "Please" and "make" need 6 + 1 + 4 = 11, so
    // "make" starts a new line. A word too wide for any line also lands at a line start before it
    // is cut up below.
    if (line > 0 && line + 1 + word.size() > width) {
      s += "\r\n";
      line = 0;
    } else if (line > 0) {
      s += ' ';
      ++line;
    }
    for (; word.size() > width; word.remove_prefix(width)) {  // a word wider than the terminal
      s.append(word.substr(0, width));
      s += "\r\n";
    }
    s.append(word);
    line += word.size();
    pos = end + 1;
  }
  return s;
}

void Renderer::MoveTo(std::string& out, int row, int col) {
  if (row == cur_row_ && col == cur_col_) return;
  out += "\x1b[";
  AppendInt(out, row);
  out += ';';
  AppendInt(out, col);
  out += 'H';
  cur_row_ = row;
  cur_col_ = col;
}

std::string Renderer::Frame(const Video& video, bool full) {
  std::string out;
  const auto& cells = video.PageCells(video.VisualPage());
  // The size test also protects the comparison below, which reads shown_[i] for each cell unless
  // everything is redrawn.
  bool redraw = full || !valid_ || rows_ != video.Rows() || shown_.size() != cells.size();
  if (redraw) {
    out += "\x1b[0m\x1b[2J\x1b[H";
    attr_ = -1;
    cur_row_ = cur_col_ = 1;
    cursor_visible_ = -1;
    cursor_shape_ = -1;
  }
  // Hide the cursor while cells are written, so it does not flicker over
  // the screen; it is put back at the end.
  bool hidden_for_drawing = false;
  for (int r = 1; r <= video.Rows(); ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      std::size_t i = static_cast<std::size_t>((r - 1) * kColumns + (c - 1));
      const Cell& cell = cells[i];
      if (!redraw && cell == shown_[i]) continue;
      // Done at the first changed cell rather than up front, so an unchanged page adds no bytes.
      if (!hidden_for_drawing && cursor_visible_ != 0) {
        out += "\x1b[?25l";
        hidden_for_drawing = true;
        cursor_visible_ = 0;
      }
      // Neighbouring changes share one move: if columns 5 and 6 change, the cursor is already at 6
      // after the first glyph, while a change at 9 needs a new move.
      MoveTo(out, r, c);
      if (cell.attr != attr_) {
        out += Sgr(cell.attr, options_);
        attr_ = cell.attr;
      }
      out += GlyphBytes(cell.ch, options_.charset);
      // With autowrap off the cursor stays on column 80.
      cur_col_ = c < kColumns ? c + 1 : 0;
    }
  }
  shown_ = cells;
  rows_ = video.Rows();
  valid_ = true;

  // The cursor: shape (locally), position, visibility.
  if (options_.flavour == Flavour::kLocal) {
    // Scan lines from 4 down make an underline; higher up a block. Both
    // blink, as the PC's does.
    int shape = video.CursorStart() >= 4 ? 3 : 1;
    if (shape != cursor_shape_) {
      out += "\x1b[";
      AppendInt(out, shape);
      out += " q";
      cursor_shape_ = shape;
    }
  }
  int visible = video.CursorVisible() ? 1 : 0;
  // A hidden cursor is left where drawing stopped. The move comes before the show sequence, so the
  // cursor doesn't appear at the last drawn cell first.
  if (visible) MoveTo(out, video.CursorRow(), video.CursorColumn());
  if (visible != cursor_visible_) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = visible;
  }
  return out;
}

}  // namespace video
