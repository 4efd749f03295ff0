/*
 * Feeds scripted keys to the prompt routines and checks what they return, draw and leave unread.
 * The keys must be queued before a routine is called, since it reads them while it runs. Answers
 * come back as a return value or through reference parameters, and the screen is read afterwards,
 * or from a key trap when a state in mid-prompt matters. The menu tests need the menu text on the
 * screen first, because the cursor only recolours what is there.
 */
#include "screen/prompts.h"

#include "screen_fixture.h"
#include "video/keys.h"

namespace screen {
namespace {

using testing::Attr;

class ScreenPrompt : public testing::ScreenTest {};

TEST_F(ScreenPrompt, GetKeyUpperCasesAndEchoes) {
  console.Type("y");
  console.video().Locate(3, 5);
  std::string key = GetKey(ui, true);
  EXPECT_EQ(key, "Y");
  EXPECT_EQ(TextAt(3, 5, 1), "Y");
  EXPECT_EQ(AttrAt(3, 5) & 0x0F, 15);
  // The echo ends with a line feed, so the cursor has gone from row 3 to row 4.
  EXPECT_EQ(console.video().CursorRow(), 4);
  console.Type("{Down}");
  key = GetKey(ui);
  EXPECT_EQ(key, video::kKeyDown);
}

TEST_F(ScreenPrompt, GetKeyKeepsExtendedScanCodes) {
  // Upper-casing must skip extended keys: 'd' is 100 and 'D' is 68, so Ctrl+F7 would turn into the
  // scan code of F10.
  console.Keys({video::Extended(100)});  // Ctrl+F7: scan code 'd'
  EXPECT_EQ(GetKey(ui), video::Extended(100));
}

struct YesNoCase {
  const char* keys;
  bool yes;
  const char* key;
};

void PrintTo(const YesNoCase& c, std::ostream* os) {
  *os << c.keys;
}

class ScreenAskYesNoKeys : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(ScreenAskYesNoKeys, DecidesAndReturnsTheKey) {
  testing::ScreenRig f;
  f.console.Type(GetParam().keys);
  const YesNoAnswer a = AskYesNo(f.ui, "", 35, 14);
  EXPECT_EQ(a.yes, GetParam().yes);
  EXPECT_EQ(a.key, GetParam().key);
  // Nothing may be left over: the prompt has to read up to the deciding key and not stop at an
  // earlier one.
  EXPECT_EQ(f.console.PendingKeys(), 0u);
}

// The selector starts on No, so Enter alone gives "N". Left or Up moves to Yes, and Right or Down
// moves back. Keys without a meaning are skipped, and Esc answers no even while Yes is
// highlighted, returning the Esc character itself.
INSTANTIATE_TEST_SUITE_P(Keys, ScreenAskYesNoKeys,
                         ::testing::Values(YesNoCase{"{Enter}", false, "N"},
                                           YesNoCase{"y", true, "Y"}, YesNoCase{"Y", true, "Y"},
                                           YesNoCase{"n", false, "N"},
                                           YesNoCase{"{Esc}", false, "\x1b"},
                                           YesNoCase{"{Left}{Enter}", true, "Y"},
                                           YesNoCase{"{Up}{Enter}", true, "Y"},
                                           YesNoCase{"{Left}{Right}{Enter}", false, "N"},
                                           YesNoCase{"{Up}{Down}{Enter}", false, "N"},
                                           YesNoCase{"x{F1}q{Left}{Esc}", false, "\x1b"}));

TEST_F(ScreenPrompt, AskYesNoSelectorCells) {
  console.Type("{Left}");
  // Read the selector after the first move, from a trap handler.
  std::string after_left;
  int yes_attr = -1;
  // The prompt redraws its selector before it returns control, so the middle state is caught by a
  // trap on F1. The queue is Left, F1, Enter: the handler runs after the move is drawn and before
  // the answer. If it never ran, yes_attr would still be -1.
  console.traps().Bind(1, [&] {
    after_left = TextAt(14, 35, 10);
    yes_attr = AttrAt(14, 35);
  });
  console.traps().On(1);
  console.Type("{F1}{Enter}");
  EXPECT_TRUE(AskYesNo(ui, "", 35, 14).yes);
  EXPECT_EQ(after_left, "[YES]/ No ");
  EXPECT_EQ(yes_attr, Attr(14, 0));
  console.Type("{Enter}");
  AskYesNo(ui, "", 35, 14);
  // " Yes " takes columns 35-39, the slash 40 and "[NO]" 41-44. The chosen side has a black
  // background and the other keeps the window's blue.
  EXPECT_EQ(TextAt(14, 35, 10), " Yes /[NO]");
  EXPECT_EQ(AttrAt(14, 35), Attr(14, 1));
  EXPECT_EQ(AttrAt(14, 40), Attr(14, 1));
  EXPECT_EQ(AttrAt(14, 41), Attr(14, 0));
}

TEST_F(ScreenPrompt, AskYesNoShortQuestionGetsAreYouSure) {
  console.Type("n");
  AskYesNo(ui, "DELETE FILES", 35, 14);
  // A short question starts at column 25 and gets the suffix. The questions of 15 and 20
  // characters below are centred without it.
  EXPECT_EQ(TextAt(12, 25, 28), "DELETE FILES - Are You Sure?");
  EXPECT_EQ(AttrAt(12, 25), Attr(14, 1));
}

TEST_F(ScreenPrompt, AskYesNoLongQuestionIsCentred) {
  console.Type("n");
  Fill('X');
  AskYesNo(ui, "Twenty chars exactly", 35, 14);
  // The start is 40 minus half the length: 20 characters begin at column 30, so the fillers at 29
  // and 50 must remain.
  EXPECT_EQ(TextAt(12, 29, 22), "XTwenty chars exactlyX");
  console.Type("n");
  AskYesNo(ui, "Fifteen chars!!", 35, 14);  // 15: 40 - 7
  EXPECT_EQ(TextAt(12, 33, 15), "Fifteen chars!!");
}

class ScreenPromptMono : public testing::ScreenTest {
 protected:
  ScreenPromptMono() : ScreenTest(25, false, false) {}
};

TEST_F(ScreenPromptMono, AskYesNoHighlightIsWhite) {
  console.Type("n");
  AskYesNo(ui, "ERASE", 35, 14);
  EXPECT_EQ(AttrAt(12, 25), Attr(15, 0));
  EXPECT_EQ(AttrAt(14, 41), Attr(15, 0));
}

TEST_F(ScreenPrompt, AskPathAndFileWithADirectory) {
  // Both outputs start with junk so that a value left unset would show.
  std::string spec = "x", dir = "x";
  console.Type("c:\\up\\{Enter}");
  AskPathAndFile(ui, "D:\\FILES\\", spec, dir);
  // Input that ends in a backslash is a directory, so "*.*" is added. The spec is upper-cased,
  // while the directory keeps the case as typed.
  EXPECT_EQ(spec, "C:\\UP\\*.*");
  EXPECT_EQ(dir, "c:\\up\\");
  EXPECT_EQ(TextAt(12, 22, 22), "Enter Path & Filename:");
  EXPECT_EQ(AttrAt(12, 22), Attr(15, 1));
  EXPECT_EQ(TextAt(14, 22, 23), "Default path =D:\\FILES\\");
  EXPECT_EQ(AttrAt(14, 22), Attr(7, 1));
  // The input field is 36 columns wide: 6 typed characters and 30 blanks.
  EXPECT_EQ(TextAt(13, 22, 36), "c:\\up\\" + std::string(30, ' '));
  EXPECT_EQ(AttrAt(13, 22), Attr(15, 5));
}

TEST_F(ScreenPrompt, AskPathAndFileNameOnlyUsesTheDefaultPath) {
  std::string spec, dir;
  console.Type("news{Enter}");
  AskPathAndFile(ui, "D:\\FILES\\", spec, dir);
  // A name without a path gets the default path, and one without a dot gets ".*", so "news"
  // becomes NEWS.* in D:\FILES\.
  EXPECT_EQ(spec, "D:\\FILES\\NEWS.*");
  EXPECT_EQ(dir, "D:\\FILES\\");
  console.Type("c:\\up\\x*.zip{Enter}");
  AskPathAndFile(ui, "D:\\FILES\\", spec, dir);
  EXPECT_EQ(spec, "C:\\UP\\X*.ZIP");
  // The directory is the typed text up to and including its last backslash.
  EXPECT_EQ(dir, "c:\\up\\");
}

TEST_F(ScreenPrompt, AskPathAndFileEscOrEmptyGivesNothing) {
  std::string spec = "old", dir = "old";
  // Esc discards what was already typed, and input of blanks alone counts as empty.
  console.Type("abc{Esc}");
  AskPathAndFile(ui, "D:\\FILES\\", spec, dir);
  EXPECT_EQ(spec, "");
  EXPECT_EQ(dir, "");
  console.Type("   {Enter}");
  AskPathAndFile(ui, "D:\\FILES\\", spec, dir);
  EXPECT_EQ(spec, "");
}

TEST_F(ScreenPrompt, AskPathAndFileShowsAShortenedDefault) {
  std::string spec, dir;
  console.Type("{Esc}");
  AskPathAndFile(ui, "C:\\A_VERY\\LONG\\DEFAULT\\PATH\\", spec, dir);
  // The 14-character label starts at column 22, so the path begins at 36. It is cut to 21
  // characters, for display only.
  EXPECT_EQ(TextAt(14, 36, 22), "C:\\A_VERY\\LONG\\DEFAUL ");
}

// The answer can only switch the flag on: Y, or Enter as the default, sets it, and N leaves it as
// it was. The asked flag is set even after N.
TEST_F(ScreenPrompt, AskSameForAll) {
  int same = 0, asked = 0;
  console.Type("n");
  AskSameForAll(ui, same, asked);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(TextAt(17, 20, 40), "SAME INPUT FOR ALL TAGGED FILES (Y/n)? N");
  EXPECT_EQ(AttrAt(17, 20), Attr(14, 1));
  same = 1;
  console.Type("n");
  AskSameForAll(ui, same, asked);
  EXPECT_EQ(same, 1);  // N does not clear it
  same = 0;
  console.Type("{Enter}");
  AskSameForAll(ui, same, asked);
  EXPECT_EQ(same, 1);
}

class ScreenMenuCursor : public testing::ScreenTest {
 protected:
  // Draws 11 items on rows 11-21, so item i sits on row 10 + i. In each, the 12 characters before
  // the square (0xFE in code page 437) fill columns 36-47, and the square is at 48.
  void SetUp() override {
    auto& v = console.video();
    for (int i = 0; i < 11; ++i) {
      v.Locate(11 + i, 36);
      v.Colour(7, 0);
      v.PrintNoNewline(std::string("Item ") + kMenuLetters[static_cast<std::size_t>(i)] +
                       " text \xFE tail");
    }
  }
};

TEST_F(ScreenMenuCursor, ShowHighlightsUpToTheSquare) {
  // "SHOW" as the incoming key asks for the highlight alone. No key is queued here; the routine
  // must return without reading one and clear the string.
  std::string key = "SHOW";
  int item = 3;
  MenuCursor(ui, key, item);
  EXPECT_EQ(key, "");
  EXPECT_EQ(AttrAt(13, 36), Attr(15, 4));
  EXPECT_EQ(AttrAt(13, 47), Attr(15, 4));
  EXPECT_EQ(AttrAt(13, 48), Attr(7, 0));  // the ■ and beyond stay
  EXPECT_EQ(AttrAt(12, 36), Attr(7, 0));
}

TEST_F(ScreenMenuCursor, MovesAndReturnsTheLetter) {
  std::string key;
  int item = 1;
  console.Type("{Down}{Down}{Enter}");
  MenuCursor(ui, key, item);
  EXPECT_EQ(key, "Z");
  EXPECT_EQ(item, 3);
  // Each move must restore the row it leaves, so only item 3 on row 13 stays highlighted.
  EXPECT_EQ(AttrAt(13, 36), Attr(15, 4));
  EXPECT_EQ(AttrAt(12, 36), Attr(7, 0));
  EXPECT_EQ(AttrAt(11, 36), Attr(7, 0));
}

TEST_F(ScreenMenuCursor, EndsBeepAndFBecomesZero) {
  std::string key;
  int item = 1;
  // Up on the first item beeps and stays there. Enter on that item and the letter f both return
  // "0".
  console.Type("{Up}{Enter}");
  MenuCursor(ui, key, item);
  EXPECT_EQ(key, "0");
  ASSERT_EQ(console.Beeps().size(), 1u);
  EXPECT_EQ(console.Beeps()[0].frequency, 960);
  EXPECT_DOUBLE_EQ(console.Beeps()[0].ticks, 0.3);
  item = 11;
  // The key string still holds "0" from the last call, which must not keep new keys from being
  // read. Down on item 11 adds the second beep.
  console.Type("{Down}f");
  MenuCursor(ui, key, item);
  EXPECT_EQ(key, "0");
  EXPECT_EQ(item, 11);
  EXPECT_EQ(console.Beeps().size(), 2u);
  console.Type("q");
  MenuCursor(ui, key, item);
  EXPECT_EQ(key, "Q");
  console.Type("{Esc}");
  MenuCursor(ui, key, item);
  EXPECT_EQ(key, "\x1b");
}

}  // namespace
}  // namespace screen
