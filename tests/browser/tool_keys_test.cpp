#include "browser/tool_keys.h"

#include <gtest/gtest.h>

#include "areas/area_table.h"
#include "browser/command_table.h"
#include "listing/work_index.h"
#include "startup/app.h"
#include "tools/tools_fixture.h"
#include "video/keys.h"

namespace tools {
namespace {

using browser::CommandResult;
using testing::CrLf;

// A listing line in the example layout: name 1-12, size 14-21, date 24-31,
// description from 34.
std::string Line(const std::string& name, const std::string& size, const std::string& date,
                 const std::string& desc) {
  // Each resize pads to the column before the next field. The size is right-aligned in 8 places,
  // so "12345" gets 3 blanks; it must not be longer than 8, because the subtraction is unsigned.
  std::string l = name;
  l.resize(13, ' ');
  l += std::string(8 - size.size(), ' ') + size;
  l.resize(23, ' ');
  l += date;
  l.resize(33, ' ');
  return l + desc;
}

class ToolsBrowserKeys : public testing::ToolsTest {
 protected:
  void SetUp() override {
    layout = listing::ExampleLayout();
    layout.WorkDir = "C:\\ZLTWORK\\";
    fs.MkDir("C:\\FILES");
    WriteHostFile("FILES/DIR1", CrLf({Line("GAME.ZIP", "12345", "03-15-95", "A game"),
                                      Line("TOOL.ZIP", "999", "03-16-95", "A tool")}));
    // BuildIndex reads the listing from this path, so the file and the path must both be in place
    // first.
    index.ListingPath = "C:\\FILES\\DIR1";
    listing::BuildIndex(fs, layout, index);
    bstate.AreaPathOfList = "C:\\FILES\\";
    // Stands in for COMP and records its arguments.
    shell.Register("COMP", [this](dos::CommandContext& c) {
      compared.push_back(c.args);
      return 0;
    });
    browser::RegisterToolKeys(table, tools);
  }
  CommandResult Press(const std::string& key) {
    const browser::Command* c = table.Find(key);
    EXPECT_NE(c, nullptr) << video::KeyName(key);
    // An unregistered key fails the test but yields kNothing instead of a call through null.
    return c != nullptr ? c->run(b, key) : CommandResult::kNothing;
  }

  startup::App app{ui};
  listing::ListingLayout layout;
  listing::WorkIndex index;
  areas::ConfState conf;
  areas::AreaTable areas;
  browser::BrowserState bstate;
  browser::CommandTable table;
  ToolsState tools;
  // Declared after the members it is built from, since members are constructed in declaration
  // order. It works on these same objects, so a test can set bstate and the handler sees it.
  browser::Browser b{app, layout, index, conf, areas, bstate};
  std::vector<std::vector<std::string>> compared;
};

TEST_F(ToolsBrowserKeys, CompareTakesTheCursorFile) {
  bstate.CursorEntry = 2;
  console.Type("OLD.ZIP{Enter}");
  EXPECT_EQ(Press("Y"), CommandResult::kFullRedraw);
  ASSERT_EQ(compared.size(), 1u);
  // The cursor file comes first, and the typed name, given without a path, is completed with the
  // listing's directory.
  EXPECT_EQ(compared[0], (std::vector<std::string>{"C:\\FILES\\TOOL.ZIP", "C:\\FILES\\OLD.ZIP"}));
  EXPECT_TRUE(table.Find("Y")->needs_entries);
}

TEST_F(ToolsBrowserKeys, DigitsAndAltMOpenTheScreenModeMenu) {
  console.Type("{Down}{Enter}");
  EXPECT_EQ(Press("7"), CommandResult::kFullRedraw);
  EXPECT_EQ(state.ScreenRows, 43);
  // Three rows are kept outside the list: 43 - 3 = 40.
  EXPECT_EQ(state.ListRows, 40);
  console.Type("{Up}{Enter}");  // starts on 43 now
  Press(video::Extended(video::AltLetterScan('M')));
  EXPECT_EQ(state.ScreenRows, 25);
  for (char d = '1'; d <= '9'; ++d) EXPECT_TRUE(table.Has(std::string(1, d))) << d;
  // Both menus used up exactly the keys typed for them.
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsBrowserKeys, DriveOverviewMeasuresOnce) {
  console.Type("{Esc}");
  EXPECT_EQ(Press("H"), CommandResult::kFullRedraw);
  EXPECT_TRUE(tools.Drives.Measured);
  EXPECT_GT(app.start.DriveFree[2], 0);
  EXPECT_EQ(TextAt(state.PromptRowOffset + 8, 13, 4), "▐C:▌");
}

TEST_F(ToolsBrowserKeys, CtrlXRunsTheConfiguredShellAndRestoresTheMode) {
  std::vector<std::string> ran;
  shell.Register("MYSHELL", [&](dos::CommandContext& c) {
    ran.push_back(c.name);
    return 0;
  });
  app.settings.DosShell = "MYSHELL";
  state.SetRows(43);
  // State and video are switched together so that both start from 43 rows.
  console.video().SetRows(43);
  EXPECT_EQ(Press(video::CtrlKey('X')), CommandResult::kFullRedraw);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(console.video().Rows(), 43);
  EXPECT_TRUE(table.Has(video::Extended(video::AltLetterScan('X'))));
}

TEST_F(ToolsBrowserKeys, PullDownMenuOneIsTheBrowserMenu) {
  ASSERT_TRUE(table.PullDownMenu);
  WriteHostFile("Dirmenu.dat", CrLf({"1", "Files,2", "Move M,077", "Copy C,067"}));
  console.Type("{Down}{Enter}");
  // {Down} picks the second item, whose code 067 is read as decimal: 67 is the letter C.
  EXPECT_EQ(table.PullDownMenu(b), "C");
}

}  // namespace
}  // namespace tools
