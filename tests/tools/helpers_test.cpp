/*
 * Checks small helpers behind the file commands, from names and disk numbers to imports and delete
 * questions. A typical test types the answers ahead, calls one helper and compares its return
 * value, the data or files it changed and the text it left on the screen. Calls within a test
 * share the fixture's entry, slots or files, so a later call often depends on what an earlier one
 * did. Keys left over afterwards mean that a helper asked fewer questions than expected.
 */
#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "screen/name_helpers.h"
#include "tools/credit_header.h"
#include "tools/delete_options.h"
#include "tools/editor_helpers.h"
#include "tools/entry_helpers.h"
#include "tools/expert_target.h"
#include "tools/import_file.h"
#include "tools_fixture.h"

namespace tools {
namespace {

using screen::BumpDiskNumber;
using screen::CdromName;
using screen::SanitizeFileName;
using testing::CrLf;

struct NameCase {
  const char* name;
  const char* cdrom;
};

class ToolsCdromName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ToolsCdromName, KeepsOnlyTheStandardCharacters) {
  EXPECT_EQ(CdromName(GetParam().name), GetParam().cdrom);
}

// A dash becomes an underscore, while the blank, the tilde and the byte 0x81 are dropped. The last
// literal is split because b and e are hex digits and would otherwise be read as part of the
// escape.
INSTANTIATE_TEST_SUITE_P(ToolsNames, ToolsCdromName,
                         ::testing::Values(NameCase{"my-file.zip", "MY_FILE.ZIP"},
                                           NameCase{"a b.txt", "AB.TXT"},
                                           NameCase{"GAME_1.ZIP", "GAME_1.ZIP"},
                                           NameCase{"\x81"
                                                    "ber~1.zip",
                                                    "BER1.ZIP"}));

class ToolsSanitize : public testing::ToolsTest {};

TEST_F(ToolsSanitize, RenamesTheFileAndTheName) {
  fs.MkDir("C:\\CD");
  WriteHostFile("CD/my-file.zip", "x");
  std::string name = "my-file.zip";
  // The return value says whether the name was changed, so the second call, with the name already
  // converted, gives false.
  EXPECT_TRUE(SanitizeFileName(fs, "C:\\CD\\", name));
  EXPECT_EQ(name, "MY_FILE.ZIP");
  EXPECT_TRUE(HostExists("CD/MY_FILE.ZIP"));
  EXPECT_FALSE(HostExists("CD/my-file.zip"));
  EXPECT_FALSE(SanitizeFileName(fs, "C:\\CD\\", name));
}

TEST_F(ToolsSanitize, AFailedRenameStillChangesTheName) {
  std::string name = "gone.zip";
  // There is no such file, yet the result is true: the caller cannot tell from it whether the
  // rename on disk worked.
  EXPECT_TRUE(SanitizeFileName(fs, "C:\\", name));
  EXPECT_EQ(name, "GONE.ZIP");
}

struct DiskCase {
  const char* before;
  const char* after;
};

class ToolsBumpDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(ToolsBumpDisk, RaisesTheDiskNumber) {
  std::string t = GetParam().before;
  BumpDiskNumber(t);
  EXPECT_EQ(t, GetParam().after);
}

// The number before the separator is raised, whether that is a slash, a backslash or "of", with or
// without blanks. The text may grow by a digit, as from 9/12 to 10/12, and the total is not taken
// as a limit of its width. In "x/1/2" the first slash is passed over. A bare "1/3" has to stay as
// it is.
INSTANTIATE_TEST_SUITE_P(
    ToolsTexts, ToolsBumpDisk,
    ::testing::Values(DiskCase{"Disk 1/3", "Disk 2/3"}, DiskCase{"9/12", "10/12"},
                      DiskCase{"12/15", "13/15"}, DiskCase{"Disk 1 / 3", "Disk 2 / 3"},
                      DiskCase{"Disk 1 of 3", "Disk 2 of 3"}, DiskCase{"Disk 1\\3", "Disk 2\\3"},
                      DiskCase{"x/1/2", "x/2/2"},  // no number before the first "/"
                      DiskCase{"99/100", "100/100"}, DiskCase{"1/3", "1/3"},
                      DiskCase{"No disk here", "No disk here"}));

class ToolsEntryHelpers : public testing::ToolsTest {
 protected:
  // The text lines in use are 4 and 5. EntryLast is the index of the last one, not a count, so a
  // loaded line goes to 6.
  void SetUp() override {
    e.EntryText[4] = "GREAT game";
    e.EntryText[5] = "by SOMEONE";
    e.EntryLast = 5;
  }
  listing::CurrentEntry e;
};

TEST_F(ToolsEntryHelpers, CaseConversionAsksForTheMode) {
  console.Type("2{Enter}");
  // A mode of 0 makes the helper ask; the answer is returned so that the caller can pass it on for
  // the next entry.
  EXPECT_EQ(AskCaseConversion(ui, 0, e), 2);
  EXPECT_EQ(e.EntryText[4], "great game");
  EXPECT_EQ(e.EntryText[5], "by someone");
  EXPECT_EQ(TextAt(state.PromptRowOffset + 15, 30, 19), "Convert to: (1-3) >");
  // A later entry of the same command converts without asking.
  EXPECT_EQ(AskCaseConversion(ui, 1, e), 1);
  EXPECT_EQ(e.EntryText[4], "Great Game");
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsEntryHelpers, CaseConversionCancelled) {
  // A number outside 1 to 3, Esc and an empty answer all give -1, and the text must be untouched
  // after each.
  for (const char* keys : {"4{Enter}", "{Esc}", "{Enter}"}) {
    console.Type(keys);
    EXPECT_EQ(AskCaseConversion(ui, 0, e), -1) << keys;
  }
  EXPECT_EQ(e.EntryText[4], "GREAT game");
}

TEST_F(ToolsEntryHelpers, TextLoaderAddsLinesUpToTheLimit) {
  WriteHostFile("NOTES.TXT", CrLf({"one", "two", "three"}));
  console.Type("NOTES.TXT{Enter}");
  // The result is the number of lines added: EntryLast goes from 5 to 8.
  EXPECT_EQ(LoadTextIntoEntry(ui, 20, e), 3);
  EXPECT_EQ(e.EntryLast, 8);
  EXPECT_EQ(e.EntryText[6], "one");
  EXPECT_EQ(e.EntryText[8], "three");
  EXPECT_EQ(TextAt(state.PromptRowOffset + 21, 1, 80), std::string(80, ' '));  // cleared
  console.Type("NOTES.TXT{Enter}");
  // The entry already ends at 8 from the first load, so just one of the three lines still fits.
  EXPECT_EQ(LoadTextIntoEntry(ui, 6, e), 1);  // EntryLast stops at 6 + 3
  EXPECT_EQ(e.EntryLast, 9);
}

// A missing file and an empty answer look the same to the caller: 0 lines added and EntryLast
// unchanged.
TEST_F(ToolsEntryHelpers, TextLoaderIgnoresMissingFilesAndEmptyAnswers) {
  console.Type("NONE.TXT{Enter}");
  EXPECT_EQ(LoadTextIntoEntry(ui, 20, e), 0);
  console.Type("{Enter}");
  EXPECT_EQ(LoadTextIntoEntry(ui, 20, e), 0);
  EXPECT_EQ(e.EntryLast, 5);
}

class ToolsExpertTarget : public testing::ToolsTest {
 protected:
  // Key number 2 stands for the second slot, slots[1]. The area count of 20 belongs to the
  // conference given as current.
  ExpertTargetArgs Args(int conf) {
    ExpertTargetArgs a;
    a.key_number = 2;
    a.current_conf = conf;
    a.current_area = 1;
    a.area_count = 20;
    return a;
  }
  // Three empty slots; comparing with a new MoveTargets(3) therefore shows that nothing was
  // stored.
  listing::MoveTargets slots = listing::MoveTargets(3);
};

TEST_F(ToolsExpertTarget, AreaBeyondTheCurrentConferencesAreasIsOutOfRange) {
  // Ctrl+X empties each field first, since it starts with the current value. Area 99 is beyond the
  // 20 areas, so the helper beeps and asks again, and Esc then leaves.
  console.Type("{Ctrl+X}0{Enter}{Ctrl+X}99{Enter}{Esc}");
  EXPECT_FALSE(AskExpertMoveTarget(ui, slots, Args(0)));
  EXPECT_EQ(slots, listing::MoveTargets(3));
  ASSERT_EQ(console.Beeps().size(), 1u);
  EXPECT_GE(clock.NowMs(), 2000);
}

TEST_F(ToolsExpertTarget, TheSameNumbersForAnotherConferenceAreStored) {
  console.Type("{Ctrl+X}0{Enter}{Ctrl+X}99{Enter}");
  // The current conference is now 1, and the area count says nothing about conference 0, so area
  // 99 is stored unchecked.
  EXPECT_TRUE(AskExpertMoveTarget(ui, slots, Args(1)));
  MoveTarget t = listing::TargetOf(slots, 2);
  EXPECT_EQ(t.conference, 0);
  EXPECT_EQ(t.area, 99);
  EXPECT_EQ(slots[1], (MoveTarget{0, 99}));
  EXPECT_TRUE(console.Beeps().empty());
}

TEST_F(ToolsExpertTarget, AreaZeroAsksAgainAndMinusOneAbandons) {
  // Enter keeps the conference, and area 0 beeps and starts the questions over. The next Enter
  // keeps the conference again, and -1 ends the dialogue without a second beep.
  console.Type("{Enter}{Ctrl+X}0{Enter}{Enter}{Ctrl+X}-1{Enter}");
  EXPECT_FALSE(AskExpertMoveTarget(ui, slots, Args(0)));
  EXPECT_EQ(console.Beeps().size(), 1u);
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsExpertTarget, StartsWithTheCurrentValuesAndClearEmptiesTheSlot) {
  console.Type("{Enter}{Enter}");
  EXPECT_TRUE(AskExpertMoveTarget(ui, slots, Args(0)));
  EXPECT_EQ(TextAt(state.PromptRowOffset + 10, 32, 15), "« EXPERT MOVE »");
  EXPECT_EQ(listing::TargetOf(slots, 2).area, 1);
  ExpertTargetArgs clear = Args(0);
  clear.clear = true;
  // No keys are typed for this call: clearing asks nothing.
  EXPECT_TRUE(AskExpertMoveTarget(ui, slots, clear));
  EXPECT_EQ(slots, listing::MoveTargets(3));
}

TEST_F(ToolsExpertTarget, CurrentAreaStandsWhereItsFieldIs) {
  const int p = state.PromptRowOffset;
  ExpertTargetArgs a = Args(3);
  a.current_area = 7;
  // Leaving on the first field shows that the area is drawn from the start, not only when its own
  // field is reached.
  console.Type("{Esc}");  // still on the conference
  EXPECT_FALSE(AskExpertMoveTarget(ui, slots, a));
  EXPECT_EQ(TextAt(p + 12, 25, 28), "Move File to Conference # >3");
  EXPECT_EQ(TextAt(p + 13, 25, 28), "Move File to File Area  # >7");
}

class ToolsImport : public testing::ToolsTest {
 protected:
  void SetUp() override {
    fs.MkDir("C:\\UP");
    fs.MkDir("C:\\FILES");
    WriteHostFile("UP/GAME.ZIP", "0123456789");
  }
  // The size is what the caller expects the copy to have; the file written above has 10 bytes.
  ImportArgs Args(double size) {
    ImportArgs a;
    a.command = "COPY ";
    a.source_dir = "C:\\UP\\";
    a.target_dir = "C:\\FILES\\";
    a.name = "GAME.ZIP";
    a.size = size;
    return a;
  }
};

TEST_F(ToolsImport, CompleteCopyRemovesTheSource) {
  // The size matches, so the source may go. Deleting it any earlier could lose the file when a
  // copy fails.
  EXPECT_TRUE(ImportFile(ui, Args(10)));
  EXPECT_EQ(ReadHostFile("FILES/GAME.ZIP"), "0123456789");
  EXPECT_FALSE(HostExists("UP/GAME.ZIP"));
  EXPECT_EQ(TextAt(state.PromptRowOffset + 13, 26, 22), "Importing GAME.ZIP... ");
  EXPECT_EQ(TextAt(state.PromptRowOffset + 13, 48, 4), "[ok]");
}

TEST_F(ToolsImport, SizeThatDiffersKeepsTheSource) {
  // The copy itself succeeds but has 10 bytes instead of 11, which counts as a failure: the source
  // stays and one tone sounds.
  EXPECT_FALSE(ImportFile(ui, Args(11)));
  EXPECT_TRUE(HostExists("UP/GAME.ZIP"));
  EXPECT_EQ(TextAt(state.PromptRowOffset + 13, 48, 6), "ERROR!");
  ASSERT_EQ(console.Beeps().size(), 1u);
}

TEST_F(ToolsImport, CopyErrorIsShownInTheWindow) {
  ImportArgs a = Args(10);
  a.name = "GONE.ZIP";
  EXPECT_FALSE(ImportFile(ui, a));
  std::string window;
  for (int r = state.PromptRowOffset + 10; r <= state.PromptRowOffset + 16; ++r)
    window += TextAt(r, 1, 80) + "\n";
  // Different first and last positions mean that the name appears at least twice: in the Importing
  // line and in the message of the copy command, which must not be lost.
  EXPECT_NE(window.find("GONE.ZIP"), window.rfind("GONE.ZIP")) << window;  // the copy's message too
  EXPECT_EQ(TextAt(state.PromptRowOffset + 13, 48, 6), "ERROR!");
}

class ToolsEditorHelpers : public testing::ToolsTest {};

TEST_F(ToolsEditorHelpers, RemoverListTakesEachLineOnce) {
  // Blanks at both ends are cut off before the line is compared and written, which is why the
  // second call counts as a repeat.
  EXPECT_TRUE(AddToRemoverList(ui, "  CALL NOW AT 555  ", "ADTEXT.LST"));
  EXPECT_EQ(ReadHostFile("ADTEXT.LST"), "CALL NOW AT 555\r\n");
  EXPECT_FALSE(AddToRemoverList(ui, "CALL NOW AT 555", "ADTEXT.LST"));
  EXPECT_EQ(TextAt(state.BottomRow(), 30, 21), " Line Already Added! ");
  EXPECT_EQ(ReadHostFile("ADTEXT.LST"), "CALL NOW AT 555\r\n");
  EXPECT_FALSE(AddToRemoverList(ui, "   ", "ADTEXT.LST"));
  EXPECT_FALSE(AddToRemoverList(ui, "x", ""));
  // Only the two calls that show a message wait; the blank line and the empty list name return at
  // once and add no time.
  EXPECT_EQ(clock.NowMs() - 788918400000, 3000);  // 1 s after adding, 2 s after the repeat
}

TEST(ToolsEditorHelpersRemote, MessagesSitOneRowHigherForARemoteSysop) {
  testing::ScreenRig f(25, true, true);
  EXPECT_TRUE(AddToRemoverList(f.ui, "AD LINE", "ADTEXT.LST"));
  // Row 24 of 25, where the test above finds the message on the bottom row.
  EXPECT_EQ(f.TextAt(24, 30, 10), " *Adding* ");
  EXPECT_EQ(f.AttrAt(24, 30), testing::Attr(31, 5));
}

TEST_F(ToolsEditorHelpers, RenameQuestion) {
  WriteHostFile("OLD.ZIP", "x");
  // Enter alone takes the default, No, whereas y answers at once without Enter.
  console.Type("{Enter}");
  EXPECT_FALSE(AskRenameFile(ui, 20, "C:\\OLD.ZIP", "C:\\NEW.ZIP"));
  EXPECT_EQ(TextAt(20, 38, 21), "- Rename actual file?");
  EXPECT_TRUE(HostExists("OLD.ZIP"));
  console.Type("y");
  EXPECT_TRUE(AskRenameFile(ui, 20, "C:\\OLD.ZIP", "C:\\NEW.ZIP"));
  EXPECT_TRUE(HostExists("NEW.ZIP"));
  // The file was renamed a moment ago, so a Yes that cannot be carried out must come back as
  // false.
  console.Type("y");
  EXPECT_FALSE(AskRenameFile(ui, 20, "C:\\OLD.ZIP", "C:\\NEW.ZIP"));  // nothing to rename
}

TEST_F(ToolsEditorHelpers, CreditHeaders) {
  const int p = state.PromptRowOffset;
  // The second argument picks the heading. The heading is centred, so its column changes with its
  // length: 19 characters start at 30, 16 at 32 and 18 at 31.
  ShowCreditHeader(ui, 1, "GAME.ZIP", 12345);
  EXPECT_EQ(TextAt(p + 9, 30, 19), "« ZOLT FILE NUKER »");
  EXPECT_EQ(TextAt(p + 11, 20, 31), "Filename: GAME.ZIP  Size: 12345");
  // The label takes 10 columns from 20 on, so column 30 is the first letter of the name, in a
  // different colour from the label.
  EXPECT_EQ(AttrAt(p + 11, 30) & 0x0F, 15);
  EXPECT_EQ(AttrAt(p + 11, 20) & 0x0F, 14);
  ShowCreditHeader(ui, 2, "A", 1);
  EXPECT_EQ(TextAt(p + 9, 32, 16), "« BONUS CREDIT »");
  ShowCreditHeader(ui, 3, "A", 1);
  EXPECT_EQ(TextAt(p + 9, 31, 18), "« WARNING LETTER »");
}

struct DeleteCase {
  bool nuke;
  const char* keys;
  // An erase value of -1 means that there is nothing to do, either because all answers were No or
  // because of Esc; the caller must check it before using the other three.
  int erase, remove_desc, remove_credit, zero_byte;
};

// googletest finds this function through the namespace of DeleteCase, so the two must stay
// together. It makes a failing case show its keys instead of raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
  *os << (c.nuke ? "nuke " : "delete ") << c.keys;
}

