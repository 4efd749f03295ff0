// The browser screen: page arithmetic, rows of both views, the header row
// and the description pane.
#include "browser/browser_screen.h"

#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "common/screen_rows.h"

namespace browser_test {
namespace {

using browser::PageCount;
using browser::PageOf;
using browser::RowOf;
using test_common::ExpectRow;

// Checks the page arithmetic on its own, then draws whole browser screens on a headless console
// and compares text and colour attributes cell by cell. The drawing tests fill a listing through
// the site, set fields of the browser state, call DrawBrowser and then Present, and only then read
// the console. Entries sit 22 to a page on screen rows 3 to 24, below the title and header rows
// and above the bottom bar. Sizes in the file-check view come from the listing, while the status
// comes from the download directory.
struct PageCase {
  std::int64_t entry;
  std::int64_t page;
  int row;
};

TEST(BrowserPages, EntriesMapToPagesAndRowsOf22) {
  // Pages count from 0 and rows from 1. Entry 23 gives page (23 - 1) / 22 = 1 with remainder 0, so
  // row 1; entry 22 is still row 22 of page 0.
  const PageCase cases[] = {{1, 0, 1}, {22, 0, 22}, {23, 1, 1}, {44, 1, 22}, {45, 2, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(PageOf(c.entry, 22), c.page) << "entry " << c.entry;
    EXPECT_EQ(RowOf(c.entry, 22), c.row) << "entry " << c.entry;
  }
}

TEST(BrowserPages, PageCountInTitle) {
  EXPECT_EQ(PageCount(45, 22), 3);
  EXPECT_EQ(PageCount(44, 22), 2);
  EXPECT_EQ(PageCount(22, 22), 1);
  // An empty listing still counts as one page, so the title never reads "1 of 0".
  EXPECT_EQ(PageCount(0, 22), 1);
}

TEST(BrowserPages, KilobytesRoundAndOverflow) {
  struct Case {
    double size;
    std::string text;
  };
  // A kilobyte is 1024 bytes: 1536 is 1.5 and shows 2, 1535 is just below and shows 1. 10'240'000
  // bytes make 10000, too wide for four digits, so the field fills with asterisks; 10'238'975
  // still rounds to 9999.
  const Case cases[] = {
      {1536, "   2k"}, {1535, "   1k"}, {0, "   0k"}, {10'240'000, "****k"}, {10'238'975, "9999k"}};
  for (const auto& c : cases) EXPECT_EQ(browser::KilobyteText(c.size, "####k"), c.text) << c.size;
}

// Each test gets its own site, so state set by one does not reach another.
class BrowserScreen : public ::testing::Test {
 protected:
  BrowserSite site;
};

TEST_F(BrowserScreen, FirstPageOf45EntriesShowsRows1To22AndThreePages) {
  site.Index(NumberedListing(45));
  site.b.state.CursorEntry = 1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  ExpectRow(site.console, 1,
            "  ≡ ZΩLT v1.05 ≡ Area # 1: \"Test Files\"                                Pg 1 oƒ 3");
  ExpectRow(site.console, 2,
            " Filename      Date      Description              FILE01.ZIP      Siz  # 1 oƒ 45");
  // Entries 1 to 22 on rows 3 to 24 behind the scroll track (arrows at its
  // ends, the thumb on row 4); entry 23 is on the next page.
  for (int r = 3; r <= 24; ++r) {
    // The order of the tests matters: the arrows own rows 3 and 24, the thumb row 4, and the plain
    // track what is left.
    const std::string track = r == 3 ? "↑" : r == 4 ? "◘" : r == 24 ? "↓" : "▓";
    // Row r shows entry r - 2, so the leading zero is needed up to row 11, which is entry 9.
    const std::string n = (r < 12 ? "0" : "") + std::to_string(r - 2);
    ExpectRow(site.console, r,
              track + " FILE" + n + ".ZIP   03-15-95 Entry " + std::to_string(r - 2));
  }
  EXPECT_EQ(site.console.Text().find("FILE23.ZIP"), std::string::npos);
  ExpectRow(site.console, 25,
            "▐ F1=Help│/=Menu│<D>el│<E>dit│<M>ove│<S>ort│<V>iew│<+,W>=Add▐░ 01-01-95 ≡ 00:00");
  // The cursor row in 15 on 4 (its tag cell in 7 on 4), the others in 7 on
  // 1; the bottom bar in 0 on 7 with its green end.
  test_common::ExpectRowAttrs(site.console, 3, "1:0F 2:47 3:4F 71:1F");
  test_common::ExpectRowAttrs(site.console, 4, "1:1F 2:17 71:1F");
  test_common::ExpectRowAttrs(site.console, 25, "1:7F 2:70 61:78 62:20 80:27");
  // Header row: the cursor entry's name, its size and its position
  // (drawn last, at the right end).
  EXPECT_EQ(site.console.TextAt(2, 51, 12), "FILE01.ZIP  ");
  EXPECT_EQ(site.console.TextAt(2, 67, 3), "Siz");
  EXPECT_EQ(site.console.TextAt(2, 70, 11), "  # 1 oƒ 45");
  // Cursor row in 15 on 4, the others in 7 on 1.
  EXPECT_EQ(site.console.AttrAt(3, 5), 0x4F);
  EXPECT_EQ(site.console.AttrAt(4, 5), 0x17);
}

TEST_F(BrowserScreen, CursorOnEntry23ShowsSecondPage) {
  site.Index(NumberedListing(45));
  site.b.state.CursorEntry = 23;
  browser::DrawBrowser(site.b);
  site.console.Present();
  // The stored page counts from 0, so page 1 appears as "Pg 2" in the title.
  EXPECT_EQ(site.b.state.Page, 1);
  ExpectRow(site.console, 3, "↑ FILE23.ZIP   03-15-95 Entry 23");
  ExpectRow(site.console, 24, "↓ FILE44.ZIP   03-15-95 Entry 44");
  ExpectRow(site.console, 1,
            "  ≡ ZΩLT v1.05 ≡ Area # 1: \"Test Files\"                                Pg 2 oƒ 3");
}

TEST_F(BrowserScreen, RowShowsTagMarkDateAndContinuationArrow) {
  site.Index({Line("A.ZIP", 10, "03-15-95", "First"), Cont("more"),
              Line("B.ZIP", 20, "04-01-96", "Second")});
  // Tags are indexed by entry number from 1, so this marks B.ZIP on row 4.
  site.wi.EntryTags[2] = 1;
  site.state.DateFormat = 1;  // European
  site.b.state.CursorEntry = 1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(3, 2, 30), " A.ZIP        15-03-95 First  ");
  // Column 70 carries the arrow only for an entry whose description goes on past its first line;
  // B.ZIP has one line and shows a blank.
  EXPECT_EQ(site.console.TextAt(3, 70, 1), "↓");
  EXPECT_EQ(site.console.TextAt(4, 2, 1), "►");
  EXPECT_EQ(site.console.AttrAt(4, 2), 0x1F);
  EXPECT_EQ(site.console.TextAt(4, 70, 1), " ");
}

TEST_F(BrowserScreen, FileCheckViewShowsSizeAndStatus) {
  // The three entries cover the status words in turn: a file on disk, one that is absent, and one
  // that exists with zero bytes and shows (0) instead of Yes.
  site.Index({Line("HERE.ZIP", 1536, "03-15-95", "on disk"),
              Line("GONE.ZIP", 10'240'000, "03-15-95", "missing"),
              Line("EMPTY.ZIP", 0, "03-15-95", "empty file")});
  site.dir.Write("FILES/HERE.ZIP", std::string(1536, 'x'));
  site.dir.Write("FILES/EMPTY.ZIP", "");
  site.b.state.ViewMode = 1;
  site.b.state.CursorEntry = 1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(3, 25, 12), "│   2k Yes │");
  EXPECT_EQ(site.console.TextAt(4, 25, 12), "│****k No  │");
  EXPECT_EQ(site.console.TextAt(5, 25, 12), "│   0k (0) │");
  ExpectRow(site.console, 2,
            " Filename      Date     │ Size  St │              HERE.ZIP        Size  # 1 oƒ 3");
}

// The view reads the download directory once: pages drawn later (PgDn,
// PgUp) show what it held then, until the loop marks the listing of files
// stale after a command.
TEST_F(BrowserScreen, FileCheckViewKeepsTheDirectoryUntilACommand) {
  site.Index(NumberedListing(45));
  site.b.state.ViewMode = 1;
  site.b.state.CursorEntry = 1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(3, 25, 12), "│   1k No  │");
  site.dir.Write("FILES/FILE01.ZIP", std::string(1024, 'x'));
  site.b.state.CursorEntry = 23;  // the next page and back
  browser::DrawBrowser(site.b);
  site.b.state.CursorEntry = 1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(3, 25, 12), "│   1k No  │");
  // Clearing Fresh makes the next draw read the directory again. Page -1 matches no real page, so
  // the rows are also laid out anew although the cursor has not moved.
  site.b.state.FileCheckFiles.Fresh = false;
  site.b.state.Page = -1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(3, 25, 12), "│   1k Yes │");
  // Names DOS cannot hold are looked up on their own, as before.
  EXPECT_EQ(browser::FileStatus(site.b, "NOT A DOS NAME.ZIP", 1), 1);
  // The lookup ignores case; 0 means the file is there and 1 that it is missing.
  EXPECT_EQ(browser::FileStatus(site.b, "file01.zip", 1), 0);
}

