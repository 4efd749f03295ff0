// The DIZ maker's template and input window, and FILE_ID.DIZ put into an
// archive through the archiver commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/commands/personalities.h"
#include "commands/diz_maker.h"
#include "commands/put_diz.h"
#include "dos/files.h"
#include "outside/commands.h"
#include "screen/screen_fixture.h"

namespace commands {
namespace {

// The ScreenRig base supplies the drive, shell, console and recorded command list that the tests
// use by plain name. GoogleTest builds a new fixture object for each test, so the command list
// does not carry over.
class DizTest : public ::testing::Test, public screen::testing::ScreenRig {};

TEST_F(DizTest, BuiltInTemplateForTheFirstDisk) {
  DizMakerState s;
  s.ProgramName = "FOO";
  s.ReleaseDate = "03/15/95";
  s.TotalDisks = "3";
  auto lines = WriteDiz(fs, s);
  ASSERT_EQ(lines.size(), 2u);
  // The name is padded to 29 columns, 3 letters and 26 blanks here, before the disk part. The
  // built-in text keeps "xx" for the disk number and fills in only the total.
  EXPECT_EQ(lines[0], "FOO" + std::string(26, ' ') + " DiSK [xx of 3]");
  EXPECT_EQ(lines[1], " RELEASE [03/15/95]");
  EXPECT_EQ(ReadHostFile("UPDESC.KRX"), lines[0] + "\r\n" + lines[1] + "\r\n");
}

TEST_F(DizTest, SiteTemplateCountsTheDisks) {
  WriteHostFile("FILE_ID.DAT", "Disk |CD of |td\r\n|nm[4]|XX[2] |\r\n[5] |NM[x]\r\n");
  DizMakerState s;
  s.ProgramName = "PROGRAM";
  s.TotalDisks = "3";
  // This result is dropped on purpose: the call moves the disk count held in s, so the second call
  // yields "Disk 2 of 3".
  WriteDiz(fs, s);
  auto lines = WriteDiz(fs, s);
  ASSERT_EQ(lines.size(), 3u);
  // Codes match in either case, as |CD and |td show. A number in brackets cuts the value, so
  // |nm[4] turns PROGRAM into PROG.
  EXPECT_EQ(lines[0], "Disk 2 of 3");
  EXPECT_EQ(lines[1], "PROG|XX[2] |");  // unknown codes stay
  EXPECT_EQ(lines[2], "[5] PROGRAM");   // a bracket without a number leaves the value whole
}

TEST_F(DizTest, ValueHoldingItsOwnCodeEnds) {
  DizMakerState s;
  // Each replacement brings the code back, A|NM becoming AA|NM and so on, so expansion needs a
  // limit. The test checks only that it ends and stays below 20000 characters, not how many rounds
  // it takes.
  s.ProgramName = "A|NM";
  const std::string line = ExpandDizLine("|NM v1", s);
  EXPECT_TRUE(line.starts_with("AA")) << line.substr(0, 20);
  EXPECT_LT(line.size(), 20000u);
}

TEST_F(DizTest, InputWindowTakesTheAnswersAndZeroDisksIsOne) {
  // The date field is answered with a bare Enter, so its default has to come from this fixed
  // clock.
  clock.SetLocal({1995, 3, 15, 10, 0, 0, 0});
  DizMakerState s;
  console.Type("FOO{Enter}{Enter}0{Enter}");
  AskDizMaker(ui, s);
  const int p = state.PromptRowOffset;
  EXPECT_EQ(TextAt(p + 9, 33, 13), "« DIZ-MAKER »");
  EXPECT_EQ(TextAt(p + 12, 18, 22), "Release Date: 03/15/95");
  EXPECT_EQ(s.ProgramName, "FOO");
  EXPECT_EQ(s.ReleaseDate, "03/15/95");
  EXPECT_EQ(s.TotalDisks, "1");
  EXPECT_EQ(s.DiskCounter, 0);
  console.Type("FOO{Enter}{Esc}");
  AskDizMaker(ui, s);
  // Esc at the date leaves TotalDisks empty, although the first run had set it to "1". A completed
  // window turns even 0 into "1", so the empty string marks the abandoned one.
  EXPECT_EQ(s.TotalDisks, "");
}

struct ArchiveCase {
  const char* name;
  const char* add;
  // True when other commands are expected to run before the add; false when the add is the only
  // one.
  bool extracts;
};

class PutDiz : public DizTest, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(PutDiz, RunsTheArchiversCommands) {
  const ArchiveCase& c = GetParam();
  dir.Mkdir("FILES");
  dir.Mkdir("WORK");
  WriteHostFile(std::string("FILES/") + c.name, "archive");
  // Every archiver records its command line; an add keeps the description
  // as the archiver finds it; PKUNZIP leaves an old FILE_ID.DIZ behind.
  std::string added;
  for (const char* cmd : {"PKZIP", "PKUNZIP", "ARJ", "LHA", "RAR", "PKPAK", "DUVARIR"}) {
    // The loop variable cmd is captured by value because it ends with each turn; the rest is
    // captured by reference and outlives the calls below.
    shell.Register(cmd, [&, cmd](dos::CommandContext& ctx) {
      std::string line = cmd;
      for (const auto& a : ctx.args) line += " " + a;
      commands.push_back(line);
      // The description must be read while the add runs, since the work file is expected to be
      // gone once PutDizIntoArchive returns.
      if (line == std::string(c.add) + " C:\\FILES\\" + c.name + " C:\\WORK\\FILE_ID.DIZ") {
        added = dos::ReadAllBytes(fs, ctx.args.back());
      }
      if (std::string(cmd) == "PKUNZIP") WriteHostFile("FILE_ID.DIZ", "old");
      return 0;
    });
  }
  listing::CurrentEntry e;
  e.EntryText[1] = c.name;
  e.EntryText[4] = "Line one";
  e.EntryText[5] = "Line two";
  PutDizResult r = PutDizIntoArchive(ui, e, {"C:\\FILES\\", "C:\\WORK\\FILE_ID.DIZ", 5, false});
  EXPECT_TRUE(r.ran);
  ASSERT_FALSE(commands.empty());
  // The add has to come last, after any extraction and the DUVARIR call that is given the old and
  // the new description.
  EXPECT_EQ(commands.back(),
            std::string(c.add) + " C:\\FILES\\" + c.name + " C:\\WORK\\FILE_ID.DIZ");
  EXPECT_EQ(added, "Line one\r\nLine two\r\n");
  EXPECT_FALSE(HostExists("WORK/FILE_ID.DIZ"));
  const bool dated = std::find(commands.begin(), commands.end(),
                               "DUVARIR FILE_ID.DIZ C:\\WORK\\FILE_ID.DIZ") != commands.end();
  EXPECT_EQ(dated, std::string(c.name).ends_with(".ZIP"));  // only our PKUNZIP leaves a file
  EXPECT_EQ(commands.size() > 1, c.extracts);
}

INSTANTIATE_TEST_SUITE_P(Archivers, PutDiz,
                         ::testing::Values(ArchiveCase{"GAME.ZIP", "PKZIP", true},
                                           ArchiveCase{"GAME.ARJ", "ARJ a", true},
                                           ArchiveCase{"GAME.LZH", "LHA a /m", true},
                                           ArchiveCase{"GAME.RAR", "RAR a -ep -y", false},
                                           ArchiveCase{"GAME.ARC", "PKPAK -a", false}));

TEST_F(DizTest, OtherArchivesAndMissingFilesAreLeftAlone) {
  dir.Mkdir("FILES");
  WriteHostFile("FILES/GAME.EXE", "x");
  Record("PKZIP");
  listing::CurrentEntry e;
  e.EntryText[1] = "GAME.EXE";
  EXPECT_FALSE(PutDizIntoArchive(ui, e, {"C:\\FILES\\", "C:\\FILE_ID.DIZ", 4, false}).ran);
  // The extension is a known one this time, but no such file exists in the directory, so PKZIP
  // must not be started.
  e.EntryText[1] = "NONE.ZIP";
  EXPECT_FALSE(PutDizIntoArchive(ui, e, {"C:\\FILES\\", "C:\\FILE_ID.DIZ", 4, false}).ran);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(DizCommandsOf("x.vir", true).add, "PKZIP -~");
}

}  // namespace
}  // namespace commands

