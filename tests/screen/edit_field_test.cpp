/*
 * Drives the line editor with scripted keys and checks the text, the result code, the screen, the
 * beeps and the function key traps it leaves behind. Keys are queued on the console before the
 * editor is called, because the call returns only when a key, a filled key buffer or a pending hot
 * key ends it. The same field object carries settings in and text, result and insert mode out.
 * Keys still pending afterwards show exactly where the edit stopped.
 */
#include "screen/edit_field.h"

#include "screen_fixture.h"
#include "video/keys.h"

namespace screen {
namespace {

using testing::Attr;

class EditFieldTest : public testing::ScreenTest {
 protected:
  // A 10-character field at columns 11-20 of row 5.
  Field Make(std::string text = "", int insert = 0, int mode = 0, int style = 0) {
    Field f;
    // The field starts one cell to the right of this value, so 10 puts the first character in
    // column 11.
    f.column = 10;
    f.row = 5;
    f.max_length = 10;
    f.style = style;
    f.text = std::move(text);
    f.insert = insert;
    f.mode = mode;
    return f;
  }
  // Works on a copy of the field and returns it, so a test that needs the state carried into a
  // second edit must call EditField itself or pass the result back in.
  Field Edit(const std::string& keys, Field f) {
    console.Type(keys);
    EditField(ui, f);
    return f;
  }
  // Counts the rejection tones by their frequency, so other beeps are left out. The count covers
  // all beeps since the last ClearBeeps.
  int Rejects() {
    int n = 0;
    for (const auto& b : console.Beeps())
      if (b.frequency == 920) ++n;
    return n;
  }
};

TEST_F(EditFieldTest, TypesTextAndEndsWithEnter) {
  Field f = Edit("abc{Enter}", Make());
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(f.position, 0);
  EXPECT_EQ(TextAt(5, 11, 10), "abc       ");
  EXPECT_EQ(AttrAt(5, 11), Attr(0, 7));
  EXPECT_EQ(AttrAt(5, 20), Attr(0, 7));
  EXPECT_FALSE(console.video().CursorVisible());
  EXPECT_EQ(console.PendingKeys(), 0u);
}

// One key, the insert setting it is pressed under, and the result code expected from it.
struct ResultCase {
  const char* keys;
  int insert;
  int result;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.keys << " insert " << c.insert;
}

class EditFieldResult : public ::testing::TestWithParam<ResultCase> {};

// The cursor first goes to the end of "ab", which matters for Right: there it leaves the field
// when insert is -1. The two letters typed after the key must stay in the queue, which proves that
// the key itself ended the edit and nothing more was read.
TEST_P(EditFieldResult, KeyEndsTheEditWithItsCode) {
  const ResultCase& c = GetParam();
  testing::ScreenRig fx;
  Field f;
  f.column = 10;
  f.row = 5;
  f.max_length = 10;
  f.text = "ab";
  f.insert = c.insert;
  fx.console.Type(std::string("{End}") + c.keys + "zz");
  EditField(fx.ui, f);
  EXPECT_EQ(f.result, c.result);
  EXPECT_EQ(f.text, "ab");
  EXPECT_EQ(fx.console.PendingKeys(), 2u) << "the edit ends at the key";
}

// Three number ranges keep the keys apart. Ctrl+G, P, Y and Z return their control character, 7,
// 16, 25 and 26. Ctrl+A to D return 400 plus the letter's place, 401 to 404. The Alt keys return
// 300 plus the scan code, so Alt+L with scan code 38 gives 338.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldResult,
    ::testing::Values(ResultCase{"{Enter}", 0, 0}, ResultCase{"{Esc}", 0, -2},
                      ResultCase{"{Tab}", 0, 2}, ResultCase{"{Down}", 0, 1},
                      ResultCase{"{Up}", 0, -1}, ResultCase{"{PgUp}", 0, 4},
                      ResultCase{"{PgDn}", 0, 5}, ResultCase{"{Right}", -1, 2},
                      ResultCase{"{Ctrl+G}", 0, 7}, ResultCase{"{Ctrl+P}", 0, 16},
                      ResultCase{"{Ctrl+Y}", 0, 25}, ResultCase{"{Ctrl+Z}", 0, 26},
                      ResultCase{"{Ctrl+A}", 0, 401}, ResultCase{"{Ctrl+B}", 0, 402},
                      ResultCase{"{Ctrl+C}", 0, 403}, ResultCase{"{Ctrl+D}", 0, 404},
                      ResultCase{"{Alt+L}", 0, 338}, ResultCase{"{Alt+U}", 0, 322},
                      ResultCase{"{Alt+D}", 0, 332}, ResultCase{"{Alt+M}", 0, 350},
                      ResultCase{"{Alt+C}", 0, 346}, ResultCase{"{Alt+P}", 0, 325}));

// With insert 0 the same key that leaves the field under -1 is swallowed without a tone, and
// typing goes on at the end.
TEST_F(EditFieldTest, RightAtTheEndIsIgnoredWithAnInsertMode) {
  Field f = Edit("{End}{Right}x{Enter}", Make("ab"));
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.text, "abx");
  EXPECT_EQ(Rejects(), 0);
}

