// The virtual PC text video: pages of 80 x rows cells, each a CP437 byte and
// a PC attribute byte, with the classic console idioms on top.
//
// Owns the pages, the cursor, the current colour and the print region.
// Invariants: every page has Rows() x 80 cells; the cursor row is 1..Rows(),
// the cursor column 1..81 (81 = a wrap is pending after column 80 was
// written, as the PC does, so writing the last cell never scrolls).
// Positions are 1-based (row, column) as LOCATE takes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace video {

inline constexpr int kColumns = 80;
inline constexpr int kPageCount = 8;

// PC attribute byte: bits 0-3 foreground, 4-6 background, 7 blink (or a
// bright background when blinking is switched off, the iCE mode).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Builds an attribute byte from COLOR-style numbers: fg 0-31 (16-31 blink),
// bg 0-15 (8-15 set bit 7, the bright background of the iCE mode).
constexpr std::uint8_t MakeAttr(int fg, int bg) {
  int a = (fg & 15) | ((bg & 7) << 4);
  if ((fg & 16) != 0 || (bg & 8) != 0) a |= 0x80;
  return static_cast<std::uint8_t>(a);
}

class Video {
 public:
  // Asked when the program sets a row count; returns false when the display
  // refuses it. Without one, 25, 43 and 50 rows are always granted.
  using ModeRequest = std::function<bool(int rows)>;

  explicit Video(int rows = 25);

  int Rows() const { return rows_; }
  static constexpr int Columns() { return kColumns; }

  // Sets an 80-column mode of 25, 43 or 50 rows (anything else is refused).
  // Granted: all pages are cleared to 7 on 0, page 0 is active and visual,
  // the print region is the whole screen, the cursor is at 1,1.
  // Refused: returns false and nothing changes.
  bool SetRows(int rows);
  void SetModeRequest(ModeRequest request) { mode_request_ = std::move(request); }

  // SCREEN ,, active, visual. Pages outside 0..kPageCount-1 are ignored.
  void SetActivePage(int page);
  void SetVisualPage(int page);
  int ActivePage() const { return active_; }
  int VisualPage() const { return visual_; }

  // COLOR fg, bg; COLOR fg keeps the background.
  void Colour(int fg, int bg);
  void Colour(int fg);
  int Foreground() const { return fg_; }  // 0-31
  int Background() const { return bg_; }  // 0-15
  std::uint8_t Attr() const { return MakeAttr(fg_, bg_); }

  // LOCATE row, col (clamped to the screen).
  void Locate(int row, int col);
  // LOCATE ,, visible and LOCATE ,,, start, stop (scan lines 0-7).
  // Showing or hiding the cursor changes what the terminal shows, so it is
  // a change to present like any cell.
  void ShowCursor(bool visible) {
    if (visible != cursor_visible_) ++generation_;
    cursor_visible_ = visible;
  }
  void SetCursorShape(int start, int stop);
  int CursorRow() const { return row_; }                                  // CSRLIN
  int CursorColumn() const { return col_ > kColumns ? kColumns : col_; }  // POS(0)
  bool CursorVisible() const { return cursor_visible_; }
  int CursorStart() const { return cursor_start_; }
  int CursorStop() const { return cursor_stop_; }

  // PRINT text; (no line end) and PRINT text (line end). Characters go to
  // the active page in the current colour; after column 80 the text wraps
  // to the next row, and a line end or wrap on the bottom row of the print
  // region scrolls the region up one row. Control bytes are stored as the
  // glyphs they are on the PC (no BEL/CR/LF interpretation).
  void PrintNoNewline(std::string_view text);
  void Print(std::string_view text);
  void Print() { Print(std::string_view{}); }

  // VIEW PRINT top TO bottom; ResetPrintRegion() is VIEW PRINT alone.
  // An invalid region is ignored (returns false).
  bool SetPrintRegion(int top, int bottom);
  void ResetPrintRegion();
  int RegionTop() const { return top_; }
  int RegionBottom() const { return bottom_; }

  // CLS: clears the print region in the current colour, cursor to its top.
  void Cls();
  // Clears the whole active page in the current colour, cursor to 1,1.
  void ClsScreen();
  // PCOPY src, dst.
  void PCopy(int src, int dst);

  // SCREEN(r, c) and SCREEN(r, c, 1) on the active page; 0 outside.
  int ScreenChar(int row, int col) const;
  int ScreenAttr(int row, int col) const;

  // Direct cell access for renderers and tests.
  const Cell& At(int page, int row, int col) const;
  void Put(int row, int col, Cell cell);  // active page, ignored outside
  const std::vector<Cell>& PageCells(int page) const;

  // Counts every change of the visual page's content, the cursor or the
  // mode, so a renderer can skip a frame when nothing happened.
  std::uint64_t Generation() const { return generation_; }

 private:
  void WriteChar(std::uint8_t c);
  void LineEnd();
  void ScrollRegion();
  std::size_t Index(int row, int col) const;
  void Touch(int page) {
    if (page == visual_) ++generation_;
  }

  int rows_;
  std::vector<std::vector<Cell>> pages_;
  int active_ = 0;
  int visual_ = 0;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int col_ = 1;
  bool cursor_visible_ = false;
  int cursor_start_ = 6;
  int cursor_stop_ = 7;
  int top_ = 1;
  int bottom_;
  std::uint64_t generation_ = 1;
  ModeRequest mode_request_;
};

}  // namespace video