namespace commands {
namespace {

// Through the real archiver commands: the ZIP gets FILE_ID.DIZ as a member;
// a RAR is refused with a clear line and stays as it was.
TEST_F(DizTest, RealArchiversAddToZipAndRefuseRar) {
  archive::RegisterCommands(shell, dir.path());
  outside::RegisterCommands(shell);
  dir.Mkdir("FILES");
  dir.Mkdir("WORK");
  WriteHostFile("README.TXT", "hello\r\n");
  ASSERT_EQ(shell.Run("PKZIP C:\\FILES\\GAME.ZIP C:\\README.TXT >NUL"), 0);
  listing::CurrentEntry e;
  e.EntryText[1] = "GAME.ZIP";
  e.EntryText[4] = "Galaxy game";
  e.EntryText[5] = "Disk 1 of 2";
  PutDizResult r = PutDizIntoArchive(ui, e, {"C:\\FILES\\", "C:\\WORK\\FILE_ID.DIZ", 5, false});
  EXPECT_EQ(r.status, 0);
  // The member is unpacked again to prove that the archive itself holds the description; -o keeps
  // PKUNZIP from asking before it overwrites.
  ASSERT_EQ(shell.Run("PKUNZIP -o C:\\FILES\\GAME.ZIP FILE_ID.DIZ >NUL"), 0);
  EXPECT_EQ(ReadHostFile("FILE_ID.DIZ"), "Galaxy game\r\nDisk 1 of 2\r\n");

  const std::string rar = "/work/shared/archives/rar4-solid.rar";
  // The ZIP half has already run by now; without the sample only the RAR half is left out, though
  // the whole test is reported as skipped.
  if (!std::filesystem::exists(rar)) GTEST_SKIP() << "no RAR sample";
  std::filesystem::copy_file(rar, dir / "FILES/PART2.RAR");
  const std::string before = ReadHostFile("FILES/PART2.RAR");
  e.EntryText[1] = "PART2.RAR";
  r = PutDizIntoArchive(ui, e, {"C:\\FILES\\", "C:\\WORK\\FILE_ID.DIZ", 5, false});
  // The ran flag says that the archiver was started and status how it ended, so a refusal shows as
  // true with a non-zero status.
  EXPECT_TRUE(r.ran);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(TextAt(state.PromptRowOffset + 16, 20, 30), " cannot add to RAR: PART2.RAR ");
  EXPECT_EQ(ReadHostFile("FILES/PART2.RAR"), before);
  EXPECT_FALSE(HostExists("WORK/FILE_ID.DIZ"));
}

}  // namespace
}  // namespace commands