TEST_F(EditFieldTest, TypeoverReplacesAndAppends) {
  Field f = Edit("XY{End}Z{Enter}", Make("abcd"));
  EXPECT_EQ(f.text, "XYcdZ");
}

TEST_F(EditFieldTest, InsertModeInsertsAtTheCursor) {
  Field f = Edit("{Right}XY{Enter}", Make("abcd", 1));
  EXPECT_EQ(f.text, "aXYbcd");
}

// Typing over a full field is allowed as long as a character is there to replace. After End there
// is none, so x is refused, while X after Home replaces the 0.
TEST_F(EditFieldTest, FullFieldInTypeoverBeepsOnlyAtTheLastPosition) {
  Field f = Edit("{End}x{Home}X{Enter}", Make("0123456789"));
  EXPECT_EQ(f.text, "X123456789");
  EXPECT_EQ(Rejects(), 1);
}

// Inserting would make an eleventh character wherever the cursor stands, so both letters are
// refused.
TEST_F(EditFieldTest, FullFieldInInsertModeBeepsAnywhere) {
  Field f = Edit("x{End}y{Enter}", Make("0123456789", 1));
  EXPECT_EQ(f.text, "0123456789");
  EXPECT_EQ(Rejects(), 2);
  for (const auto& b : console.Beeps()) EXPECT_DOUBLE_EQ(b.ticks, 0.2);
}

TEST_F(EditFieldTest, RejectToneSoundsEvenWithSoundsOff) {
  state.SoundOn = 0;
  Edit("{F2}{Enter}", Make());
  EXPECT_EQ(Rejects(), 1);
}

TEST_F(EditFieldTest, UnheldFunctionKeyAndStrayControlKeysBeep) {
  Field f = Edit("{F2}{Ctrl+E}a{Enter}", Make());
  EXPECT_EQ(f.text, "a");
  EXPECT_EQ(Rejects(), 2);
}

// A buffer of an asteriskk and text replaces the field's content and ends the edit with 0, as if
// Enter had been pressed. The keyboard is not read, so x and Enter both remain queued. The buffer
// is emptied, or the next field would be filled as well.
TEST_F(EditFieldTest, KeyBufferWithAsteriskFillsAndEnds) {
  Field f = Make("old");
  state.KeyBuffer = "*ABC";
  console.Type("x{Enter}");
  EditField(ui, f);
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.text, "ABC");
  EXPECT_TRUE(state.KeyBuffer.empty());
  EXPECT_EQ(console.PendingKeys(), 2u);
  EXPECT_EQ(TextAt(5, 11, 10), "ABC       ");
}

TEST_F(EditFieldTest, KeyBufferLetterActsAsTyped) {
  Field f = Make();
  std::string buffer = "x";
  // A field can point to a buffer of its own instead of the shared one. The string is emptied
  // through the pointer, so it must outlive the call.
  f.key_buffer = &buffer;
  console.Type("y{Enter}");
  EditField(ui, f);
  EXPECT_EQ(f.text, "xy");
  EXPECT_TRUE(buffer.empty());
}

// The fill form needs at least one character after the asterisk; alone it counts as a typed
// character, and Enter is still needed to finish.
TEST_F(EditFieldTest, KeyBufferOfALoneAsteriskIsTyped) {
  Field f = Make();
  state.KeyBuffer = "*";
  console.Type("{Enter}");
  EditField(ui, f);
  EXPECT_EQ(f.text, "*");
}

