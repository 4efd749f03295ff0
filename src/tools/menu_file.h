// A pull-down menu file (Dirmenu.dat for the browser, Areamenu.dat for the
// area screen), read item by item (an item ends at a comma or a line end):
//
//   3                      number of menus (up to 5)
//   Files,8                title, number of items (up to 21)
//   Move tagged  M,077     item text, key code
//   ──────────,000         a text starting with "─" is a separator
//   Help        F1,K059
//
// Key codes: 3 characters = a decimal character code ("083" = "S"); 4
// characters = a letter and a decimal scan code (an extended key, "K059" =
// F1); anything else is the key as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace tools {

inline constexpr int kMaxMenus = 5;
inline constexpr int kMaxMenuItems = 21;

struct MenuItem {
  std::string text;
  std::string key;  // the key the item stands for, already decoded
  bool separator = false;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
  int bar_column = 0;  // length of the bar text before the title
  int width = 0;       // length of the longest item
};

struct MenuFile {
  std::vector<Menu> menus;
  std::string bar;  // "  " + each title + "    "
};

// The menu file of a kind: 1 "Dirmenu.dat", 2 "Areamenu.dat".
std::string MenuFileName(int kind);

// The key of a key code.
std::string MenuKeyFromCode(std::string_view code);

// Reads a menu file (dos::Error when it cannot be read or ends early).
// Counts above the limits keep the first menus and items only.
MenuFile ReadMenuFile(const dos::Fs& fs, std::string_view dos_path);

}  // namespace tools
