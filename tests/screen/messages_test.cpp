/*
 * Shows the numbered messages and the status words, then checks text, colours, cursor, beeps,
 * files and elapsed time. Waits are measured on the rig's virtual clock, so the start time must be
 * taken before the call. Some messages open their own window and others write into one already on
 * the screen; filling the screen with 'X' first tells them apart. The status words run from a
 * table that builds a fresh ScreenRig for each case, since rows and remote mode vary.
 */
#include "screen/messages.h"

#include "screen_fixture.h"

namespace screen {
namespace {

using testing::Attr;

class ScreenMessage : public testing::ScreenTest {
 protected:
  std::int64_t Elapsed(std::int64_t since) { return clock.NowMs() - since; }
};

TEST_F(ScreenMessage, NoFilesTaggedBeepsAndWaitsTwoSeconds) {
  auto t0 = clock.NowMs();
  ShowMessage(ui, 1);
  EXPECT_EQ(TextAt(10, 20, 1), "╒");  // own window
  EXPECT_EQ(TextAt(12, 31, 16), "NO FILES TAGGED!");
  // 31 is 15 plus 16, which in text-mode colour numbers is blinking white.
  EXPECT_EQ(AttrAt(12, 31), Attr(31, 1));
  EXPECT_EQ(TextAt(14, 26, 27), "(Use Spacebar to TAG files)");
  EXPECT_EQ(AttrAt(14, 26), Attr(7, 1));
  EXPECT_EQ(console.Beeps().size(), 1u);
  EXPECT_GE(Elapsed(t0), 2000);
  EXPECT_LT(Elapsed(t0), 2100);
}

TEST_F(ScreenMessage, NoBeepCharacterWhenSoundsAreOff) {
  state.SoundOn = 0;
  ShowMessage(ui, 8);
  // The text has 27 characters; the 28th cell must be blank, so a bell character printed as a
  // glyph would fail here.
  EXPECT_EQ(TextAt(13, 26, 28), "NO FILES OR PATH NOT FOUND! ");
  EXPECT_TRUE(console.Beeps().empty());
}

// Message 2 also changes the disk: it removes the two sorter files. KEEP.TXT shows that other text
// files are left alone.
TEST_F(ScreenMessage, SortingDeletesSorterFiles) {
  WriteHostFile("SORT.TXT", "x");
  WriteHostFile("SORTED.TXT", "x");
  WriteHostFile("KEEP.TXT", "x");
  ShowMessage(ui, 2);
  EXPECT_EQ(TextAt(12, 32, 15), "*** SORTING ***");
  EXPECT_FALSE(console.video().CursorVisible());
  EXPECT_EQ(console.video().CursorRow(), 24);
  EXPECT_FALSE(HostExists("SORT.TXT"));
  EXPECT_FALSE(HostExists("SORTED.TXT"));
  EXPECT_TRUE(HostExists("KEEP.TXT"));
  ShowMessage(ui, 2);  // nothing left to delete: no error
}

TEST_F(ScreenMessage, AddingUploadedFiles) {
  auto t0 = clock.NowMs();
  ShowMessage(ui, 3);
  EXPECT_EQ(TextAt(12, 26, 28), "ADDING UPLOADED FILES...WAIT");
  EXPECT_EQ(AttrAt(12, 26), Attr(14, 1));
  // "WAIT" starts 24 characters into the text, at column 50, and has 16 added to its colour 14 so
  // that it blinks.
  EXPECT_EQ(AttrAt(12, 50), Attr(30, 1));
  ASSERT_EQ(console.Beeps().size(), 1u);
  EXPECT_EQ(console.Beeps()[0].frequency, 960);
  EXPECT_GE(Elapsed(t0), 1000);
}

TEST_F(ScreenMessage, ShrinkingDrawsIntoTheOpenWindow) {
  Fill('X');
  ShowMessage(ui, 4);
  EXPECT_EQ(TextAt(12, 31, 17), "*** SHRINKING ***");
  EXPECT_EQ(TextAt(10, 20, 1), "X");  // no window of its own
}

// The caller reads the answer where the message leaves the cursor, so position and colour are part
// of the result.
TEST_F(ScreenMessage, MoveFilesLeavesTheCursorForTheAnswer) {
  ShowMessage(ui, 5);
  EXPECT_EQ(TextAt(12, 25, 27), "MOVE Files to Conference #:");
  EXPECT_EQ(AttrAt(12, 25), Attr(15, 1));
  EXPECT_EQ(console.video().CursorRow(), 14);
  EXPECT_EQ(console.video().CursorColumn(), 31);
  EXPECT_EQ(console.video().Foreground(), 7);
}

TEST_F(ScreenMessage, ClearTwoRowsOfTheOpenWindow) {
  Fill('X');
  ShowMessage(ui, 6);
  // A 40-column window spans columns 20-59. Only the 38 cells between its side borders are
  // cleared, so the borders survive.
  EXPECT_EQ(TextAt(12, 20, 40), "X" + std::string(38, ' ') + "X");
  EXPECT_EQ(TextAt(13, 20, 40), "X" + std::string(38, ' ') + "X");
  EXPECT_EQ(AttrAt(12, 21), Attr(15, 1));
  EXPECT_EQ(TextAt(10, 20, 1), "X");
  EXPECT_EQ(console.video().CursorRow(), 11);
  EXPECT_EQ(console.video().CursorColumn(), 23);
  EXPECT_EQ(console.video().Foreground(), 30);
}

TEST_F(ScreenMessage, RemoteUsersWaitThreeSeconds) {
  auto t0 = clock.NowMs();
  ShowMessage(ui, 7);
  EXPECT_EQ(TextAt(13, 24, 32), "REMOTE USERS CANNOT ACCESS THIS!");
  EXPECT_GE(Elapsed(t0), 3000);
}

TEST_F(ScreenMessage, PressAKeyTakesOneKey) {
  // Two keys are queued and one must remain, so the message does not swallow type-ahead.
  console.Type("ab");
  ShowMessage(ui, 9);
  EXPECT_EQ(TextAt(17, 33, 15), "[ Press a key ]");
  EXPECT_EQ(AttrAt(17, 33), Attr(15, 0));
  EXPECT_EQ(console.PendingKeys(), 1u);
  EXPECT_EQ(console.Beeps().size(), 1u);
}

TEST_F(ScreenMessage, OffsetOnTallScreens) {
  // The state and the console each keep a row count, and both must be 50. The prompt offset of 12
  // then moves row 12 to row 24.
  state.SetRows(50);
  ASSERT_TRUE(console.video().SetRows(50));
  ShowMessage(ui, 4);
  EXPECT_EQ(TextAt(24, 31, 17), "*** SHRINKING ***");
}

// The first four fields are inputs; the others are the expected place, word and top row.
struct StatusCase {
  int rows, remote, q, r;
  int word_row, word_col;
  const char* word;
  int top;  // expected top row (-99: unchanged)
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << "q " << c.q << " r " << c.r << " remote " << c.remote;
}

class ScreenStatusWord : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ScreenStatusWord, PlacesTheWord) {
  const StatusCase& c = GetParam();
  testing::ScreenRig f(c.rows, true, c.remote != 0);
  // No layout gives -99, so finding it afterwards means the call left the variable alone.
  int top = -99;
  ShowStatusWord(f.ui, top, c.q, c.r);
  std::string w = c.word;
  EXPECT_EQ(f.TextAt(c.word_row, c.word_col, static_cast<int>(w.size())), w);
  EXPECT_EQ(f.AttrAt(c.word_row, c.word_col), Attr(31, c.r + 3));
  EXPECT_EQ(top, c.top);
  auto& v = f.console.video();
  EXPECT_FALSE(v.CursorVisible());
  if (c.top != -99) {
    // The cursor goes four rows below the returned top: 20 gives row 24. Without a new top there
    // is no row to compare.
    EXPECT_EQ(v.CursorRow(), c.top + 4);
  }
  EXPECT_EQ(v.CursorColumn(), 1);
  EXPECT_EQ(v.Foreground(), 7);
  EXPECT_EQ(v.Background(), 0);
}

// Rows move with the full screen height, not half of it as for messages: 25 more rows turn word
// row 24 into 49 and top 20 into 45. Remote mode takes one row off both. The case with 7 writes on
// row 25 and returns no top.
INSTANTIATE_TEST_SUITE_P(Layouts, ScreenStatusWord,
                         ::testing::Values(StatusCase{25, 0, 0, 1, 24, 2, " *Wait* ", 20},
                                           StatusCase{25, 0, 31, 2, 24, 2, " *Writing* ", 20},
                                           StatusCase{25, 0, 61, 3, 24, 2, " *ERROR* ", 20},
                                           StatusCase{25, 1, 0, 1, 23, 2, " *Wait* ", 19},
                                           StatusCase{25, 0, 1, 1, 23, 5, " *Wait* ", 19},
                                           StatusCase{25, 1, 1, 2, 22, 5, " *Writing* ", 18},
                                           StatusCase{25, 0, 7, 3, 25, 2, " *ERROR* ", -99},
                                           StatusCase{50, 0, 0, 1, 49, 2, " *Wait* ", 45}));

}  // namespace
}  // namespace screen