TEST_F(EditFieldTest, DelInTheMiddleDeletes) {
  Field f = Edit("{Right}{Del}{Enter}", Make("abcd"));
  EXPECT_EQ(f.text, "acd");
  EXPECT_EQ(TextAt(5, 11, 5), "acd  ");
}

// Result 6 lets a multi-line caller act on the line end. The trailing blanks are kept on this
// exit, unlike the trimmed exit through Enter.
TEST_F(EditFieldTest, DelAtTheEndInMultiLineModeEndsWithSixAndKeepsBlanks) {
  Field f = Edit("{End}{Del}", Make("ab  ", 0, 2));
  EXPECT_EQ(f.result, 6);
  EXPECT_EQ(f.text, "ab  ");
  EXPECT_EQ(f.position, 0);
}

TEST_F(EditFieldTest, DelAtTheEndOtherwiseDoesNothing) {
  Field f = Edit("{End}{Del}{Enter}", Make("ab  "));
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.text, "ab");  // right-trimmed on exit
  EXPECT_EQ(Rejects(), 0);
}

TEST_F(EditFieldTest, BackspaceDeletesBeforeTheCursorAndNothingAtTheStart) {
  Field f = Edit("{End}{Bksp}{Enter}", Make("abc"));
  EXPECT_EQ(f.text, "ab");
  // Beeps add up over the whole test, so the count is restarted before the second edit.
  console.ClearBeeps();
  f = Edit("{Bksp}{Enter}", Make("abc"));
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(Rejects(), 0);
}

TEST_F(EditFieldTest, CtrlXClearsTheText) {
  Field f = Edit("{End}{Ctrl+X}new{Enter}", Make("old text"));
  EXPECT_EQ(f.text, "new");
  EXPECT_EQ(TextAt(5, 11, 10), "new       ");
}

TEST_F(EditFieldTest, LeftAndHomeMove) {
  Field f = Edit("{End}{Left}X{Home}Y{Enter}", Make("abc"));
  EXPECT_EQ(f.text, "YbX");
}

TEST_F(EditFieldTest, InitialTextIsCutToTheMaximum) {
  Field f = Edit("{Enter}", Make("0123456789ABC"));
  EXPECT_EQ(f.text, "0123456789");
  EXPECT_EQ(TextAt(5, 21, 3), "   ");
}

// Column 11 holds text and column 20 is beyond it, so the pair shows that the colour covers the
// whole field and that the filler takes up the unused part.
TEST_F(EditFieldTest, StylesChooseColoursAndFiller) {
  struct {
    int style;
    int attr;
    const char* filler;
  } cases[] = {{0, Attr(0, 7), " "},
               {1, Attr(15, 5), " "},
               {15, Attr(15, 5), " "},
               {-2, Attr(14, 5), " "},
               {-1, Attr(15, 0), "░"}};
  for (const auto& c : cases) {
    Field f = Edit("{Enter}", Make("ab", 0, 0, c.style));
    EXPECT_EQ(AttrAt(5, 11), c.attr) << c.style;
    EXPECT_EQ(AttrAt(5, 20), c.attr) << c.style;
    EXPECT_EQ(TextAt(5, 20, 1), c.filler) << c.style;
  }
}

// The same field goes through three edits, so the insert setting left by one is the starting state
// of the next: switched on, kept, switched off. "<Typeover>" has ten characters, as has "<Insert>"
// with a blank on each side, so either label fully covers the other.
TEST_F(EditFieldTest, InsertIndicatorAndInsToggle) {
  state.BarColour = 2;
  console.Type("{Ins}");
  Field f = Make("", 0);
  console.Type("{Enter}");
  EditField(ui, f);
  EXPECT_EQ(f.insert, 1);
  EXPECT_EQ(TextAt(25, 60, 13), "▌ <Insert> ▐░");
  EXPECT_EQ(AttrAt(25, 60), Attr(15, 7));
  EXPECT_EQ(AttrAt(25, 61), Attr(0, 7));
  EXPECT_EQ(AttrAt(25, 71), Attr(8, 7));
  EXPECT_EQ(AttrAt(25, 72), Attr(0, 2));
  console.Type("{Enter}");
  EditField(ui, f);
  EXPECT_EQ(TextAt(25, 60, 13), "▌ <Insert> ▐░");
  console.Type("{Ins}{Enter}");
  EditField(ui, f);
  EXPECT_EQ(f.insert, 0);
  EXPECT_EQ(TextAt(25, 61, 10), "<Typeover>");
}

