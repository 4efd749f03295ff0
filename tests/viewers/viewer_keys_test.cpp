// The viewers' browser keys headless: Backspace puts the tagged entries'
// files into the HS/Link file list (and, as a door, offers the ZMODEM send).
#include "viewers/viewer_keys.h"

#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "browser/command_table.h"

namespace viewers {
namespace {

using browser_test::Line;

class ViewerKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    browser::RegisterBrowserCommands(site.commands, site.tools);
    RegisterViewerKeys(site.commands);
    site.Index({Line("A.ZIP", 1000, "03-15-95", "Alpha"), Line("B.ZIP", 2000, "03-15-95", "Beta"),
                Line("C.ZIP", 4000, "03-15-95", "Gamma")});
    for (const char* f : {"A.ZIP", "B.ZIP", "C.ZIP"})
      site.dir.Write(std::string("FILES/") + f, "x");
  }
  browser_test::BrowserSite site;
};

TEST_F(ViewerKeysTest, BackspaceListsTheTaggedFilesAndUntagsThem) {
  // Tag A.ZIP and C.ZIP; the list keeps its name for the next Backspace.
  site.Run(" {Down} {Bksp}C:\\LIST.TXT{Enter}{Esc}");
  EXPECT_EQ(site.dir.Read("LIST.TXT"), "C:\\FILES\\A.ZIP\r\nC:\\FILES\\C.ZIP\r\n");
  EXPECT_FALSE(site.dir.Has("HSLINK.TMP"));
  EXPECT_EQ(site.wi.EntryTags[1], 0);
  EXPECT_EQ(site.wi.EntryTags[3], 0);
  // The field offers the last name: Enter and Append add B.ZIP.
  site.Index({Line("A.ZIP", 1000, "03-15-95", "Alpha"), Line("B.ZIP", 2000, "03-15-95", "Beta")});
  site.Run("{Down} {Bksp}{Enter}a{Esc}");
  EXPECT_EQ(site.dir.Read("LIST.TXT"),
            "C:\\FILES\\A.ZIP\r\nC:\\FILES\\C.ZIP\r\nC:\\FILES\\B.ZIP\r\n");
}

TEST_F(ViewerKeysTest, BackspaceWithoutTagsWritesNoList) {
  site.Run("{Bksp}{Esc}");
  EXPECT_FALSE(site.dir.Has("HSLINK.TMP"));
  EXPECT_FALSE(site.dir.Has("LIST.TXT"));
}

TEST_F(ViewerKeysTest, AsADoorBackspaceSendsTheTaggedFilesWithZmodem) {
  site.state.RemoteMode = 1;
  site.state.SetRows(25);
  site.Record("SZ");
  site.Run(" {Down} {Bksp}{Enter}y{Esc}");
  ASSERT_EQ(site.ran.size(), 1u);
  EXPECT_EQ(site.ran[0], "SZ -q -b C:\\FILES\\A.ZIP C:\\FILES\\C.ZIP");
}

}  // namespace
}  // namespace viewers
