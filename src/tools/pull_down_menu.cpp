/*
 * Runs a menu bar with one open menu on video page 1 and hands back the key of the chosen item.
 * The loop draws, waits for a key, then moves the item, changes the menu or ends. Page 0 is never
 * drawn on, so it serves as the clean background whenever another menu opens, and showing it again
 * removes everything. The open menu is index m and the highlighted entry is index item, which must
 * always belong to that menu.
 */
#include "tools/pull_down_menu.h"

#include <cctype>

#include "dos/cp437.h"
#include "screen/draw.h"
#include "screen/file_helpers.h"
#include "screen/sound.h"
#include "tools/menu_file.h"
#include "video/keys.h"

namespace tools {
namespace {

constexpr int kMenuPage = 1;

// Must run before DrawMenu, which prints the open title over the bar in row 2 and the box's top
// edge over row 3.
void DrawBar(screen::Ui& ui, const MenuFile& file, int kind) {
  if (kind == 2) {
    screen::PutText(ui, 1, 1, screen::Repeat("▄"_cp, 80), 15, 0);
    screen::PutText(ui, 3, 1, screen::Repeat("▀"_cp, 80), 8, 0);
  }
  screen::PutText(ui, 2, 1, screen::Fit(file.bar, 80), 0, 7);
}

// Re-prints the cells under the shadow in dark grey on black.
void ShadowCells(screen::Ui& ui, int row, int col, int count) {
  video::Video& v = ui.video();
  for (int x = col; x < col + count; ++x) {
    // A box near the right or bottom edge can cast its shadow beyond the screen; those cells are
    // skipped.
    if (row < 1 || row > v.Rows() || x < 1 || x > video::kColumns) continue;
    auto ch = static_cast<std::uint8_t>(v.ScreenChar(row, x));
    v.Put(row, x, video::Cell{ch, video::MakeAttr(8, 0)});
  }
}

void DrawMenu(screen::Ui& ui, const Menu& menu, int current) {
  const int col = menu.bar_column - 1;
  screen::PutText(ui, 2, menu.bar_column + 1, " " + menu.title + " ", 15, 0);
  screen::PutText(ui, 3, col, "┌─┘ └"_cp.str() + screen::Repeat("─"_cp, menu.width) + "┐"_cp.str(),
                  8, 7);
  // The border and padding add three cells on each side of the text, and the top and bottom lines
  // come to the same width. A menu of width 12 gives a box 18 wide.
  const int box_width = menu.width + 6;
  int row = 4;
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i, ++row) {
    bool on = i == current;
    screen::PutText(ui, row, col,
                    "│  "_cp.str() + screen::Fit(menu.items[i].text, menu.width) + "  │"_cp.str(),
                    on ? 15 : 8, on ? 0 : 7);
    ShadowCells(ui, row, col + box_width, 2);
  }
  screen::PutText(ui, row, col,
                  "└"_cp.str() + screen::Repeat("─"_cp, menu.width + 4) + "┘"_cp.str(), 8, 7);
  ShadowCells(ui, row, col + box_width, 2);
  // The bottom shadow starts two columns in, so it ends level with the two-column shadow on the
  // right.
  ShadowCells(ui, row + 1, col + 2, box_width);
}

// The next selectable item from `from` in direction step (+1 / -1),
// wrapping at both ends; `from` itself when nothing else can be chosen.
int NextItem(const Menu& menu, int from, int step) {
  const int n = static_cast<int>(menu.items.size());
  int i = from;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the sum from going negative: with 4 items, going up from 0 gives (0 - 1 + 4)
    // % 4 = 3. After n tries the search is back at its start, so a menu of separators cannot loop
    // forever.
    i = (i + step + n) % n;
    if (!menu.items[i].separator) return i;
  }
  return from;
}

// The result can still be a separator, or 0 in an empty menu, so the caller tests the item before
// using it.
int FirstItem(const Menu& menu) {
  if (menu.items.empty()) return 0;
  if (!menu.items[0].separator) return 0;
  return NextItem(menu, 0, 1);
}

}  // namespace

void PullDownMenu(screen::Ui& ui, int kind, std::string& key) {
  const std::string name = MenuFileName(kind);
  if (screen::FileMissing(ui.fs, name) != 0) {
    screen::Beep(ui);
    key.clear();
    return;
  }
  // Read while page 0 is still shown, so a dos::Error leaves the pages and the cursor as they
  // were.
  MenuFile file = ReadMenuFile(ui.fs, name);
  // Every way out that chooses nothing relies on this to return "".
  key.clear();
  if (file.menus.empty()) {
    screen::Beep(ui);
    return;
  }
  video::Video& v = ui.video();
  v.PCopy(0, kMenuPage);
  v.SetActivePage(kMenuPage);
  v.SetVisualPage(kMenuPage);
  const bool cursor = v.CursorVisible();
  v.ShowCursor(false);

  int m = 0;
  int item = FirstItem(file.menus[0]);
  // Set when another menu opens. Moving within a menu only redraws its box in the same place,
  // which needs no fresh background.
  bool whole = true;
  for (;;) {
    if (whole) {
      v.PCopy(0, kMenuPage);  // the previous menu's box and shadow go away
      DrawBar(ui, file, kind);
      whole = false;
    }
    DrawMenu(ui, file.menus[m], item);
    std::string k = ui.console.WaitKey();
    if (k.size() == 1) k[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    const Menu& menu = file.menus[m];
    const int menus = static_cast<int>(file.menus.size());
    if (k == video::kKeyRight || k == video::kKeyLeft) {
      // Going left adds menus - 1 instead of subtracting 1, so the index stays positive: with 3
      // menus, 0 goes to 2.
      m = (m + (k == video::kKeyRight ? 1 : menus - 1)) % menus;
      item = FirstItem(file.menus[m]);
      whole = true;
    } else if (k == video::kKeyDown && !menu.items.empty()) {
      item = NextItem(menu, item, 1);
    } else if (k == video::kKeyUp && !menu.items.empty()) {
      item = NextItem(menu, item, -1);
    } else if (k == std::string(1, video::kEsc)) {
      break;
    } else if (k == std::string(1, video::kEnter)) {
      // Enter on a separator or in an empty menu closes the menu with an empty key.
      if (!menu.items.empty() && !menu.items[item].separator) key = menu.items[item].key;
      break;
    }
  }
  v.SetActivePage(0);
  v.SetVisualPage(0);
  v.ShowCursor(cursor);
}

}  // namespace tools
