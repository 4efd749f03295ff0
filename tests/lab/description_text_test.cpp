/*
 * Runs messy description bytes through a two-step clean-up and compares the resulting lines.
 * ExamineDescription first cuts away what is not text, normalises line ends and decides the
 * graphics kind, and its result is the input of CleanDescription, which applies the site's rules
 * line by line. The table covers file shapes under one fixed rule set, while the single tests
 * change one rule at a time and read the counters and flags beside the lines. Tab expansion and
 * word wrapping are also called directly, because their column arithmetic is easier to check
 * alone.
 */
#include "lab/description_text.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"

namespace lab {
namespace {

using Lines = std::vector<std::string>;

// Keeps blank lines, so a test that does not care about them sees the line structure as it was
// given. Fields not set here stay at the defaults of DescriptionRules.
DescriptionRules Rules(int width = 45) {
  DescriptionRules r;
  r.Width = width;
  r.DropBlankLines = false;
  return r;
}

// Runs both steps in their required order with the same rules. The optional pointers receive the
// full result of each step, so a caller interested only in the lines passes none.
Lines Clean(const std::string& bytes, const DescriptionRules& r, int used = 1,
            ExaminedDescription* examined = nullptr, CleanedDescription* cleaned = nullptr) {
  ExaminedDescription e = ExamineDescription(DescriptionTextPart(bytes), r);
  CleanedDescription c = CleanDescription(e, r, used);
  if (examined) *examined = e;
  if (cleaned) *cleaned = c;
  return c.Lines;
}

// Each messy description file the boards hand around, and what the
// listing gets from it.
struct MessyCase {
  std::string what;
  std::string bytes;
  Lines expected;
};

class MessyDiz : public ::testing::TestWithParam<MessyCase> {};

TEST_P(MessyDiz, Cleans) {
  // Width 20 is what makes the 24-digit line of the table lose its last four digits.
  DescriptionRules r = Rules(20);
  r.DropBlankLines = true;
  // In mode "S" pipe colours are rewritten as @X codes with the colour number in hex, so |15
  // becomes @X0F and |07 becomes @X07.
  r.PipeMode = "S";
  EXPECT_EQ(Clean(GetParam().bytes, r), GetParam().expected) << GetParam().what;
}

// Builds a trailer with an optional comment block in front of the record. Sauce(2) gives 5 + 2 *
// 64 = 133 bytes of comments and then 128 bytes of record, 261 in all.
std::string Sauce(int comments) {
  std::string s;
  if (comments > 0) s += "COMNT" + std::string(64 * static_cast<std::size_t>(comments), 'c');
  // 7 + 16 + 105 characters make exactly 128, so byte 104, which holds the comment count, exists
  // before it is written.
  std::string rec = "SAUCE00" + std::string("Title of the art") + std::string(105, ' ');
  rec[104] = static_cast<char>(comments);
  rec.resize(128, ' ');
  return s + rec;
}

// The two NUL cases pass an explicit length, since a string built from the bare literal would end
// at its first NUL. The control character literal is split after each escape because a following
// letter such as b would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, MessyDiz,
    ::testing::Values(
        MessyCase{"crlf", "One\r\nTwo\r\n", {"One", "Two"}},
        MessyCase{"lf only", "One\nTwo\nThree\n", {"One", "Two", "Three"}},
        MessyCase{"cr only", "One\rTwo\r", {"One", "Two"}},
        MessyCase{"ctrl+z then sauce", "Art\r\n\x1a" + Sauce(2), {"Art"}},
        MessyCase{"sauce without ctrl+z", "Art\r\n" + Sauce(1), {"Art"}},
        MessyCase{"sauce record alone", "Art\r\n" + Sauce(0), {"Art"}},
        MessyCase{"nul padding", std::string("Text\r\n\0\0\0\0", 10), {"Text"}},
        MessyCase{"inner nul", std::string("a\0b\r\n", 5), {"a b"}},
        MessyCase{"wide line cut", "123456789012345678901234\r\n", {"12345678901234567890"}},
        MessyCase{"tab", "ab\tc\r\n", {"ab      c"}},
        MessyCase{"control characters",
                  "a\x0b"
                  "b\x1d"
                  "c\x1e"
                  "d\x1f"
                  "e\r\n",
                  {"a b c d e"}},
        MessyCase{"blank lines dropped", "One\r\n\r\n   \r\nTwo\r\n", {"One", "Two"}},
        MessyCase{"pipe codes", "|15Hi |07there\r\n", {"@X0FHi @X07there"}},
        MessyCase{"cr cr lf", "One\r\r\nTwo\r\r\n", {"One", "Two"}}));

// A tab on the eighth column runs on to the next stop instead of giving one blank: two characters
// need 2 + 6 = 8 columns, but seven need 7 + 9 = 16.
TEST(DescriptionText, TabStops) {
  EXPECT_EQ(ExpandTabs("ab\t"), "ab" + std::string(6, ' '));            // TAB 3rd: 6 blanks
  EXPECT_EQ(ExpandTabs("1234567\t"), "1234567" + std::string(9, ' '));  // 8th: 9 blanks
  EXPECT_EQ(ExpandTabs("\t\t"), std::string(8 + 8, ' '));
}

// Text holds a lone CR as its line end. Only the bare LF input counts as converted; the usual CR
// LF is reduced without being reported.
TEST(DescriptionText, LineEndConversionIsReported) {
  ExaminedDescription e;
  Clean("a\nb\n", Rules(), 1, &e);
  EXPECT_TRUE(e.Converted);
  EXPECT_EQ(e.Text, "a\rb\r");
  Clean("a\r\nb\r\n", Rules(), 1, &e);
  EXPECT_FALSE(e.Converted);
}

TEST(DescriptionText, GraphicsKinds) {
  DescriptionRules r = Rules();
  r.ArtMarkers = true;
  ExaminedDescription e;
  Clean("\x1b[1mBold\r\n", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "ANSi");
  Clean("@X0FHi\r\n", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "PCB");
  Clean("*** GREAT ***\r\n", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "ASC Text");
  Clean("\xdb\xdb\xb2 art\r\n", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "ASC Hi-Bit");
  Clean("plain words\r\n", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "");
  // The rule stays on for the checks that follow. With codes due to be stripped, the same @X0F
  // line that was "PCB" above no longer counts as graphics.
  r.StripColourCodes = true;
  Clean("@X0FHi\r\n", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "");
  // A SAUCE record never decides the kind.
  Clean("plain\r\n\x1a\xdb\xdb SAUCE00", r, 1, &e);
  EXPECT_EQ(e.GraphicsKind, "");
}

TEST(DescriptionText, ColourCodesAreStrippedOrKept) {
  DescriptionRules r = Rules();
  r.StripColourCodes = true;
  EXPECT_EQ(Clean("@X0FBright@X07 text\r\n", r), Lines{"Bright text"});
  // Kept codes do not count against the width: such a line is never cut.
  DescriptionRules keep = Rules(10);
  // The visible text alone is 20 columns, twice the width, and still comes back whole.
  EXPECT_EQ(Clean("@X0FA long coloured line\r\n", keep), Lines{"@X0FA long coloured line"});
  keep.PipeMode = "C";
  EXPECT_EQ(Clean("|15Hi |07there\r\n", keep), Lines{"Hi there"});
}

TEST(DescriptionText, HighBitAndArtLines) {
  DescriptionRules r = Rules();
  r.DeleteHighBit = true;
  CleanedDescription c;
  // The first line holds nothing but high-bit characters, so it ends up empty and is dropped
  // although blank lines are otherwise kept here. In the second line only the one character goes.
  EXPECT_EQ(Clean("\xdb\xdb\xdb\r\nCool \x81tool\r\n", r, 1, nullptr, &c), Lines{"Cool tool"});
  EXPECT_EQ(c.Dropped, 1);
  // Without the rule CP437 art stays byte for byte.
  EXPECT_EQ(Clean("\xdb\xb2\xb1 GAME \xb1\xb2\xdb\r\n", Rules()),
            Lines{"\xdb\xb2\xb1 GAME \xb1\xb2\xdb"});
}

TEST(DescriptionText, SiteLists) {
  DescriptionRules r = Rules();
  r.HaveRemoval = true;
  // Matching ignores case and needs only part of the line: "call our bbs now" goes as a whole. A
  // Cut entry, by contrast, takes out just its own text and leaves the rest of the line.
  r.Removal = {"CALL OUR BBS", "  "};
  r.HaveCut = true;
  r.Cut = {" [FREE]"};
  r.HaveTranslation = true;
  r.Translation = {std::string("\x81") + "-u"};  // first becomes third
  CleanedDescription c;
  Lines out = Clean("Great Game [free]\r\ncall our bbs now\r\nM\x81sic\r\n", r, 1, nullptr, &c);
  EXPECT_EQ(out, (Lines{"Great Game", "Music"}));
  // Only the removed line counts as dropped; the cut and the translated lines are covered by
  // Changed.
  EXPECT_EQ(c.Dropped, 1);
  EXPECT_TRUE(c.Changed);
}

// Even with DropBlankLines off, a run of blank lines shrinks to one.
TEST(DescriptionText, BlankLineAfterBlankIsDropped) {
  CleanedDescription c;
  EXPECT_EQ(Clean("One\r\n\r\n\r\nTwo\r\n", Rules(), 1, nullptr, &c), (Lines{"One", "", "Two"}));
  EXPECT_EQ(c.Dropped, 1);
}

TEST(DescriptionText, WordWrap) {
  DescriptionRules r = Rules(20);
  r.ArtMarkers = true;
  // The first line is 21 columns, one too many, so "many" moves in front of the next line, which
  // then has to be broken again. The blank at a break stays at the end of the upper piece.
  EXPECT_EQ(Clean("A tool that does many\r\nthings quite well indeed\r\n", r),
            (Lines{"A tool that does ", "many things quite ", "well indeed"}));
}

// WrapLine cuts one piece off the front: the piece goes to line and the remainder stays in text,
// with fits telling whether a cut was needed. Two blanks survive after a full stop but are
// squeezed to one elsewhere.
TEST(DescriptionText, WrapLineRules) {
  std::string text = "Hello.  World", line;
  bool fits = false;
  WrapLine(text, line, fits, 40);
  EXPECT_TRUE(fits);
  EXPECT_EQ(text, "Hello.  World");
  text = "a  b";
  WrapLine(text, line, fits, 40);
  EXPECT_EQ(text, "a b");
  // A "/" followed by a digit is no break.
  text = "Version 12/05/96 release";
  WrapLine(text, line, fits, 12);
  EXPECT_FALSE(fits);
  EXPECT_EQ(line, "Version ");
  EXPECT_EQ(text, "12/05/96 release");
  text = "ABCDEFGHIJKLMNOP";
  WrapLine(text, line, fits, 10);
  // Without any place to break, the word is cut hard at the width.
  EXPECT_EQ(line, "ABCDEFGHIJ");
  EXPECT_EQ(text, "KLMNOP");
  text = "path\\to-file";
  WrapLine(text, line, fits, 9);
  // The break falls after the hyphen, which stays with the upper piece: 8 of the 9 columns are
  // used.
  EXPECT_EQ(line, "path\\to-");
  EXPECT_EQ(text, "file");
}

TEST(DescriptionText, TooManyLinesAreAllReturnedForTheCallerToCut) {
  std::string many;
  for (int i = 1; i <= 30; ++i) many += "Line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(Clean(many, Rules()).size(), 30u);
}

}  // namespace
}  // namespace lab