TEST_F(BrowserScreen, StatusOfWildcardNameIsMissing) {
  site.dir.Write("FILES/REAL.ZIP", "x");
  site.Index({Line("*.ZIP", 1, "03-15-95", "pattern")});
  // As a search pattern this name would find REAL.ZIP, so it has to be treated as a literal name
  // that is not there.
  EXPECT_EQ(browser::FileStatus(site.b, "*.ZIP", 1), 1);
  EXPECT_EQ(browser::FileStatus(site.b, "REAL.ZIP", 1), 0);
}

TEST_F(BrowserScreen, PaneWithDescColoursShowsColoursAndKeepsCodesInData) {
  site.Index({Line("A.ZIP", 10, "03-15-95", "@X0EYellow text"), Cont("@X0Cred line"),
              Line("B.ZIP", 20, "04-01-96", "Other")});
  site.app.settings.DescColours = true;
  site.app.settings.DescPaneColumn = 19;  // text at column 25
  site.b.state.CursorEntry = 1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  // The colour codes take no room on the screen; they turn into the attributes 0E and 0C checked
  // here.
  EXPECT_EQ(site.console.TextAt(3, 25, 11), "Yellow text");
  EXPECT_EQ(site.console.AttrAt(3, 25), 0x0E);
  EXPECT_EQ(site.console.TextAt(4, 25, 8), "red line");
  EXPECT_EQ(site.console.AttrAt(4, 25), 0x0C);
  // The stored entry keeps its codes.
  EXPECT_NE(site.FirstLineOf(1).find("@X0EYellow"), std::string::npos);
  // Nothing was edited, so the test marks the index as changed before it writes the listing.
  site.wi.Changed = true;
  listing::WriteListing(site.fs, site.layout, site.clock, site.wi, 0);
  EXPECT_NE(site.Listing().find("@X0Cred line"), std::string::npos);
}

