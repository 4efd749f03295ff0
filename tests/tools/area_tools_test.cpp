/*
 * Checks that RegisterAreaTools fills the area screen's hooks with the pull-down menu, the drive
 * measurement and table, and the screen mode question. The hooks work on the app and ToolsState
 * given at registration, so the tests read results from those two.
 */
#include "tools/area_tools.h"

#include <gtest/gtest.h>

#include "startup/app.h"
#include "tools_fixture.h"

namespace tools {
namespace {

using testing::CrLf;

class ToolsAreaHooks : public testing::ToolsTest {
 protected:
  void SetUp() override { RegisterAreaTools(hooks, app, tools); }
  startup::App app{ui};
  ToolsState tools;
  areas::SelectionHooks hooks;
};

TEST_F(ToolsAreaHooks, AreaMenuIsKindTwo) {
  WriteHostFile("Areamenu.dat", CrLf({"1", "Areas,2", "Sort all S,083", "Quit Q,081"}));
  // Up from the first item wraps to the last, whose code 081 is the character Q.
  console.Type("{Up}{Enter}");
  EXPECT_EQ(hooks.PullDownMenu(2, "/"), "Q");
  EXPECT_EQ(console.video().At(1, 1, 1).ch, 0xDC);  // the area menu's block row
}

TEST_F(ToolsAreaHooks, DriveOverviewAndScreenMode) {
  hooks.MeasureDrives();
  EXPECT_TRUE(tools.Drives.Measured);
  EXPECT_GT(app.start.DriveFree[2], 0);
  console.Type("{Esc}");
  hooks.ShowDriveSpace();
  EXPECT_EQ(TextAt(8, 13, 4), "▐C:▌");
  console.Type("5{Enter}");
  EXPECT_EQ(hooks.ScreenModeMenu(), 50);
}

TEST_F(ToolsAreaHooks, DrivesMeasuredByTheBrowserAreNotMeasuredAgain) {
  int runs = 0;
  shell.Register("DFREE", [&runs](dos::CommandContext&) {
    ++runs;
    return 0;
  });
  tools.Drives.Measured = true;  // the browser's H came first
  hooks.MeasureDrives();
  EXPECT_EQ(runs, 0);
  tools.Drives.Measured = false;
  hooks.MeasureDrives();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tools
