// The description editor: line operations, the full editor on a browser's
// entry (save, abort, the save question, the wrap of Up and Enter, colour
// codes in the width) and the quick edit of the first line.
#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "commands/editor_keys.h"
#include "commands/editor_lines.h"
#include "commands/full_editor.h"

namespace commands {
namespace {

using browser_test::BrowserSite;
using test_common::Cont;
using test_common::Line;

TEST(EditorLines, JoinMovesWholeWordsThatFit) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t width;
    bool joined;
    const char* new_a;
    const char* new_b;
  };
  const Case cases[] = {
      {"abcde", "fghij klmn opq", 12, true, "abcdefghij ", "klmn opq"},
      {"abcde", "fghijklmno", 12, false, "abcde", "fghijklmno"},
      {"abc", "def", 12, true, "abcdef", ""},
      {"abcdefghijkl", "x", 12, false, "abcdefghijkl", "x"},
  };
  for (const auto& c : cases) {
    std::string a = c.a, b = c.b;
    EXPECT_EQ(JoinLines(a, b, c.width), c.joined) << c.a << "|" << c.b;
    EXPECT_EQ(a, c.new_a);
    EXPECT_EQ(b, c.new_b);
  }
}

struct Lines {
  listing::CurrentEntry e;
  EditorLines l{e, 8};  // MaxDescLines 5: elements 4..8
  EditorClipboard clip;
  explicit Lines(std::vector<std::string> text) {
    for (std::size_t i = 0; i < text.size(); ++i) e.EntryText[4 + i] = text[i];
    e.EntryLast = 3 + static_cast<int>(text.size());
  }
  std::vector<std::string> Text() const {
    std::vector<std::string> t;
    for (int i = 4; i <= e.EntryLast; ++i) t.push_back(e.EntryText[static_cast<std::size_t>(i)]);
    return t;
  }
};

