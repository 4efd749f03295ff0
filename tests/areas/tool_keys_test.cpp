// The hub screens' tool keys: the area menu, the drive overview and the
// screen-mode menu, run through the tables as the screens run them.
#include "areas/tool_keys.h"

#include <gtest/gtest.h>

#include "areas/selection.h"
#include "startup/app.h"
#include "tools/tools_fixture.h"
#include "video/keys.h"

namespace tools {
namespace {

using testing::CrLf;

// The keys are looked up in the tables that RegisterToolKeys fills, so each test needs that call,
// made in SetUp, before its first key.
class ToolsAreaHooks : public testing::ToolsTest {
 protected:
  void SetUp() override { areas::RegisterToolKeys(keys, tools); }
  // A key missing from the table is reported by its name; kStay then stands in, since reading an
  // empty optional would throw and end the test early.
  areas::HubResult Press(areas::HubTable& table, const std::string& key) {
    const auto r = areas::RunHubCommand(sel, table, key);
    EXPECT_TRUE(r.has_value()) << video::KeyName(key);
    return r.value_or(areas::HubResult::kStay);
  }
  startup::App app{ui};
  ToolsState tools;
  areas::AreaTable table;
  areas::ConfState conf;
  areas::SelectionState sel_state;
  areas::SelectionHooks hooks;
  areas::HubTables keys;
  // Built from the members above. Members are initialized in the order of declaration, so this one
  // has to come last.
  areas::Selection sel{app, table, conf, sel_state, hooks, keys};
};

TEST_F(ToolsAreaHooks, AreaMenuIsKindTwo) {
  WriteHostFile("Areamenu.dat", CrLf({"1", "Areas,2", "Sort all S,083", "Quit Q,081"}));
  // Up from the first entry wraps round to the last one, which yields Q.
  console.Type("{Up}{Enter}");
  EXPECT_EQ(keys.Areas.PullDownMenu(sel, "/"), "Q");
  EXPECT_EQ(console.video().At(1, 1, 1).ch, 0xDC);  // the area menu's block row
}

// The Esc is queued first because the overview waits for a key before it returns.
TEST_F(ToolsAreaHooks, DriveOverviewAndScreenMode) {
  console.Type("{Esc}");
  EXPECT_EQ(Press(keys.Areas, "H"), areas::HubResult::kRedraw);
  EXPECT_TRUE(tools.Drives.Measured);
  EXPECT_GT(app.start.DriveFree[2], 0);
  console.Type("{Esc}");
  Press(keys.Conferences, "H");
  EXPECT_EQ(TextAt(8, 13, 4), "▐C:▌");
  console.Type("5{Enter}");
  EXPECT_EQ(Press(keys.Conferences, video::Extended(video::AltLetterScan('M'))),
            areas::HubResult::kRedraw);
  EXPECT_EQ(state.ScreenRows, 50);
}

// The counting command replaces the real measurement. Both tables share one Measured flag, so a
// set flag gives no run and a cleared one gives exactly one.
TEST_F(ToolsAreaHooks, DrivesMeasuredByTheBrowserAreNotMeasuredAgain) {
  int runs = 0;
  shell.Register("DFREE", [&runs](dos::CommandContext&) {
    ++runs;
    return 0;
  });
  tools.Drives.Measured = true;  // the browser's H came first
  console.Type("{Esc}");
  Press(keys.Conferences, "H");
  EXPECT_EQ(runs, 0);
  tools.Drives.Measured = false;
  console.Type("{Esc}");
  Press(keys.Areas, "H");
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tools
