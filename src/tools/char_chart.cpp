#include "tools/char_chart.h"

#include <cmath>

#include "dos/val.h"
#include "dos/cp437.h"
#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/format.h"

namespace tools {
namespace {

constexpr int kFirstCode = 127;
constexpr int kLastCode = 254;
// The screen under the chart: a page no other window saves to, since the
// chart can open over any of them (F3) and help may open over it (F1).
constexpr int kSavePage = 6;
constexpr int kLeft = 6;  // frame columns
constexpr int kRight = 75;

struct ChartGrid {
  int first_row, row_step, col_step, per_row;
};

ChartGrid GridOf(int screen_rows, int prompt_row_offset) {
  // Columns 9 .. 71 at most: 21 per row in steps of 3, or 16 in steps of 4.
  if (screen_rows <= 25) return {4, 2, 3, 21};
  return {prompt_row_offset - 2, 3, 4, 16};
}

}  // namespace

ChartCell ChartPosition(int screen_rows, int prompt_row_offset, int code) {
  ChartGrid g = GridOf(screen_rows, prompt_row_offset);
  int i = code - kFirstCode;
  return {g.first_row + (i / g.per_row) * g.row_step, 9 + (i % g.per_row) * g.col_step};
}

std::string PickExtendedChar(screen::Ui& ui) {
  video::Video& v = ui.video();
  const int page = v.ActivePage();
  v.PCopy(page, kSavePage);
  const bool cursor = v.CursorVisible();
  const int rows = ui.state.ScreenRows;
  const int p = ui.state.PromptRowOffset;
  ChartGrid g = GridOf(rows, p);
  const int last_row = ChartPosition(rows, p, kLastCode).row + 1;
  const int title_row = g.first_row - 2;
  const int prompt_row = last_row + 2;
  const int frame = ui.state.ColourFlag != 0 ? ui.state.ColourFlag + 9 : 7;

  // Frame and cleared body from the row above the title to the row below
  // the prompt.
  const int width = kRight - kLeft + 1;
  screen::PutText(ui, title_row - 1, kLeft,
                  "╒"_cp.str() + screen::Repeat("═"_cp, width - 2) + "╕"_cp.str(), frame, 0);
  for (int r = title_row; r <= prompt_row; ++r) {
    screen::PutText(ui, r, kLeft, "│"_cp, frame, 0);
    screen::PutText(ui, r, kLeft + 1, std::string(static_cast<std::size_t>(width - 2), ' '), 15, 0);
    screen::PutText(ui, r, kRight, "│"_cp, frame, 0);
  }
  screen::PutText(ui, prompt_row + 1, kLeft,
                  "╘"_cp.str() + screen::Repeat("═"_cp, width - 2) + "╛"_cp.str(), frame, 0);
  screen::PutText(ui, title_row, 27, "« EXTENDED CHARACTER SET »"_cp, 15, 0);
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    ChartCell cell = ChartPosition(rows, p, code);
    screen::PutText(ui, cell.row, cell.column, std::string(1, static_cast<char>(code)), 15, 0);
    screen::PutText(ui, cell.row + 1, cell.column - 1, screen::FormatUsing("###", code),
                    code % 2 == 0 ? 2 : 10, 0);
  }
  const std::string label = "Extended Character #:";
  screen::PutText(ui, prompt_row, 27, label, 14, 0);

  std::string keys;  // the chart's own field never takes the caller's key buffer
  screen::Field f;
  f.column = 26 + static_cast<int>(label.size());  // right after the label
  f.row = prompt_row;
  f.max_length = 4;
  f.style = 1;  // 15 on 5
  f.insert = -1;
  f.key_buffer = &keys;
  f.mode = 1;  // holds F3 while the chart is open
  const int bar = ui.state.BarColour;
  ui.state.BarColour = -1;  // no insert indicator over the caller's bottom bar
  screen::EditField(ui, f);
  ui.state.BarColour = bar;

  v.PCopy(kSavePage, page);
  v.ShowCursor(cursor);
  if (f.result == screen::kFieldEsc) return {};
  double value = dos::Val(f.text);
  if (value < 32 || value > 254 || value != std::floor(value)) return {};
  return std::string(1, static_cast<char>(static_cast<int>(value)));
}

}  // namespace tools