TEST(EditorLines, BlockMoveFromInsideInsertsWhereTheBlockStarted) {
  Lines x({"a", "b", "c", "d", "e"});
  int current = 6;  // inside the block 5..6
  BlockOperation(x.l, BlockOp::kMove, 6, 5, current, x.clip);
  EXPECT_EQ(x.Text(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(current, 5);
  current = 8;  // after the block 4..5
  BlockOperation(x.l, BlockOp::kMove, 4, 5, current, x.clip);
  EXPECT_EQ(x.Text(), (std::vector<std::string>{"c", "d", "a", "b", "e"}));
  EXPECT_EQ(current, 6);
  EXPECT_EQ(x.clip.PasteBuffer, (std::vector<std::string>{"a", "b"}));
}

TEST(EditorLines, DeletePasteAndAppendKeepTheLimits) {
  Lines x({"a", "b", "c", "d"});
  int current = 7;
  BlockOperation(x.l, BlockOp::kDelete, 5, 6, current, x.clip);
  EXPECT_EQ(x.Text(), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(current, 4);
  BlockOperation(x.l, BlockOp::kPaste, 0, 0, current, x.clip);
  BlockOperation(x.l, BlockOp::kPaste, 0, 0, current, x.clip);
  // Five lines at most: the line pushed past the limit is lost.
  EXPECT_EQ(x.Text(), (std::vector<std::string>{"b", "c", "b", "c", "a"}));
  for (int i = 0; i < 40; ++i) BlockOperation(x.l, BlockOp::kAppend, 4, 8, current, x.clip);
  EXPECT_EQ(x.clip.PasteBuffer.size(), kPasteLines);
  DeleteLine(x.l, 4);
  DeleteLine(x.l, 4);
  DeleteLine(x.l, 4);
  DeleteLine(x.l, 4);
  DeleteLine(x.l, 4);
  EXPECT_EQ(x.e.EntryLast, 4);
  EXPECT_EQ(x.e.EntryText[4], "");
}

class FullEditor : public ::testing::Test, public BrowserSite {
 protected:
  FullEditor() {
    app.start.MaxDescLines = 5;
    app.layout.FieldLabel[1] = "Filename";
    app.layout.FieldLabel[2] = "File Size";
    app.layout.FieldLabel[3] = "Date Sent";
    for (int i = 4; i <= 9; ++i)
      app.layout.FieldLabel[static_cast<std::size_t>(i)] = "[0" + std::to_string(i - 3) + "]";
    Index({Line("GAME.ZIP", 2000, "03-15-95", "A game"), Cont("second line"),
           Line("TOOL.ZIP", 100, "04-01-95", "A tool")});
    RegisterEditorKeys(commands, clip);
  }
  // Runs the browser; a run ends with A, which writes the listing and drops
  // the work files, so the next run indexes the listing afresh.
  void Keys(const std::string& keys) {
    if (!dir.Has("ZLTWORK/FILES.ZLT")) {
      wi = listing::WorkIndex{};
      wi.ListingPath = "C:\\DIR1.TXT";
      listing::BuildIndex(fs, layout, wi);
    }
    BrowserSite::Run(keys);
  }
  EditorClipboard clip;
};

TEST_F(FullEditor, SavesTheEditedDescription) {
  // Description line 1 replaced, a third line appended with Enter on the last.
  Keys("E{Ctrl+X}Great game{Enter}{Enter}third{F10}A");
  const std::string listing = Listing();
  EXPECT_NE(listing.find(Line("GAME.ZIP", 2000, "03-15-95", "Great game") + "\r\n" +
                         Cont("second line") + "\r\n" + Cont("third") + "\r\n"),
            std::string::npos)
      << listing;
}

TEST_F(FullEditor, ShowsTheHeaderAndThePage) {
  console.Type("{Esc}");
  EXPECT_EQ(RunFullEditor(b, clip, &commands), browser::CommandResult::kFullRedraw);
  const int top = EditorGeometryOf(state).top;
  EXPECT_EQ(console.TextAt(top + 2, 32, 15), "« FULL EDITOR »");
  EXPECT_EQ(console.TextAt(top + 2, 68, 4), "[#1]");
  EXPECT_EQ(console.TextAt(top + 4, 9, 20), "Filename  : GAME.ZIP");
  EXPECT_EQ(console.TextAt(top + 5, 9, 16), "File Size : 2000");
  EXPECT_EQ(console.TextAt(top + 6, 9, 20), "Date Sent : 03-15-95");
  EXPECT_EQ(console.TextAt(top + 8, 9, 13), "[01] : A game");
  EXPECT_EQ(console.TextAt(top + 9, 9, 18), "[02] : second line");
  EXPECT_EQ(console.TextAt(top + 10, 16, 9), "──[END]──");
  EXPECT_FALSE(bs.EditorActive);
}

TEST_F(FullEditor, EscAsksOnlyWhenSomethingChanged) {
  Keys("E{Esc}A");
  EXPECT_EQ(Listing().find("Great"), std::string::npos);
  // Changed, then "N" to the question: nothing is kept.
  Keys("E{Ctrl+X}Great{Enter}{Esc}nA");
  EXPECT_EQ(Listing().find("Great"), std::string::npos);
  Keys("E{Ctrl+X}Great{Enter}{Esc}yA");
  EXPECT_NE(Listing().find(Line("GAME.ZIP", 2000, "03-15-95", "Great")), std::string::npos);
}

TEST_F(FullEditor, AbortPutsTheHeaderFieldsBackAndUpWraps) {
  // Up from description line 1 is the date.
  Keys("E{Up}{Ctrl+X}01-01-99{Enter}{F9}A");
  EXPECT_NE(Listing().find(Line("GAME.ZIP", 2000, "03-15-95", "A game")), std::string::npos);
  Keys("E{Up}{Ctrl+X}01-01-99{Enter}{F10}A");
  EXPECT_NE(Listing().find(Line("GAME.ZIP", 2000, "01-01-99", "A game")), std::string::npos)
      << Listing();
  // Up on the file name jumps to the last description line.
  Keys("E{Up}{Up}{Up}{Up}{Ctrl+X}last{F10}A");
  EXPECT_NE(Listing().find(Cont("last") + "\r\n"), std::string::npos) << Listing();
}

TEST_F(FullEditor, EnterOnTheLastOfAllLinesGoesToTheFileName) {
  Index({Line("GAME.ZIP", 2000, "03-15-95", "1"), Cont("2"), Cont("3"), Cont("4"), Cont("5")});
  dir.Write("FILES/GAME.ZIP", "zip");
  // Four Downs to line 5, Enter goes to the name: typing there asks about
  // the file; "n" keeps it; Esc and "n" to saving puts the name back.
  console.Type("{Down}{Down}{Down}{Down}{Enter}X{Enter}n{Esc}n");
  RunFullEditor(b, clip, &commands);
  const int top = EditorGeometryOf(state).top;
  EXPECT_EQ(console.TextAt(top + 4, 38, 21), "- Rename actual file?");
  EXPECT_EQ(FirstLineOf(1).substr(0, 8), "GAME.ZIP");
  EXPECT_TRUE(dir.Has("FILES/GAME.ZIP"));
}

TEST_F(FullEditor, ColourCodesWidenTheLineUpToTheFieldWidth) {
  layout.FieldWidth[4] = 20;
  layout.DescReserve = 8;  // a plain line holds 12 characters
  listing::CopyDescriptionFields(layout);
  Index({Line("GAME.ZIP", 2000, "03-15-95", "@X0Bab@X0Ccd"), Cont("plain")});
  Keys("E{End}efghijklmnopq{Down}{End}abcdefghijklmnop{F10}A");
  // Two codes: 8 more than a plain line, and no more than the field.
  EXPECT_NE(Listing().find("@X0Bab@X0Ccdefghijkl\r\n"), std::string::npos) << Listing();
  EXPECT_NE(Listing().find(Cont("plainabcdefg") + "\r\n"), std::string::npos) << Listing();
}

TEST_F(FullEditor, QuickEditStoresTheFirstLineAndMovesDown) {
  Keys("{Enter}{Ctrl+X}Better game{Down}{Ctrl+X}Better tool{Enter}A");
  EXPECT_NE(Listing().find(Line("GAME.ZIP", 2000, "03-15-95", "Better game")), std::string::npos);
  EXPECT_NE(Listing().find(Line("TOOL.ZIP", 100, "04-01-95", "Better tool")), std::string::npos);
  Keys("{Enter}{Ctrl+X}Worse{F9}A");
  EXPECT_NE(Listing().find("Better game"), std::string::npos);
}

}  // namespace
}  // namespace commands
