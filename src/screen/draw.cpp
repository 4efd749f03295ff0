/*
 * Builds padded and repeated text for drawing and hands positioned prints on to PrintAt.
 */
#include "screen/draw.h"

#include "screen/window.h"

namespace screen {

void PutText(screen::Ui& ui, int row, int col, std::string_view s, int fg, int bg) {
  PrintAt(ui, row, col, s, fg, bg);
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string Fit(std::string_view s, int width) {
  // Must come before the casts: a negative width would turn into a huge unsigned size.
  if (width <= 0) return {};
  std::string out(s.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace screen
