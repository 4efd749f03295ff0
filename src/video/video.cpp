/*
 * Stores text and colour in pages of cells and keeps the cursor and print region that place them.
 * Print feeds characters to WriteChar, which wraps through LineEnd, which in turn scrolls the
 * region when the cursor is on its bottom row. Printed cells go to the active page; Touch raises
 * the generation only when the changed page is the visual one, while cursor and mode changes raise
 * it directly.
 */
#include "video/video.h"

#include <algorithm>
#include <stdexcept>

namespace video {

namespace {

bool SupportedRows(int rows) {
  return rows == 25 || rows == 43 || rows == 50;
}

}  // namespace

// An unsupported count falls back to 25. bottom_ can use rows_ because rows_ is declared first and
// so set first.
Video::Video(int rows) : rows_(SupportedRows(rows) ? rows : 25), bottom_(rows_) {
  pages_.assign(kPageCount, std::vector<Cell>(static_cast<std::size_t>(rows_ * kColumns)));
}

bool Video::SetRows(int rows) {
  if (!SupportedRows(rows)) return false;
  // Asked before anything is touched, so a refusal leaves pages, cursor and region as they were.
  if (mode_request_ && !mode_request_(rows)) return false;
  rows_ = rows;
  pages_.assign(kPageCount, std::vector<Cell>(static_cast<std::size_t>(rows_ * kColumns)));
  active_ = visual_ = 0;
  top_ = 1;
  bottom_ = rows_;
  row_ = col_ = 1;
  ++generation_;
  return true;
}

void Video::SetActivePage(int page) {
  if (page >= 0 && page < kPageCount) active_ = page;
}

void Video::SetVisualPage(int page) {
  if (page >= 0 && page < kPageCount && page != visual_) {
    visual_ = page;
    ++generation_;
  }
}

void Video::Colour(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 15);
}

void Video::Colour(int fg) {
  fg_ = std::clamp(fg, 0, 31);
}

void Video::Locate(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  // Limits to 80, not 81, so a LOCATE cancels a pending wrap.
  col_ = std::clamp(col, 1, kColumns);
  ++generation_;
}

void Video::SetCursorShape(int start, int stop) {
  cursor_start_ = std::clamp(start, 0, 31);
  cursor_stop_ = std::clamp(stop, 0, 31);
  ++generation_;
}

// Row 1, column 1 is 0; row 2, column 1 is 80; row 25, column 80 is 1999. Keeping to the range is
// the caller's duty.
std::size_t Video::Index(int row, int col) const {
  return static_cast<std::size_t>((row - 1) * kColumns + (col - 1));
}

void Video::ScrollRegion() {
  auto& page = pages_[static_cast<std::size_t>(active_)];
  auto first = page.begin() + static_cast<std::ptrdiff_t>(Index(top_, 1));
  auto last = page.begin() + static_cast<std::ptrdiff_t>(Index(bottom_, 1) + kColumns);
  // Source and target overlap, but moving forwards to a lower position reads each row before it is
  // overwritten. In a one-row region nothing moves and the row is just blanked.
  std::move(first + kColumns, last, first);
  std::fill(last - kColumns, last, Cell{' ', Attr()});
  Touch(active_);
}

// A line end moves to column 1 of the next row; on the bottom row of the
// print region the region scrolls instead. Below the region (the rows a
// status line lives on) the cursor stays on the last screen row.
void Video::LineEnd() {
  col_ = 1;
  if (row_ == bottom_) {
    ScrollRegion();
  } else if (row_ < rows_) {
    ++row_;
  }
  ++generation_;
}

void Video::WriteChar(std::uint8_t c) {
  // Column 81 means a wrap is pending: it is carried out only when another character arrives, so
  // filling column 80 of the bottom row doesn't scroll yet.
  if (col_ > kColumns) LineEnd();
  pages_[static_cast<std::size_t>(active_)][Index(row_, col_)] = Cell{c, Attr()};
  Touch(active_);
  ++col_;
}

void Video::PrintNoNewline(std::string_view text) {
  for (char ch : text) WriteChar(static_cast<std::uint8_t>(ch));
  ++generation_;
}

void Video::Print(std::string_view text) {
  PrintNoNewline(text);
  // After column 80 the pending wrap and the line end are one and the same.
  LineEnd();
}

bool Video::SetPrintRegion(int top, int bottom) {
  if (top < 1 || bottom > rows_ || top > bottom) return false;
  top_ = top;
  bottom_ = bottom;
  row_ = top_;
  col_ = 1;
  ++generation_;
  return true;
}

void Video::ResetPrintRegion() {
  top_ = 1;
  bottom_ = rows_;
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void Video::Cls() {
  auto& page = pages_[static_cast<std::size_t>(active_)];
  std::fill(page.begin() + static_cast<std::ptrdiff_t>(Index(top_, 1)),
            page.begin() + static_cast<std::ptrdiff_t>(Index(bottom_, 1) + kColumns),
            Cell{' ', Attr()});
  row_ = top_;
  col_ = 1;
  Touch(active_);
  ++generation_;
}

void Video::ClsScreen() {
  auto& page = pages_[static_cast<std::size_t>(active_)];
  std::fill(page.begin(), page.end(), Cell{' ', Attr()});
  row_ = 1;
  col_ = 1;
  Touch(active_);
  ++generation_;
}

void Video::PCopy(int src, int dst) {
  if (src < 0 || src >= kPageCount || dst < 0 || dst >= kPageCount || src == dst) return;
  pages_[static_cast<std::size_t>(dst)] = pages_[static_cast<std::size_t>(src)];
  Touch(dst);
}

int Video::ScreenChar(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > kColumns) return 0;
  return pages_[static_cast<std::size_t>(active_)][Index(row, col)].ch;
}

int Video::ScreenAttr(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > kColumns) return 0;
  return pages_[static_cast<std::size_t>(active_)][Index(row, col)].attr;
}

const Cell& Video::At(int page, int row, int col) const {
  if (page < 0 || page >= kPageCount || row < 1 || row > rows_ || col < 1 || col > kColumns)
    throw std::out_of_range("video cell outside the screen");
  return pages_[static_cast<std::size_t>(page)][Index(row, col)];
}

void Video::Put(int row, int col, Cell cell) {
  if (row < 1 || row > rows_ || col < 1 || col > kColumns) return;
  pages_[static_cast<std::size_t>(active_)][Index(row, col)] = cell;
  Touch(active_);
}

const std::vector<Cell>& Video::PageCells(int page) const {
  // at() throws for a bad page; a negative one becomes a huge index and throws as well.
  return pages_.at(static_cast<std::size_t>(page));
}

}  // namespace video
