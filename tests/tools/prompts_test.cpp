/*
 * Runs the one-line prompts and the shell call against the headless screen of the fixture. Each
 * prompt test types the whole answer ahead, since the prompt call returns only once its closing
 * key is read, then checks the result and mostly the label drawn at state.PromptRowOffset. The
 * shell tests check what is left afterwards: the current directory and the text on the screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "dos/shell/shell.h"
#include "tools/run_shell.h"
#include "tools/small_prompts.h"
#include "tools_fixture.h"

namespace tools {
namespace {

struct PathCase {
  const char* answer;
  const char* path;
};

class ToolsCopyPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ToolsCopyPath, CleansTheAnswer) {
  EXPECT_EQ(CopyPathOf(GetParam().answer), GetParam().path);
}

// A bare drive stays bare ("d:" gives "D:"), a path gains one closing backslash, and "C:\UP\" gets
// no second one.
INSTANTIATE_TEST_SUITE_P(ToolsAnswers, ToolsCopyPath,
                         ::testing::Values(PathCase{"d:\\new", "D:\\NEW\\"},
                                           PathCase{"  c:\\up", "C:\\UP\\"},
                                           PathCase{"C:\\UP\\", "C:\\UP\\"}, PathCase{"d:", "D:"},
                                           PathCase{"", ""}));

class ToolsPrompts : public testing::ToolsTest {};

TEST_F(ToolsPrompts, CopyPathPrompt) {
  console.Type("e:\\cdrom{Enter}");
  EXPECT_EQ(AskCopyPath(ui), "E:\\CDROM\\");
  EXPECT_EQ(TextAt(state.PromptRowOffset + 12, 23, 21), "Path to COPY files to");
  // Esc drops what was typed, so a caller sees the same empty string as for no answer.
  console.Type("e:\\x{Esc}");
  EXPECT_EQ(AskCopyPath(ui), "");
}

TEST_F(ToolsPrompts, FrameFileStartsWithTheDefault) {
  console.Type("{Enter}");
  EXPECT_EQ(AskFrameFile(ui, "C:\\ZOLT\\FRAME.TXT"), "C:\\ZOLT\\FRAME.TXT");
  EXPECT_EQ(TextAt(state.PromptRowOffset + 12, 23, 32), "Path\\name of FRAME file to use: ");
  // The default already stands in the field, so Ctrl+X has to empty it before another name is
  // typed.
  console.Type("{Ctrl+X}OTHER.TXT{Enter}");
  EXPECT_EQ(AskFrameFile(ui, "FRAME.TXT"), "OTHER.TXT");
  console.Type("{Esc}");
  EXPECT_EQ(AskFrameFile(ui, "FRAME.TXT"), "");
}

TEST_F(ToolsPrompts, ConferenceNumberOrNegativeAfterEsc) {
  console.Type("12{Enter}");
  EXPECT_EQ(AskConference(ui), 12);
  EXPECT_EQ(TextAt(state.PromptRowOffset + 13, 28, 21), "Join Conference #: 12");
  console.Type("123456{Enter}");  // five characters at most
  EXPECT_EQ(AskConference(ui), 12345);
  console.Type("3{Esc}");
  EXPECT_LT(AskConference(ui), 0);
}

class ToolsShell : public testing::ToolsTest {};

TEST_F(ToolsShell, CommandRunsAndTheDirectoryComesBack) {
  fs.MkDir("C:\\WORK");
  std::vector<std::string> seen;
  shell.Register("WANDER", [&](dos::CommandContext& c) {
    c.fs.ChDir("C:\\WORK");
    seen.push_back(c.fs.CurrentDir());
    return 0;
  });
  RunShell(ui, "WANDER");
  EXPECT_EQ(seen, std::vector<std::string>{"C:\\WORK"});
  EXPECT_EQ(fs.CurrentDir(), "C:\\");
  EXPECT_EQ(TextAt(24, 2, 8), " *Wait* ");
}

TEST_F(ToolsShell, BuiltInCommandPrintsOntoTheScreen) {
  WriteHostFile("NOTE.TXT", "hello from TYPE\r\n");
  console.video().Locate(10, 1);
  RunShell(ui, "TYPE NOTE.TXT");
  std::string shown;
  for (int r = 1; r <= 25; ++r) shown += TextAt(r, 1, 80) + "\n";
  EXPECT_NE(shown.find("hello from TYPE"), std::string::npos) << shown;
}

TEST_F(ToolsShell, InteractiveShellShowsTheBanner) {
  const char* old = std::getenv("SHELL");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old != nullptr ? old : "";
  setenv("SHELL", "/bin/true", 1);  // the "interactive" shell ends at once
  RunShell(ui, "");
  if (old != nullptr) {
    setenv("SHELL", saved.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
  EXPECT_EQ(TextAt(1, 1, 31), "« Type EXIT to return to ZOLT »");
  EXPECT_EQ(AttrAt(1, 1), testing::Attr(15, 0));
}

}  // namespace
}  // namespace tools
