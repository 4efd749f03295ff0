// The demo site's menu files through the menu reader and the pull-down.
#include <gtest/gtest.h>

#include "demo/demo_text.h"
#include "tools/menu_file.h"
#include "tools/pull_down_menu.h"
#include "tools_fixture.h"
#include "video/keys.h"

namespace tools {
namespace {

using testing::CrLf;

class ToolsDemoMenus : public testing::ToolsTest {};

TEST_F(ToolsDemoMenus, BrowserMenuReadsAndChooses) {
  WriteHostFile("Dirmenu.dat", CrLf(zolt::demo::BrowserMenuLines()));
  MenuFile f = ReadMenuFile(fs, "Dirmenu.dat");
  ASSERT_EQ(f.menus.size(), 3u);
  EXPECT_EQ(f.menus[0].title, "Files");
  EXPECT_TRUE(f.menus[0].items[4].separator);
  // Lab menu, Up from item 1 wraps to "SHRINK descs  Alt+S" (A031).
  console.Type("{Right}{Up}{Enter}");
  std::string key = "/";
  PullDownMenu(ui, 1, key);
  EXPECT_EQ(key, video::Extended(video::AltLetterScan('S')));
  // View menu, last item: Help (K059 = F1).
  console.Type("{Left}{Up}{Enter}");
  PullDownMenu(ui, 1, key);
  EXPECT_EQ(key, video::Extended(video::scan::kF1));
  // Files: Down over the separator to "Adopt new files W".
  console.Type("{Down}{Down}{Down}{Down}{Enter}");
  PullDownMenu(ui, 1, key);
  EXPECT_EQ(key, "W");
}

TEST_F(ToolsDemoMenus, AreaMenuReadsAndChooses) {
  WriteHostFile("Areamenu.dat", CrLf(zolt::demo::AreaMenuLines()));
  console.Type("{Down}{Down}{Down}{Enter}");  // over the separator to Quit
  std::string key;
  PullDownMenu(ui, 2, key);
  EXPECT_EQ(key, "Q");
}

}  // namespace
}  // namespace tools
