/*
 * Places clipped text on the screen and builds repeated or fixed-width strings.
 */
#include "tools/draw.h"

namespace tools {

void PutText(screen::Ui& ui, int row, int col, std::string_view s, int fg, int bg) {
  video::Video& v = ui.video();
  if (row < 1 || row > v.Rows()) return;
  // Text starting left of the screen loses its hidden part: at col -1, "ABCDE" drops two
  // characters and prints "CDE" from column 1.
  if (col < 1) {
    auto skip = static_cast<std::size_t>(1 - col);
    s = skip < s.size() ? s.substr(skip) : std::string_view{};
    col = 1;
  }
  if (col > video::kColumns || s.empty()) return;
  const int room = video::kColumns - col + 1;
  s = s.substr(0, static_cast<std::size_t>(room));
  v.Locate(row, col);
  v.Colour(fg, bg);
  v.PrintNoNewline(s);
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Cuts or pads with spaces to exactly width bytes; a width of zero or less gives an empty string.
std::string Fit(std::string_view s, int width) {
  if (width <= 0) return {};
  std::string out(s.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace tools
