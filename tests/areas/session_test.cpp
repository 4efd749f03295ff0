/*
 * Tests opening a conference and the loop that leads from the conference screen through the area
 * screen to the file browser and back. The first group calls OpenConference directly and looks at
 * the current conference, the screen position, the conference flags and the beeps. The second
 * queues keys, replaces the browser with a hook that records the listing it was given, and lets
 * the loop run until it quits. What the hook returns decides where the loop goes next, so the keys
 * and the prepared exits have to match.
 */
#include "areas/session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "areas/areas_site.h"
#include "areas/open_conference.h"
#include "startup/main_sequence.h"

namespace areas {
namespace {

using areas_test::AreasSite;

// Inheriting the site makes its state, such as sel, conf and app, directly usable in the tests,
// and each test gets a new one.
class OpenConferenceTest : public ::testing::Test, public AreasSite {};

TEST_F(OpenConferenceTest, MakesTheConferenceCurrent) {
  EXPECT_TRUE(OpenConference(sel, 3));
  EXPECT_EQ(conf.CurrentConf, 3);
  EXPECT_EQ(conf.CurrentConfText, "3");
  EXPECT_EQ(conf.ConfName, "Conf 3");
  EXPECT_EQ(conf.ConfListPath, "C:\\PCB\\CONF3.LST");
  EXPECT_TRUE(Beeps().empty());
}

// Opening the same conference again keeps the position: top 5 and row 3 highlight area 5 + 3 - 1 =
// 7. Areas of another conference have nothing to do with that position, so it goes back to 1 and
// 1.
TEST_F(OpenConferenceTest, AnotherConferenceStartsTheAreaScreenAtItsTop) {
  ASSERT_TRUE(OpenConference(sel, 1));
  sel_state.AreaTop = 5;
  sel_state.AreaRow = 3;
  ASSERT_TRUE(OpenConference(sel, 1));
  EXPECT_EQ(sel_state.HighlightedArea(), 7);
  ASSERT_TRUE(OpenConference(sel, 2));
  EXPECT_EQ(sel_state.AreaTop, 1);
  EXPECT_EQ(sel_state.AreaRow, 1);
}

// The single entry in tools shows that the add tool is tried once and not in a loop. When the list
// is still missing, only this conference's flag turns to N.
TEST_F(OpenConferenceTest, MissingListGoesToTheAddToolOnceThenIsDisabled) {
  std::filesystem::remove(site.Host("pcb/conf2.lst"));
  EXPECT_FALSE(OpenConference(sel, 2));
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].first, 'A');
  EXPECT_EQ(app.settings.ConfFlags[2], 'N');
  EXPECT_EQ(app.settings.ConfFlags[1], 'Y');
  EXPECT_EQ(Beeps().size(), 1u);
}

TEST_F(OpenConferenceTest, AListTheAddToolCreatesIsOpened) {
  std::filesystem::remove(site.Host("pcb/conf2.lst"));
  // This tool creates the list with one area, so the second attempt to open the conference
  // succeeds and the flag stays Y.
  RegisterDirectoryTools(keys, [this](Selection&, char, int) { SetAreas(2, 1); });
  EXPECT_TRUE(OpenConference(sel, 2));
  EXPECT_EQ(app.settings.ConfFlags[2], 'Y');
}

// With type 4 the add tool is not called, but the conference is still disabled.
TEST_F(OpenConferenceTest, TextListsAreNotRepaired) {
  app.settings.BbsType = 4;
  std::filesystem::remove(site.Host("pcb/conf2.lst"));
  EXPECT_FALSE(OpenConference(sel, 2));
  EXPECT_TRUE(tools.empty());
  EXPECT_EQ(app.settings.ConfFlags[2], 'N');
}

TEST_F(OpenConferenceTest, ConferenceWithoutAreaListIsRefused) {
  std::string confs = site.Get("CONFS.DAT");
  // Conference 1's record starts at byte 100 and its area list path at offset 35. Writing exactly
  // 65 blanks over it keeps the following records in place.
  confs.replace(100 + 35, 65, std::string(65, ' '));
  site.Put("CONFS.DAT", confs);
  EXPECT_FALSE(OpenConference(sel, 1));
  EXPECT_EQ(app.settings.ConfFlags[1], 'Y');  // refused, not disabled
  EXPECT_EQ(Beeps().size(), 1u);
}

// With ConfMax 0 the data of conference 0 is used whatever number is asked for, yet the text keeps
// the 4 that was requested.
TEST_F(OpenConferenceTest, WithoutConferencesConferenceZeroIsLookedUp) {
  app.settings.ConfMax = 0;
  EXPECT_TRUE(OpenConference(sel, 4));
  EXPECT_EQ(conf.CurrentConf, 0);
  EXPECT_EQ(conf.CurrentConfText, "4");
  EXPECT_EQ(conf.ConfName, "Conf 0");
}

