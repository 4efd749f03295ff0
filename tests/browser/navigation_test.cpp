// Cursor moves with their beeps, and the space-bar tag.
#include "browser/navigation.h"

#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "common/screen_rows.h"
#include "video/keys.h"

namespace browser_test {
namespace {

// Fixture for cursor keys and tagging. Start lays down the listing and the cursor, Press hands one
// key straight to MoveCursorKey without the browser's key loop, and the beeps counted since Start
// tell whether a key had nowhere to go.
class BrowserNavigation : public ::testing::Test {
 protected:
  void Start(int entries, std::int64_t cursor = 1) {
    site.Index(NumberedListing(entries));
    // The cursor is placed by hand, so Page goes to -1, which matches no page, and the draw must
    // work out the page anew. Beeps are cleared last so that the counts cover the pressed keys
    // alone.
    site.b.state.CursorEntry = cursor;
    site.b.state.Page = -1;
    browser::DrawBrowser(site.b);
    site.console.ClearBeeps();
  }
  std::int64_t Press(const std::string& key) {
    // A key that cannot move the cursor still counts as handled: the result is true and the entry
    // stays the same.
    EXPECT_TRUE(browser::MoveCursorKey(site.b, key));
    return site.b.state.CursorEntry;
  }
  BrowserSite site;
};

TEST_F(BrowserNavigation, PgDnFromEntry5Of30GoesTo27ThenToTheLast) {
  Start(30, 5);
  // A page holds 22 entries: 5 + 22 = 27, row 5 of page 1. The next jump would reach 49, past
  // entry 30, so it lands on the last entry silently; the beep comes once the cursor is already
  // there.
  EXPECT_EQ(Press(video::kKeyPgDn), 27);
  EXPECT_EQ(site.b.state.Page, 1);
  EXPECT_EQ(site.b.state.CursorRow, 5);
  EXPECT_EQ(Press(video::kKeyPgDn), 30);
  EXPECT_EQ(site.BeepsAt(900), 0);
  EXPECT_EQ(Press(video::kKeyPgDn), 30);
  EXPECT_EQ(site.BeepsAt(900), 1);
}

TEST_F(BrowserNavigation, PgUpKeepsTheRowOrGoesHome) {
  Start(30, 27);
  // 27 - 22 = 5 keeps the row; 5 - 22 falls below 1, so the cursor goes to entry 1.
  EXPECT_EQ(Press(video::kKeyPgUp), 5);
  EXPECT_EQ(Press(video::kKeyPgUp), 1);
  EXPECT_EQ(site.BeepsAt(900), 0);
  EXPECT_EQ(Press(video::kKeyPgUp), 1);
  EXPECT_EQ(site.BeepsAt(900), 1);
}

TEST_F(BrowserNavigation, UpAndDownBeepAtTheEnds) {
  Start(23, 1);
  EXPECT_EQ(Press(video::kKeyUp), 1);
  EXPECT_EQ(site.BeepsAt(900), 1);
  EXPECT_EQ(Press(video::kKeyEnd), 23);
  // Pages count from 0, so entry 23 stands alone on page 1, in screen row 3.
  EXPECT_EQ(site.b.state.Page, 1);
  site.console.Present();
  test_common::ExpectRow(site.console, 3, "↑ FILE23.ZIP   03-15-95 Entry 23");
  EXPECT_EQ(Press(video::kKeyDown), 23);
  EXPECT_EQ(site.BeepsAt(900), 2);
  EXPECT_EQ(Press(video::kKeyUp), 22);  // back to the previous page
  EXPECT_EQ(site.b.state.Page, 0);
  EXPECT_EQ(Press(video::kKeyHome), 1);
}

TEST_F(BrowserNavigation, SoundOffMakesTheBeepSilent) {
  Start(3, 1);
  site.state.SoundOn = 0;
  Press(video::kKeyUp);
  EXPECT_EQ(site.BeepsAt(900), 0);
}

TEST_F(BrowserNavigation, EmptyListingOnlyBeeps) {
  Start(0, 1);
  for (const auto& key : {video::kKeyDown, video::kKeyEnd, video::kKeyPgDn, video::kKeyHome})
    EXPECT_EQ(Press(key), 1);
  EXPECT_EQ(site.BeepsAt(900), 4);
  browser::ToggleTag(site.b, site.commands);
  EXPECT_EQ(site.wi.TaggedBytes, 0);
}

TEST_F(BrowserNavigation, OtherKeysAreNoCursorKeys) {
  Start(3, 1);
  EXPECT_FALSE(browser::MoveCursorKey(site.b, "X"));
}

TEST_F(BrowserNavigation, SpaceTagsAndMovesDownAndShowsTheTaggedSize) {
  site.Index({Line("A.ZIP", 2048, "03-15-95", "a"), Line("B.ZIP", 1024, "03-15-95", "b")});
  browser::DrawBrowser(site.b);
  browser::ToggleTag(site.b, site.commands);
  EXPECT_EQ(site.wi.EntryTags[1], 1);
  EXPECT_EQ(site.wi.TaggedBytes, 2048);
  EXPECT_EQ(site.b.state.CursorEntry, 2);
  site.console.Present();
  // 2048 / 1024 gives the 2k.
  EXPECT_EQ(site.console.TextAt(1, 60, 4), "[ 2k");
  EXPECT_EQ(site.console.TextAt(3, 2, 1), "►");
}

TEST_F(BrowserNavigation, SpaceOnTheLastEntryTagsItAndStays) {
  Start(3, 3);
  browser::ToggleTag(site.b, site.commands);
  EXPECT_EQ(site.wi.EntryTags[3], 1);
  EXPECT_EQ(site.b.state.CursorEntry, 3);
  EXPECT_EQ(site.BeepsAt(900), 0);
  browser::ToggleTag(site.b, site.commands);  // again: untagged
  EXPECT_EQ(site.wi.EntryTags[3], 0);
  EXPECT_EQ(site.wi.TaggedBytes, 0);
}

TEST_F(BrowserNavigation, ExpertMoveTagTakesThePickedTarget) {
  Start(3, 1);
  site.b.state.ExpertMove = true;
  // The callback's result, 3, becomes the tag value, while conf and area are filled through the
  // references and kept as the target of entry 1.
  site.commands.PickMoveTarget = [](browser::Browser&, int& conf, int& area) {
    conf = 2;
    area = 7;
    return 3;
  };
  browser::ToggleTag(site.b, site.commands);
  EXPECT_EQ(site.wi.EntryTags[1], 3);
  EXPECT_EQ(listing::TargetOf(site.b.state.MoveTargets, 1), (listing::MoveTarget{2, 7}));
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(3, 16, 6), "MV:2,7");
}

TEST_F(BrowserNavigation, ExpertMoveCancelledPickUntags) {
  Start(3, 1);
  site.b.state.ExpertMove = true;
  site.commands.PickMoveTarget = [](browser::Browser&, int&, int&) { return 0; };
  browser::ToggleTag(site.b, site.commands);
  EXPECT_EQ(site.wi.EntryTags[1], 0);
  EXPECT_EQ(site.wi.TaggedBytes, 0);
  // A cancelled pick still moves the cursor down.
  EXPECT_EQ(site.b.state.CursorEntry, 2);
}

}  // namespace
}  // namespace browser_test
