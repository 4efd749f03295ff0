/*
 * Checks how a tape answer becomes a dated note and how the prompt remembers it between calls.
 * TapeNote is tested alone with a fixed date text; AskTapeSet is tested with the virtual clock,
 * typed keys and LASTTAPE.DAT, which supplies the default and takes the new answer.
 */
#include "tools/tape_set.h"

#include <gtest/gtest.h>

#include "dos/cp437.h"
#include "tools_fixture.h"

namespace tools {
namespace {

struct NoteCase {
  const char* answer;
  const char* note;  // UTF-8
};

class ToolsTapeNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ToolsTapeNote, SplitsTapeAndSet) {
  // The note is in CP437, where the square is one byte, so it is converted before it is compared
  // with the UTF-8 table.
  EXPECT_EQ(dos::Cp437ToUtf8(TapeNote(GetParam().answer, "03-15-95")), GetParam().note);
}

// An empty set number drops the whole SET part, and an empty answer gives no note, not even the
// date.
INSTANTIATE_TEST_SUITE_P(
    ToolsAnswers, ToolsTapeNote,
    ::testing::Values(NoteCase{"12/3", "■ TAPE #: 12, SET #: 3  [DATE: 03-15-95]"},
                      NoteCase{"12", "■ TAPE #: 12  [DATE: 03-15-95]"},
                      NoteCase{"12,3", "■ TAPE #: 12, SET #: 3  [DATE: 03-15-95]"},
                      // "/" wins over an earlier ","; the tape is left-trimmed only.
                      NoteCase{"  7,1/2", "■ TAPE #: 7,1, SET #: 2  [DATE: 03-15-95]"},
                      NoteCase{"12/", "■ TAPE #: 12  [DATE: 03-15-95]"}, NoteCase{"", ""}));

class ToolsTapeSet : public testing::ToolsTest {
 protected:
  // The clock is fixed at 15 March 1995, from which the 03-15-95 of the expected notes comes.
  void SetUp() override { clock.SetLocal({1995, 3, 15, 10, 0, 0, 0}); }
};

TEST_F(ToolsTapeSet, DefaultsToTheLastAnswerAndKeepsTheNewOne) {
  WriteHostFile("LASTTAPE.DAT", "12/3\r\n");
  console.Type("{Enter}");
  TapeSetAnswer a = AskTapeSet(ui);
  EXPECT_EQ(a.answer, "12/3");
  EXPECT_EQ(dos::Cp437ToUtf8(a.note), "■ TAPE #: 12, SET #: 3  [DATE: 03-15-95]");
  const int p = state.PromptRowOffset;
  EXPECT_EQ(TextAt(p + 13, 24, 21), "Input Tape #, Set # :");

  console.Type("{Ctrl+X}14{Enter}");  // Ctrl+X empties the field
  a = AskTapeSet(ui);
  EXPECT_EQ(a.answer, "14");
  EXPECT_EQ(dos::Cp437ToUtf8(a.note), "■ TAPE #: 14  [DATE: 03-15-95]");
  EXPECT_EQ(ReadHostFile("LASTTAPE.DAT"), "14\r\n");
}

TEST_F(ToolsTapeSet, AnswerIsEditedAtColumn45UpToTenCharacters) {
  console.Type("12345678901234{Enter}");
  TapeSetAnswer a = AskTapeSet(ui);
  // Fourteen digits are typed; the last four find the field full and are dropped, and Enter still
  // ends the input.
  EXPECT_EQ(a.answer, "1234567890");
  EXPECT_EQ(TextAt(state.PromptRowOffset + 13, 45, 10), "1234567890");
}

TEST_F(ToolsTapeSet, DateIsInTheCountryFormat) {
  state.DateFormat = 2;
  console.Type("9{Enter}");
  EXPECT_EQ(dos::Cp437ToUtf8(AskTapeSet(ui).note), "■ TAPE #: 9  [DATE: 95-03-15]");
}

TEST_F(ToolsTapeSet, EscOrEmptyGivesNoNoteAndKeepsTheFile) {
  WriteHostFile("LASTTAPE.DAT", "12/3\r\n");
  console.Type("{Esc}");
  EXPECT_EQ(AskTapeSet(ui).note, "");
  // Enter alone would accept the default 12/3, so the field is emptied first to get a truly empty
  // answer.
  console.Type("{Ctrl+X}{Enter}");
  EXPECT_EQ(AskTapeSet(ui).note, "");
  EXPECT_EQ(ReadHostFile("LASTTAPE.DAT"), "12/3\r\n");
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsTapeSet, NoLastTapeFileStartsEmpty) {
  console.Type("{Enter}");
  EXPECT_EQ(AskTapeSet(ui).note, "");
  EXPECT_FALSE(HostExists("LASTTAPE.DAT"));
}

}  // namespace
}  // namespace tools