// The whole selection loop with a recording browser.
class AreaSession : public ::testing::Test, public AreasSite {
 protected:
  // Once the prepared exits are used up, the hook returns kReopenConference, so a test lists only
  // the exits that differ.
  AreaSession() {
    hooks.Browse = [this](const SelectedArea& a) {
      browsed.push_back(a.ListingPath);
      return leave.empty() ? BrowserExit::kReopenConference : Next();
    };
  }
  // Takes the exits in order. leave must not be empty here, which the hook checks before calling.
  BrowserExit Next() {
    BrowserExit e = leave.front();
    leave.erase(leave.begin());
    return e;
  }
  std::vector<std::string> browsed;
  std::vector<BrowserExit> leave;
};

TEST_F(AreaSession, ConferenceAreaBrowserJoinAndBack) {
  // Only the first browser run asks to join; the second falls back to reopening its conference,
  // whose area screen then gets the Esc.
  leave = {BrowserExit::kJoinConference};
  console.Type("{Down}{Enter}");  // conference 1
  console.Type("2");              // its area 2: the browser
  console.Type("3{Enter}");       // Join Conference #: 3
  console.Type("1");              // conference 3, area 1: the browser again
  console.Type("{Esc}");          // back from its area screen
  console.Type("Q");
  EXPECT_EQ(RunSelection(sel, SelectionStart::kConferenceScreen), SelectionEnd::kQuit);
  EXPECT_EQ(browsed, (std::vector<std::string>{"C:\\PCB\\C1\\DIR2.TXT", "C:\\PCB\\C3\\DIR1.TXT"}));
  // Back on the conference screen: the starting conference again.
  EXPECT_EQ(conf.CurrentConf, 0);
  EXPECT_EQ(sel_state.ConfRow, 0);
}

// The refused join must not lose the place: the following 3 picks area 3 of conference 0, as the
// second recorded path shows.
TEST_F(AreaSession, JoinToADisabledConferenceReopensTheCurrentOne) {
  app.settings.ConfFlags[5] = 'N';
  leave = {BrowserExit::kJoinConference};
  console.Type("{Enter}2");
  console.Type("5{Enter}");  // disabled: beep, conference 0 again
  console.Type("3");
  console.Type("{Esc}Q");
  EXPECT_EQ(RunSelection(sel, SelectionStart::kConferenceScreen), SelectionEnd::kQuit);
  EXPECT_EQ(browsed, (std::vector<std::string>{"C:\\PCB\\C0\\DIR2.TXT", "C:\\PCB\\C0\\DIR3.TXT"}));
  EXPECT_EQ(Beeps().size(), 1u);
}

TEST_F(AreaSession, MainBoardGoesStraightToItsAreas) {
  // A separate site without conferences is needed, so the fixture's own site and hook are not used
  // here.
  AreasSite single(0);
  std::vector<std::string> browsed_here;
  single.hooks.Browse = [&](const SelectedArea& a) {
    browsed_here.push_back(a.ListingPath);
    return BrowserExit::kReopenConference;
  };
  single.console.Type("1");      // area 1 at once, then back on the area screen
  single.console.Type("{Esc}");  // the conference screen: nothing to choose
  EXPECT_EQ(RunSelection(single.sel, SelectionStart::kMainBoard), SelectionEnd::kQuit);
  EXPECT_EQ(browsed_here, (std::vector<std::string>{"C:\\PCB\\C0\\DIR1.TXT"}));
  // No key may be left over: Esc alone has to end the run, without a Q.
  EXPECT_EQ(single.console.PendingKeys(), 0u);
}

// Enters the loop as if a browser had just returned. The hook did not see that earlier run, so
// only the area picked with 3 is recorded.
TEST_F(AreaSession, ContinuesAfterAReusedBrowserRun) {
  Current(2);
  console.Type("3{Esc}Q");
  EXPECT_EQ(ContinueAfterBrowser(sel, BrowserExit::kReopenConference), SelectionEnd::kQuit);
  EXPECT_EQ(browsed, (std::vector<std::string>{"C:\\PCB\\C2\\DIR3.TXT"}));
}

// The key 4 finds an area only if the list is read again after the tool has written four areas.
TEST_F(AreaSession, AToolReopensTheConferenceWithTheNewList) {
  RegisterDirectoryTools(keys, [this](Selection&, char letter, int) {
    if (letter == 'A') SetAreas(0, 4);
  });
  console.Type("{Enter}A4{Esc}Q");
  EXPECT_EQ(RunSelection(sel, SelectionStart::kConferenceScreen), SelectionEnd::kQuit);
  EXPECT_EQ(browsed, (std::vector<std::string>{"C:\\PCB\\C0\\DIR4.TXT"}));
}

}  // namespace
}  // namespace areas