TEST_F(BrowserScreen, PaneWithoutDescColoursStripsCodes) {
  site.Index({Line("A.ZIP", 10, "03-15-95", "@X0EYellow |07text")});
  site.app.settings.DescColours = false;
  site.app.settings.DescPaneColumn = 19;
  browser::DrawBrowser(site.b);
  site.console.Present();
  // Both code styles, @X0E and |07, vanish from the text, and the attribute stays 1F.
  EXPECT_EQ(site.console.TextAt(3, 25, 12), "Yellow text ");
  EXPECT_EQ(site.console.AttrAt(3, 25), 0x1F);
}

TEST_F(BrowserScreen, EmptyListingShowsEmptyPage) {
  site.Index({});
  browser::DrawBrowser(site.b);
  site.console.Present();
  // The cursor stands on 1 even though no entry 1 exists, so code that acts on the cursor entry
  // has to look at the entry count first.
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  EXPECT_EQ(site.console.TextAt(3, 2, 79), std::string(79, ' '));
}

// The top rows of the screen, trailing blanks removed.
std::vector<std::string> TopRows(const BrowserSite& site, int n) {
  std::vector<std::string> rows;
  for (int r = 1; r <= n; ++r) {
    std::string t = site.Row(r);
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    t.erase(t.find_last_not_of(' ') + 1);
    rows.push_back(t);
  }
  return rows;
}

TEST_F(BrowserScreen, BothViewsSnapshot) {
  site.Index({Line("A.ZIP", 100, "03-15-95", "Alpha"), Cont("alpha two"),
              Line("B.ZIP", 2000, "03-16-95", "Beta"), Line("C.ZIP", 300000, "03-17-95", "Gamma")});
  site.dir.Write("FILES/B.ZIP", std::string(2000, 'b'));
  site.wi.EntryTags[2] = 1;
  // The tags are set directly, so the tagged total is set by hand as well. The title rounds 2000 /
  // 1024 = 1.95 to 2k.
  site.wi.TaggedBytes = 2000;
  browser::DrawBrowser(site.b);
  site.console.Present();
  const std::vector<std::string> description = {
      "  ≡ ZΩLT v1.05 ≡ Area # 1: \"Test Files\"                    [ 2k]       Pg 1 oƒ 1",
      " Filename      Date      Description              A.ZIP           Size  # 1 oƒ 3",
      "↑ A.ZIP        03-15-95 Alpha                                        ↓",
      "▓►B.ZIP        03-16-95 Beta", "▓ C.ZIP        03-17-95 Gamma"};
  EXPECT_EQ(TopRows(site, 5), description);
  site.b.state.ViewMode = 1;
  site.b.state.Page = -1;
  browser::DrawBrowser(site.b);
  site.console.Present();
  // The title does not depend on the view, so its row is reused. Sizes round to 0k for 100 bytes
  // and 293k for 300000.
  const std::vector<std::string> file_check = {
      description[0],
      " Filename      Date     │ Size  St │              A.ZIP           Size  # 1 oƒ 3",
      "↑ A.ZIP        03-15-95 │   0k No  │", "▓►B.ZIP        03-16-95 │   2k Yes │",
      "▓ C.ZIP        03-17-95 │ 293k No  │"};
  EXPECT_EQ(TopRows(site, 5), file_check);
}

}  // namespace
}  // namespace browser_test
