/*
 * Draws windows over a screen filled with 'X' and checks the border, blank body and shadow cell by
 * cell. In colour the shadow only recolours what lies beneath, so the filler must still be
 * readable there, while cells just outside must keep both filler and attribute. A table covers the
 * placement for several sizes, screen heights and remote mode. Separate tests cover a window that
 * is still growing, monochrome, one wider than the screen, and the prompt window.
 */
#include "screen/window.h"

#include "screen_fixture.h"

namespace screen {
namespace {

using testing::Attr;

// The first four fields are inputs, the rest the expected cells with inclusive rows. In the table
// the width is 10 * n and the left column 40 - 5 * n: n = 4 gives 40 columns from column 20.
struct Geometry {
  int rows;
  int remote;
  int n;
  int d;
  int top, body_first, body_last, bottom, left, width;
};

void PrintTo(const Geometry& g, std::ostream* os) {
  *os << "rows " << g.rows << " remote " << g.remote << " n " << g.n << " d " << g.d;
}

class ScreenWindowGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(ScreenWindowGeometry, FrameBodyAndShadowCells) {
  const Geometry& g = GetParam();
  testing::ScreenRig f(g.rows, true, g.remote != 0);
  f.Fill('X');
  double c = 1;
  int k = 10;
  DrawWindow(f.ui, g.n, g.n, g.d, c, k);
  // The variable is passed by reference and changed by the call: in colour, 1 comes back as the 10
  // held in k.
  EXPECT_EQ(c, 10);
  const int right = g.left + g.width - 1;
  // Top border.
  EXPECT_EQ(f.TextAt(g.top, g.left, 2), "╒═");
  EXPECT_EQ(f.TextAt(g.top, right - 1, 2), "═╕");
  EXPECT_EQ(f.TextAt(g.top, g.left - 1, 1), "X");
  EXPECT_EQ(f.TextAt(g.top - 1, g.left, 1), "X");
  EXPECT_EQ(f.AttrAt(g.top, g.left), Attr(10, 0));
  EXPECT_EQ(f.AttrAt(g.top, right + 1), 0x07) << "no shadow beside the top border";
  // Body rows.
  for (int r = g.body_first; r <= g.body_last && r < g.bottom; ++r) {
    ASSERT_EQ(f.TextAt(r, g.left, 1), "│") << r;
    ASSERT_EQ(f.TextAt(r, right, 1), "│") << r;
    ASSERT_EQ(f.TextAt(r, g.left + 1, g.width - 2), std::string(g.width - 2, ' ')) << r;
    ASSERT_EQ(f.AttrAt(r, g.left), Attr(10, 0)) << r;
    ASSERT_EQ(f.AttrAt(r, g.left + 1), Attr(15, 10)) << r;
    ASSERT_EQ(f.AttrAt(r, right - 1), Attr(15, 10)) << r;
    // The shadow is two columns wide: it dims the cells to dark grey and leaves their characters,
    // and the third column is untouched.
    for (int x = right + 1; x <= right + 2; ++x) {
      ASSERT_EQ(f.TextAt(r, x, 1), "X") << r << "," << x;
      ASSERT_EQ(f.AttrAt(r, x), Attr(8, 0)) << r << "," << x;
    }
    ASSERT_EQ(f.AttrAt(r, right + 3), 0x07) << r;
  }
  // Bottom border and the shadow row below it.
  EXPECT_EQ(f.TextAt(g.bottom, g.left, 2), "╘═");
  EXPECT_EQ(f.TextAt(g.bottom, right - 1, 2), "═╛");
  EXPECT_EQ(f.AttrAt(g.bottom, right + 1), Attr(8, 0));
  EXPECT_EQ(f.AttrAt(g.bottom, right + 2), Attr(8, 0));
  EXPECT_EQ(f.AttrAt(g.bottom + 1, g.left + 1), 0x07);
  // The lower shadow starts two columns in from the left edge and ends two past the right one. A
  // window on columns 20-59 shades 22-61.
  for (int x = g.left + 2; x <= right + 2; ++x) {
    ASSERT_EQ(f.AttrAt(g.bottom + 1, x), Attr(8, 0)) << x;
    ASSERT_EQ(f.TextAt(g.bottom + 1, x, 1), "X") << x;
  }
  EXPECT_EQ(f.AttrAt(g.bottom + 1, right + 3), 0x07);
  EXPECT_EQ(f.AttrAt(g.bottom + 2, g.left + 2), 0x07);
  EXPECT_EQ(f.console.video().Foreground(), 15);
  EXPECT_EQ(f.console.video().Background(), 0);
}

// For n = 4, d = 1 raises the top from 10 to 9, and d = -2 lowers the bottom from 16 to 18. With d
// = 0 a taller screen shifts the window by half the extra rows: 12 more on 50 rows turn top 10
// into 22.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenWindowGeometry,
                         ::testing::Values(Geometry{25, 0, 4, 0, 10, 11, 15, 16, 20, 40},
                                           Geometry{25, 0, 5, 0, 9, 10, 16, 17, 15, 50},
                                           Geometry{25, 0, 6, 0, 6, 7, 19, 20, 10, 60},
                                           Geometry{25, 0, 4, 1, 9, 10, 15, 16, 20, 40},
                                           Geometry{25, 0, 4, -2, 10, 11, 17, 18, 20, 40},
                                           Geometry{25, 0, 7, 2, 2, 3, 21, 22, 5, 70},
                                           Geometry{25, 1, 7, 2, 2, 3, 21, 21, 5, 70},
                                           Geometry{25, 1, 4, 0, 10, 11, 15, 16, 20, 40},
                                           Geometry{50, 0, 4, 0, 22, 23, 27, 28, 20, 40},
                                           Geometry{50, 0, 7, 2, 8, 9, 39, 40, 5, 70},
                                           Geometry{43, 0, 6, 0, 15, 16, 28, 29, 10, 60}));

class ScreenWindow : public testing::ScreenTest {};

TEST_F(ScreenWindow, GrowingWindowCastsNoShadowUntilFinalSize) {
  Fill('X');
  double c = 1;
  int k = 10;
  // The current size 2 is below the final size 4. The shadow waits until the two are equal.
  DrawWindow(ui, 2, 4, 0, c, k);
  // n = 2: columns 30-49, rows 12-14; no shadow beside or below.
  EXPECT_EQ(TextAt(12, 30, 1), "╒");
  EXPECT_EQ(TextAt(14, 30, 1), "╘");
  EXPECT_EQ(AttrAt(13, 50), 0x07);
  EXPECT_EQ(AttrAt(15, 40), 0x07);
}

class ScreenWindowMono : public testing::ScreenTest {
 protected:
  ScreenWindowMono() : ScreenTest(25, false, false) {}
};

TEST_F(ScreenWindowMono, GreyFrameBlackBodyShadeBlocks) {
  Fill('X');
  double c = 0;
  int k = 9;
  DrawWindow(ui, 4, 4, 0, c, k);
  // In monochrome the 0 stays 0, and the requested frame colour 9 is replaced by grey, 7.
  EXPECT_EQ(c, 0);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(AttrAt(10, 20), Attr(7, 0));
  EXPECT_EQ(AttrAt(12, 30), Attr(15, 0));
  // Here the shadow replaces the characters under it with shade blocks, as a black background
  // leaves nothing to dim by colour.
  EXPECT_EQ(TextAt(12, 60, 2), "░░");
  EXPECT_EQ(AttrAt(12, 60), Attr(7, 0));
  std::string shade;
  for (int i = 0; i < 40; ++i) shade += "░";
  EXPECT_EQ(TextAt(17, 22, 40), shade);
}

TEST_F(ScreenWindow, WindowWiderThanTheScreenIsCutAndNeverScrolls) {
  Fill('X');
  double c = 1;
  int k = 10;
  // The left border falls on column 0 and is cut off. The right border is at column 79, which
  // leaves column 80 for half of the shadow.
  DrawWindow(ui, 8, 8, 0, c, k);  // 80 columns from column 0
  // Row 1 must still be all filler: writing the shadow on the last row would lose it if the screen
  // scrolled.
  EXPECT_EQ(TextAt(1, 1, 80), std::string(80, 'X'));
  EXPECT_EQ(TextAt(2, 1, 1), "═");
  EXPECT_EQ(TextAt(2, 79, 2), "╕X");
  EXPECT_EQ(TextAt(10, 1, 1), " ");
  EXPECT_EQ(TextAt(10, 79, 1), "│");
  EXPECT_EQ(AttrAt(10, 80), Attr(8, 0));
  EXPECT_EQ(TextAt(24, 79, 1), "╛");
  EXPECT_EQ(AttrAt(25, 2), Attr(8, 0));
  EXPECT_EQ(AttrAt(25, 1), 0x07);
}

TEST_F(ScreenWindow, PromptWindowLeavesPromptColours) {
  OpenPromptWindow(ui, 4);
  EXPECT_EQ(TextAt(10, 20, 1), "╒");
  EXPECT_EQ(TextAt(16, 59, 1), "╛");
  // The colours are left at yellow on blue so that the caller can print its question straight
  // away.
  EXPECT_EQ(console.video().Foreground(), 14);
  EXPECT_EQ(console.video().Background(), 1);
}

}  // namespace
}  // namespace screen
