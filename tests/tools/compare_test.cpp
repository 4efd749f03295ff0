/*
 * Checks the file comparison from the typed name to the report. The first group replaces the
 * shell's COMP with one that only logs its arguments, which shows how the second name is built and
 * when no command is run. The second group leaves the shell's own COMP in place and reads its
 * report and its pause off the screen.
 */
#include <gtest/gtest.h>

#include "common/screen_rows.h"
#include "tools/compare_file.h"
#include "tools_fixture.h"

namespace tools {
namespace {

class ToolsCompare : public testing::ToolsTest {
 protected:
  void SetUp() override {
    shell.Register("COMP", [this](dos::CommandContext& c) {
      // Logs the arguments as the command receives them, already separated, so a name with blanks
      // shows up as one element.
      runs.push_back(c.args);
      return 0;
    });
  }
  std::vector<std::vector<std::string>> runs;
};

TEST_F(ToolsCompare, NameWithoutBackslashIsTakenInThePath) {
  // No backslash in the answer, so the path of the first file is put in front; the next test types
  // one and its name is passed on as it is.
  console.Type("OLD.ZIP{Enter}");
  EXPECT_TRUE(CompareFile(ui, "C:\\FILES\\", "GAME.ZIP"));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{"C:\\FILES\\GAME.ZIP", "C:\\FILES\\OLD.ZIP"}));
}

TEST_F(ToolsCompare, PathTypedIsKept) {
  console.Type("D:\\CD\\GAME.ZIP{Enter}");
  CompareFile(ui, "C:\\FILES\\", "GAME.ZIP");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0][1], "D:\\CD\\GAME.ZIP");
}

TEST_F(ToolsCompare, PromptShowsNameAndPath) {
  const int p = state.PromptRowOffset;
  console.Type("{Esc}");
  // The path row is cut: 5 characters of label, 31 of path and a blank make the 37 compared below.
  EXPECT_FALSE(CompareFile(ui, "C:\\A_VERY_LONG_DIRECTORY_NAME\\AND_MORE\\", "GAME.ZIP"));
  EXPECT_EQ(TextAt(p + 12, 22, 21), "Compare GAME.ZIP to: ");
  EXPECT_EQ(TextAt(p + 13, 22, 1), ">");
  // The first 31 characters of the path.
  EXPECT_EQ(TextAt(p + 14, 22, 37), "Path=C:\\A_VERY_LONG_DIRECTORY_NAME\\A ");
  EXPECT_TRUE(runs.empty());
}

TEST_F(ToolsCompare, EmptyAnswerDoesNothing) {
  console.Type("{Enter}");
  EXPECT_FALSE(CompareFile(ui, "C:\\FILES\\", "GAME.ZIP"));
  EXPECT_TRUE(runs.empty());
}

TEST_F(ToolsCompare, TypedRedirectionStaysPartOfTheName) {
  // Were this pasted into a command line and parsed again, the part after > would become an output
  // file and replace the configuration.
  console.Type("X >C:\\ZOLT.CFG{Enter}");
  CompareFile(ui, "C:\\FILES\\", "GAME.ZIP");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{"C:\\FILES\\GAME.ZIP", "X >C:\\ZOLT.CFG"}));
  EXPECT_FALSE(HostExists("ZOLT.CFG"));
}

// The shell's own COMP: its report and its pause go through the program's
// screen and keyboard, not past them to the terminal.
class ToolsCompareOnScreen : public testing::ToolsTest {};

TEST_F(ToolsCompareOnScreen, ReportIsPrintedOnTheClearedScreenAndWaitsForAKey) {
  WriteHostFile("A.TXT", "one");
  WriteHostFile("B.TXT", "two!");
  // The keys up to Enter answer the question; the x is left for COMP's pause.
  console.Type("B.TXT{Enter}x");
  EXPECT_TRUE(CompareFile(ui, "C:\\", "A.TXT"));
  EXPECT_EQ(TextAt(1, 1, 9), "Comparing");
  EXPECT_EQ(TextAt(2, 1, 25), "Files are different sizes");
  EXPECT_EQ(TextAt(4, 1, 30), "Press any key to continue . . ");
  // The window was cleared away, and the key went to COMP's pause.
  EXPECT_EQ(TextAt(state.PromptRowOffset + 12, 22, 30), std::string(30, ' '));
  EXPECT_EQ(console.PendingKeys(), 0u);
  // The shell's hooks are the program's again afterwards.
  EXPECT_FALSE(shell.hooks().console_write);
  EXPECT_FALSE(shell.hooks().console_key);
}

TEST_F(ToolsCompareOnScreen, MessageOfAMissingFileIsOnTheScreen) {
  WriteHostFile("A.TXT", "one");
  // The missing file is reported by COMP itself, so its pause needs a key here as well.
  console.Type("NOPE.TXT{Enter}x");
  CompareFile(ui, "C:\\", "A.TXT");
  test_common::ExpectRows(
      console, 1,
      {"Comparing C:\\A.TXT and C:\\NOPE.TXT...", "Can't find/open file: C:\\NOPE.TXT", "",
       "Press any key to continue . . .", ""});
}

}  // namespace
}  // namespace tools
