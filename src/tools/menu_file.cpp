/*
 * Turns a menu file into menus whose keys are decoded and whose bar positions are worked out,
 * ready for drawing. The items must be read strictly in file order, since nothing but the counts
 * marks where a menu ends.
 */
#include "tools/menu_file.h"

#include <algorithm>

#include "dos/val.h"
#include "dos/cp437.h"
#include "dos/files.h"
#include "screen/format.h"

namespace tools {

std::string MenuFileName(int kind) {
  return kind == 2 ? "Areamenu.dat" : "Dirmenu.dat";
}

// The length alone picks the form: "083" gives "S", and "K059" gives a zero character followed by
// character 59, with the letter ignored.
std::string MenuKeyFromCode(std::string_view code) {
  if (code.size() == 3) {
    auto c = static_cast<int>(dos::Val(code));
    return std::string(1, static_cast<char>(c & 0xFF));
  }
  if (code.size() == 4) {
    auto c = static_cast<int>(dos::Val(code.substr(1)));
    return std::string{'\0', static_cast<char>(c & 0xFF)};
  }
  return std::string(code);
}

MenuFile ReadMenuFile(const dos::Fs& fs, std::string_view dos_path) {
  dos::ItemReader in(fs, dos_path);
  MenuFile file;
  file.bar = "  ";
  auto menu_count = static_cast<int>(in.ReadNumber());
  // A negative count gives no menus; with a count of 7, the last two are never read.
  menu_count = std::clamp(menu_count, 0, kMaxMenus);
  const std::string separator = "─"_cp;
  for (int m = 0; m < menu_count; ++m) {
    Menu menu;
    menu.title = in.ReadString();
    auto item_count = std::max(0, static_cast<int>(in.ReadNumber()));
    for (int i = 0; i < item_count; ++i) {
      MenuItem item;
      item.text = in.ReadString();
      item.key = MenuKeyFromCode(in.ReadString());
      item.separator = item.text.starts_with(separator);
      // Items past the limit are read (so the next menu starts at its
      // title) but not kept.
      if (i >= kMaxMenuItems) continue;
      menu.width = std::max(menu.width, static_cast<int>(item.text.size()));
      menu.items.push_back(std::move(item));
    }
    // Taken before the title is added. If the first title is "Files", it gets 2 and the next menu
    // gets 2 + 5 + 4 = 11.
    menu.bar_column = static_cast<int>(file.bar.size());
    file.bar += menu.title + "    ";
    file.menus.push_back(std::move(menu));
  }
  return file;
}

}  // namespace tools
