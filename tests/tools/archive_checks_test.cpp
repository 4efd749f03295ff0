#include "tools/archive_checks.h"

#include <gtest/gtest.h>

#include "dos/files.h"
#include "dos/shell/archive_commands.h"
#include "dos/shell/builtins.h"
#include "tools_fixture.h"

namespace tools {
namespace {

using testing::Attr;

struct TestCase {
  const char* name;
  const char* command;
};

class ToolsArchiveTestCommand : public ::testing::TestWithParam<TestCase> {};

TEST_P(ToolsArchiveTestCommand, ChosenByTheLastFourCharacters) {
  EXPECT_EQ(dos::ArchiveTestCommand(GetParam().name), GetParam().command) << GetParam().name;
}

// Case is ignored and the dot counts: GAMEZIP ends in EZIP, ZIP is shorter than four characters,
// and A.ZIP.TXT ends in .TXT, so all three give an empty command.
INSTANTIATE_TEST_SUITE_P(
    ToolsNames, ToolsArchiveTestCommand,
    ::testing::Values(TestCase{"GAME.ZIP", "PKUNZIP -t"}, TestCase{"game.zip", "PKUNZIP -t"},
                      TestCase{"GAME.ARJ", "ARJ t"}, TestCase{"GAME.LZH", "LHA t"},
                      TestCase{"GAME.LHA", "LHA t"}, TestCase{"GAME.ARC", "PKUNPAK -t"},
                      TestCase{"GAME.PAK", "PAK t"}, TestCase{"GAME.RAR", "RAR t"},
                      TestCase{"GAME.TXT", ""}, TestCase{"GAMEZIP", ""}, TestCase{"ZIP", ""},
                      TestCase{"A.ZIP.TXT", ""}));

class ToolsArchiveChecks : public testing::ToolsTest {
 protected:
  void SetUp() override {
    fs.MkDir("C:\\FILES");
    WriteHostFile("FILES/GAME.ZIP", "broken");
    for (const char* name : {"PKUNZIP", "ARJ", "PKZIPFIX"}) {
      shell.Register(name, [this](dos::CommandContext& c) {
        // The name is logged as the caller wrote it, which is why the repair test expects pkzipfix
        // in small letters although PKZIPFIX was registered.
        runs.push_back(c.name);
        for (const auto& a : c.args) runs.back() += " " + a;
        dos::WriteLine(c.out, "Testing: GAME.ZIP OK");
        // The bare name lands in the current directory, the root of C:, not beside the archive.
        if (repair) dos::WriteAllBytes(c.fs, "PKFIXED.ZIP", "fixed");
        return 0;
      });
    }
  }
  std::vector<std::string> runs;
  bool repair = false;
};

TEST_F(ToolsArchiveChecks, TestRunsOnAClearedScreenAndWaitsForAKey) {
  console.video().Locate(12, 30);
  console.video().PrintNoNewline("old screen");
  // Typed ahead for the closing prompt, which takes any key, not just Enter.
  console.Type("x");
  EXPECT_TRUE(TestArchive(ui, "C:\\FILES\\", "GAME.ZIP"));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], "PKUNZIP -t C:\\FILES\\GAME.ZIP");
  EXPECT_EQ(TextAt(1, 1, 20), "Testing: GAME.ZIP OK");
  EXPECT_EQ(TextAt(3, 1, 15), "« Press Enter »");
  EXPECT_EQ(AttrAt(3, 1), Attr(15, 0));
  EXPECT_EQ(TextAt(12, 30, 10), std::string(10, ' '));
  EXPECT_EQ(console.PendingKeys(), 0u);
}

TEST_F(ToolsArchiveChecks, NameOfNoArchiveTypeDoesNothing) {
  console.video().Locate(12, 30);
  console.video().PrintNoNewline("old screen");
  EXPECT_FALSE(TestArchive(ui, "C:\\FILES\\", "README.TXT"));
  // Repair is for ZIP only: an ARJ name is refused although it has a test command.
  EXPECT_FALSE(FixZip(ui, "C:\\FILES\\", "GAME.ARJ"));
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(TextAt(12, 30, 10), "old screen");
}

TEST_F(ToolsArchiveChecks, RepairCopiesPkfixedOverTheFile) {
  repair = true;
  EXPECT_TRUE(FixZip(ui, "C:\\FILES\\", "game.zip"));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], "pkzipfix C:\\FILES\\game.zip");
  EXPECT_EQ(TextAt(2, 1, 35), "Replacing GAME.ZIP with PKFIXED.ZIP");
  EXPECT_EQ(ReadHostFile("FILES/GAME.ZIP"), "fixed");
  EXPECT_FALSE(HostExists("PKFIXED.ZIP"));
}

TEST_F(ToolsArchiveChecks, RepairWithoutAResultKeepsTheFile) {
  // True here says that the repair command was run, not that it produced a file.
  EXPECT_TRUE(FixZip(ui, "C:\\FILES\\", "GAME.ZIP"));
  EXPECT_EQ(ReadHostFile("FILES/GAME.ZIP"), "broken");
}

}  // namespace
}  // namespace tools
