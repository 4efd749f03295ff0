// Commands over the tagged entries.
#include "browser/tagged_commands.h"

#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "common/screen_rows.h"
#include "video/keys.h"

namespace browser_test {
namespace {

class BrowserTagged : public ::testing::Test {
 protected:
  void SetUp() override {
    browser::RegisterBrowserCommands(site.commands, site.tools);
    site.Index({Line("A.ZIP", 1000, "03-15-95", "Alpha"), Cont("a2"),
                Line("B.ZIP", 2000, "03-15-95", "Beta"), Cont("b2"), Cont("b3"),
                Line("C.ZIP", 4000, "03-15-95", "Gamma"), Cont("c2")});
  }
  std::vector<int> Tags() {
    return {site.wi.EntryTags[1], site.wi.EntryTags[2], site.wi.EntryTags[3]};
  }
  BrowserSite site;
};

TEST_F(BrowserTagged, CtrlTTagsTheUntaggedAndAddsTheirSizes) {
  // The space tags entry 2 and Ctrl+T then adds 1 and 3. The tags outlast leaving the area but the
  // byte total does not, so the sum is checked below on a fresh index by running the command
  // directly.
  site.Run("{Down} {Ctrl+T}{Esc}");
  EXPECT_EQ(Tags(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(site.wi.TaggedBytes, 0);  // leaving the area clears it
  site.Index({Line("A.ZIP", 1000, "03-15-95", "Alpha"), Line("B.ZIP", 2000, "03-15-95", "B")});
  browser::DrawBrowser(site.b);
  browser::RunTaggedCommand(site.b, [] {
    browser::TaggedCommand c;
    c.on_untagged = true;
    return c;
  }());
  EXPECT_EQ(site.wi.TaggedBytes, 3000);
}

TEST_F(BrowserTagged, CtrlUUntagsAll) {
  site.wi.EntryTags[1] = site.wi.EntryTags[3] = 1;
  // Tags set by hand do not touch the total, so it is set to match: 1000 + 4000.
  site.wi.TaggedBytes = 5000;
  browser::DrawBrowser(site.b);
  // A default TaggedCommand has no action; running it just takes the tags off.
  browser::RunTaggedCommand(site.b, browser::TaggedCommand{});
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(site.wi.TaggedBytes, 0);
}

TEST_F(BrowserTagged, CtrlZEmptiesTheTaggedDescriptionsOnly) {
  site.Run("{Down} {Ctrl+Z}{Esc}");
  const std::string l = site.Listing();
  EXPECT_NE(l.find("a2"), std::string::npos);
  EXPECT_EQ(l.find("b2"), std::string::npos);
  EXPECT_EQ(l.find("b3"), std::string::npos);
  // The first description line stays; the continuation lines of the tagged entry go.
  EXPECT_NE(l.find("Beta"), std::string::npos);
  EXPECT_NE(l.find("c2"), std::string::npos);
}

TEST_F(BrowserTagged, NoTaggedEntryShowsMessageBox1) {
  const auto start = site.clock.NowMs();
  browser::DrawBrowser(site.b);
  std::string box;
  browser::TaggedCommand c;
  c.action = [&](browser::Browser&, std::int64_t) { return true; };
  EXPECT_EQ(browser::RunTaggedCommand(site.b, c), browser::CommandResult::kFullRedraw);
  site.console.Present();
  test_common::ExpectRow(site.console, 12,
                         "▓                  │          NO FILES TAGGED!            │");
  test_common::ExpectRow(site.console, 14,
                         "▓                  │     (Use Spacebar to TAG files)      │");
  // The message box holds for at least 2000 ms, measured on the site's own clock.
  EXPECT_GE(site.clock.NowMs() - start, 2000);
}

TEST_F(BrowserTagged, ActionsRunInListingOrderAndAnEarlyStopKeepsTheRest) {
  site.wi.EntryTags[1] = site.wi.EntryTags[2] = site.wi.EntryTags[3] = 1;
  site.wi.TaggedBytes = 7000;
  browser::DrawBrowser(site.b);
  std::vector<std::string> seen;
  browser::TaggedCommand c;
  c.action = [&](browser::Browser& b, std::int64_t n) {
    // Each entry is loaded into index.Current before its action runs, so the action can read the
    // name there.
    seen.push_back(b.index.Current.EntryText[1]);
    // Returning false ends the run after this entry, which still loses its tag: entry 2 returns
    // false and is untagged, entry 3 is never reached, and 7000 - 1000 - 2000 = 4000 stays.
    return n < 2;  // stop after the second
  };
  browser::RunTaggedCommand(site.b, c);
  EXPECT_EQ(seen, (std::vector<std::string>{"A.ZIP", "B.ZIP"}));
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(site.wi.TaggedBytes, 4000);  // what is still tagged
}

TEST_F(BrowserTagged, PrepareCancelsBeforeAnyEntry) {
  site.wi.EntryTags[2] = 1;
  browser::DrawBrowser(site.b);
  int runs = 0;
  browser::TaggedCommand c;
  c.prepare = [](browser::Browser&) { return false; };
  // The comma expression counts the call and returns true, so runs would show an action started
  // despite the refusal in prepare.
  c.action = [&](browser::Browser&, std::int64_t) { return ++runs, true; };
  browser::RunTaggedCommand(site.b, c);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(site.wi.EntryTags[2], 1);
}

TEST_F(BrowserTagged, IgnoredInExpertMoveMode) {
  site.wi.EntryTags[1] = 1;
  site.b.state.ExpertMove = true;
  site.Run("{Ctrl+U}{Esc}");
  EXPECT_EQ(site.wi.EntryTags[1], 1);
}

}  // namespace
}  // namespace browser_test