class ToolsDeleteOptions : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(ToolsDeleteOptions, AnswersGiveTheOptions) {
  testing::ScreenRig f;
  f.console.Type(GetParam().keys);
  DeleteOptions o = AskDeleteOptions(f.ui, GetParam().nuke);
  EXPECT_EQ(o.erase, GetParam().erase);
  EXPECT_EQ(o.remove_desc, GetParam().remove_desc);
  EXPECT_EQ(o.remove_credit, GetParam().remove_credit);
  EXPECT_EQ(o.zero_byte, GetParam().zero_byte);
  EXPECT_EQ(f.console.PendingKeys(), 0u);
}

// The questions come in the order erase, description, credit, and the 0-byte one follows only if
// erase was answered Yes. In the case with Up, the first Yes is changed to No, so the last y goes
// to the credit and no 0-byte question appears. For nuke, erase and credit are fixed at 1 and only
// the 0-byte question is asked.
INSTANTIATE_TEST_SUITE_P(
    ToolsAnswers, ToolsDeleteOptions,
    ::testing::Values(
        DeleteCase{false, "{Enter}{Enter}{Enter}", -1, 0, 0, 0},  // all N: nothing to do
        DeleteCase{false, "n{Enter}n{Enter}n{Enter}", -1, 0, 0, 0},
        DeleteCase{false, "{Enter}y{Enter}{Enter}", 0, 1, 0, 0},
        DeleteCase{false, "y{Enter}y{Enter}n{Enter}{Enter}", 1, 1, 0, 0},      // No to 0-byte
        DeleteCase{false, "y{Enter}y{Enter}n{Enter}y", 1, 1, 0, 1},            // Yes to 0-byte
        DeleteCase{false, "y{Enter}{Up}n{Enter}{Enter}y{Enter}", 0, 0, 1, 0},  // Up goes back
        DeleteCase{false, "{Up}y{Enter}{Enter}{Enter}{Enter}", 1, 0, 0, 0},    // not above row 1
        DeleteCase{false, "y{Esc}", -1, 0, 0, 0}, DeleteCase{true, "{Enter}", 1, 0, 1, 0},
        DeleteCase{true, "y", 1, 0, 1, 1}));

TEST(ToolsDeleteOptionsScreen, QuestionsAndTheZeroByteRow) {
  testing::ScreenRig f;
  const int r = f.state.PromptRowOffset + 12;
  f.console.Type("n{Enter}{Esc}");
  AskDeleteOptions(f.ui, false);
  EXPECT_EQ(f.TextAt(r, 23, 33), "Erase Files on Disk......(y/N) >N");
  EXPECT_EQ(f.TextAt(r + 2, 23, 33), "Remove Uploader Credit...(y/N) >N");
  // The same screen is used again, so the blank row checked at the end also shows that the first
  // dialogue's questions are gone.
  f.console.Type("{Enter}");
  AskDeleteOptions(f.ui, true);
  // The yes/no selector at column 47 covers the last dots.
  EXPECT_EQ(f.TextAt(r + 1, 23, 34), "Create a 0-Byte File.... Yes /[NO]");
  EXPECT_EQ(f.TextAt(r, 22, 35), std::string(35, ' '));
}

}  // namespace
}  // namespace tools