// The indicator is drawn on entry and shows the starting mode. Ins still switches the mode, but
// the label on the screen keeps its first text.
TEST_F(EditFieldTest, StyleFifteenDoesNotRefreshTheIndicator) {
  Field f = Edit("{Ins}{Enter}", Make("", 0, 0, 15));
  EXPECT_EQ(f.insert, 1);
  EXPECT_EQ(TextAt(25, 61, 10), "<Typeover>");
}

TEST_F(EditFieldTest, NoIndicatorWithoutInsertModeOrWhenSuppressed) {
  // The screen is filled first so that an indicator drawn at row 25 would overwrite an X and be
  // noticed.
  Fill('X');
  Field f = Edit("{Ins}{Enter}", Make("", -1));
  EXPECT_EQ(f.insert, -1);
  EXPECT_EQ(Rejects(), 1);  // Ins is no key here
  EXPECT_EQ(TextAt(25, 60, 1), "X");
  state.BarColour = -1;
  Edit("{Ins}{Enter}", Make("", 0));
  EXPECT_EQ(TextAt(25, 60, 1), "X");
}

TEST_F(EditFieldTest, CursorShapeFollowsTheMode) {
  console.Type("a");
  Field f = Make("", 1);
  // The cursor is checked while the field is open, from a trap handler.
  int start = -1, col = -1;
  console.traps().Bind(1, [&] {
    start = console.video().CursorStart();
    col = console.video().CursorColumn();
    state.PendingHotKey = 1;
  });
  console.traps().On(1);
  console.Type("{F1}");
  EditField(ui, f);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(col, 12);
  EXPECT_EQ(f.text, "a");
  EXPECT_EQ(f.result, 0);
}

TEST_F(EditFieldTest, PendingHotKeyEndsTheEdit) {
  console.traps().Bind(1, [&] { state.PendingHotKey = 1; });
  console.traps().On(1);
  Field f = Edit("ab{F1}cd{Enter}", Make());
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.text, "ab");
  // c, d and Enter are left for whatever reads the keyboard after the hot key.
  EXPECT_EQ(console.PendingKeys(), 3u);
  state.PendingHotKey = 0;
}

// While the field is open the trap is held: the press is neither typed, rejected nor handled, but
// remembered. Closing the field sets the trap back to on, and the next poll runs the handler once.
TEST_F(EditFieldTest, HeldF9AndF10NeverReachTheField) {
  int runs = 0;
  console.traps().Bind(9, [&] { ++runs; });
  console.traps().On(9);
  Field f = Edit("a{F9}b{Enter}", Make());
  EXPECT_EQ(f.text, "ab");
  EXPECT_EQ(Rejects(), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(console.traps().State(9), video::TrapState::kOn);
  console.Poll();  // the held press is delivered once the field is closed
  EXPECT_EQ(runs, 1);
}

// The editor must restore the state it found. Switching the traps on without asking would start
// trapping keys the caller never enabled.
TEST_F(EditFieldTest, UntrappedFunctionKeysStayUntrapped) {
  Edit("{Enter}", Make());
  EXPECT_EQ(console.traps().State(9), video::TrapState::kUntrapped);
  EXPECT_EQ(console.traps().State(3), video::TrapState::kUntrapped);
}

// In mode 1 the press waits for the poll after the edit, so runs goes from 0 to 1 there. In mode 0
// the handler runs at once and takes it to 2; as it sets no hot key, the edit continues to Enter.
TEST_F(EditFieldTest, F3IsHeldOnlyInPositiveModesOnColour) {
  int runs = 0;
  console.traps().Bind(3, [&] { ++runs; });
  console.traps().On(3);
  Edit("{F3}{Enter}", Make("", 0, 1));
  EXPECT_EQ(runs, 0);
  console.Poll();
  EXPECT_EQ(runs, 1);
  Edit("{F3}{Enter}", Make("", 0, 0));
  EXPECT_EQ(runs, 2);  // not held: the handler runs while the field is open
}

}  // namespace
}  // namespace screen
