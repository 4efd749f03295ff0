/*
 * Draws a title chosen by kind and, below it, one line with the file's name and size. Another kind
 * gets no title but still gets the file line.
 */
#include "tools/credit_header.h"

#include <string>

#include "dos/cp437.h"
#include "screen/draw.h"
#include "screen/format.h"

namespace tools {

void ShowCreditHeader(screen::Ui& ui, int kind, std::string_view name, double size) {
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  if (kind == 1) screen::PutText(ui, p + 9, 30, "« ZOLT FILE NUKER »"_cp, 15, 0);
  if (kind == 2) screen::PutText(ui, p + 9, 32, "« BONUS CREDIT »"_cp, 15, 0);
  if (kind == 3) screen::PutText(ui, p + 9, 31, "« WARNING LETTER »"_cp, 15, 0);
  int col = 20;
  // Each part moves col past its text: "Filename: " fills columns 20-29, so the name starts at 30.
  auto part = [&](std::string_view text, int fg) {
    screen::PutText(ui, p + 11, col, text, fg, bg);
    col += static_cast<int>(text.size());
  };
  part("Filename: ", 14);
  part(name, 15);
  part("  Size: ", 14);
  part(screen::NumberTextTrimmed(size), 15);
}

}  // namespace tools
