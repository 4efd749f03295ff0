// COPY, TYPE, ERASE/DEL, ATTRIB, COMP and DFREE in the forms the program
// sends them.
#include "dos/shell/builtins.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>

#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

// Adds nothing to ShellFixture and only gives these tests a suite name of their own. Each test
// writes host files, hands a whole DOS line to Run, then checks the status, the files and the text
// gathered in console_ and errors_.
class Builtin : public ShellFixture {};

TEST_F(Builtin, CopyFileToFileReplacesAndKeepsTheTime) {
  Write("FILES/GAME.ZIP", "new bytes");
  Write("FILES/GAME.BAK", "old");
  // A date in 1995 cannot be mistaken for the moment of the copy, so finding it on GAME.BAK shows
  // that the source's time was carried over. The check goes down to the hour; minute 2 and second
  // 4 are not compared.
  SetTime("C:\\FILES\\GAME.ZIP", 1995, 3, 15, 10, 2, 4);
  EXPECT_EQ(Run("COPY C:\\FILES\\GAME.ZIP C:\\FILES\\GAME.BAK >NUL"), 0) << errors_;
  EXPECT_EQ(Read("FILES/GAME.BAK"), "new bytes");
  dos::DosDateTime t = fs_->GetFileTime("C:\\FILES\\GAME.BAK");
  EXPECT_EQ(t.year, 1995);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 10);
}

TEST_F(Builtin, CopyIntoADirectoryWithOrWithoutBackslash) {
  Write("A.ZIP", "a");
  Mkdir("TARGET");
  EXPECT_EQ(Run("COPY A.ZIP C:\\TARGET"), 0) << errors_;
  EXPECT_EQ(Read("TARGET/A.ZIP"), "a");
  EXPECT_EQ(console_, "        1 file(s) copied\r\n");
  // Without this removal the file from the first COPY would still be there, and the second check
  // would pass even if nothing was copied.
  std::filesystem::remove(Host("TARGET/A.ZIP"));
  EXPECT_EQ(Run("copy a.zip c:\\target\\ >NUL"), 0) << errors_;
  EXPECT_EQ(Read("TARGET/A.ZIP"), "a");
  // A lower-case host directory is still the DOS directory TARGET.
  Mkdir("lower");
  EXPECT_EQ(Run("COPY A.ZIP C:\\LOWER >NUL"), 0) << errors_;
  EXPECT_EQ(Read("lower/A.ZIP"), "a");
}

TEST_F(Builtin, CopyWildcardsIntoDirectoryAndOntoWildcardNames) {
  Write("SRC/ONE.TXT", "1");
  Write("SRC/TWO.TXT", "2");
  Write("SRC/SKIP.DOC", "x");
  Mkdir("DST");
  EXPECT_EQ(Run("COPY C:\\SRC\\*.TXT C:\\DST >NUL"), 0) << errors_;
  EXPECT_EQ(Read("DST/ONE.TXT"), "1");
  EXPECT_EQ(Read("DST/TWO.TXT"), "2");
  EXPECT_FALSE(Has("DST/SKIP.DOC"));
  // The * in the target takes the base name of each source and .BAK replaces the extension, so
  // ONE.TXT becomes ONE.BAK and TWO.TXT becomes TWO.BAK.
  EXPECT_EQ(Run("COPY C:\\SRC\\*.TXT C:\\DST\\*.BAK >NUL"), 0) << errors_;
  EXPECT_EQ(Read("DST/ONE.BAK"), "1");
  EXPECT_EQ(Read("DST/TWO.BAK"), "2");
}

TEST_F(Builtin, CopyWildcardOntoOneFileJoinsTheSources) {
  Write("A1.TXT", "first\r\n");
  Write("A2.TXT", "second\r\n");
  // The ? stands for one character, so A1.TXT and A2.TXT match. A target that is a single plain
  // name gets both, one after the other, in name order and with nothing added between or after
  // them.
  EXPECT_EQ(Run("COPY A?.TXT ALL.LST >NUL"), 0) << errors_;
  EXPECT_EQ(Read("ALL.LST"), "first\r\nsecond\r\n");
}

TEST_F(Builtin, CopyRefusals) {
  Write("A.TXT", "a");
  // The relative name and the full path mean the same file, so comparing the words as typed would
  // not catch this. The content is checked too, because opening the target for writing first would
  // empty the source.
  EXPECT_EQ(Run("COPY A.TXT C:\\A.TXT"), 1);
  EXPECT_NE(errors_.find("File cannot be copied onto itself"), std::string::npos);
  EXPECT_EQ(Read("A.TXT"), "a");
  // errors_ keeps growing from one Run to the next; clearing it ensures that a message found below
  // comes from the command just run.
  errors_.clear();
  EXPECT_EQ(Run("COPY MISSING.TXT B.TXT"), 1);
  EXPECT_NE(errors_.find("File not found - MISSING.TXT"), std::string::npos);
  EXPECT_NE(console_.find("0 file(s) copied"), std::string::npos);
  EXPECT_FALSE(Has("B.TXT"));
  EXPECT_EQ(Run("COPY A.TXT NODIR\\B.TXT >NUL"), 1);
  EXPECT_EQ(Run("COPY"), 1);
  // The unknown switch must be noticed before any copying starts: the status is 1 and B.TXT must
  // not exist afterwards.
  EXPECT_EQ(Run("COPY A.TXT B.TXT /Z"), 1);
  EXPECT_FALSE(Has("B.TXT"));
}

TEST_F(Builtin, TypeStopsAtCtrlZAndReportsMissingFiles) {
  // The hex escape ends at the h, which is no hex digit, so the byte is 0x1A. If the hidden text
  // began with a digit or a letter from a to f, the escape would swallow it.
  Write("R.TXT", "shown\r\n\x1ahidden");
  EXPECT_EQ(Run("TYPE R.TXT"), 0);
  EXPECT_EQ(console_, "shown\r\n");
  EXPECT_EQ(Run("type nothere.txt"), 1);
  EXPECT_NE(errors_.find("File not found - nothere.txt"), std::string::npos);
}

TEST_F(Builtin, EraseAndDelTakeWildcardsAndDirectories) {
  Write("T/A.TMP", "");
  Write("T/B.TMP", "");
  Write("T/KEEP.TXT", "");
  EXPECT_EQ(Run("ERASE C:\\T\\*.TMP"), 0) << errors_;
  EXPECT_FALSE(Has("T/A.TMP"));
  EXPECT_FALSE(Has("T/B.TMP"));
  EXPECT_TRUE(Has("T/KEEP.TXT"));
  EXPECT_EQ(Run("DEL C:\\T"), 0) << errors_;  // a directory: all its files
  EXPECT_FALSE(Has("T/KEEP.TXT"));
  EXPECT_TRUE(Has("T"));
  // Relies on the DEL before it having emptied the directory: a pattern that matches nothing gives
  // status 1, and the message repeats the path as typed.
  EXPECT_EQ(Run("DEL C:\\T\\*.*"), 1);
  EXPECT_NE(errors_.find("File not found - C:\\T\\*.*"), std::string::npos);
}

// Host names that differ only in case are one DOS name, listed once; the
// ERASE of a pattern used to leave the second one, so "*.*" was reported
// done while DIR still showed a file.
TEST_F(Builtin, EraseOfAPatternTakesCaseTwinsToo) {
  // This needs a host file system that tells case apart. On one that does not, the second Write
  // would replace the first file and the test would prove nothing.
  Write("W/README.TXT", "1");
  Write("W/readme.txt", "2");
  Write("W/KEEP.ZIP", "k");
  EXPECT_EQ(Run("ERASE C:\\W\\*.TXT"), 0) << errors_;
  EXPECT_FALSE(Has("W/README.TXT"));
  EXPECT_FALSE(Has("W/readme.txt"));
  EXPECT_TRUE(Has("W/KEEP.ZIP"));
  Write("W/A.DAT", "1");
  Write("W/a.dat", "2");
  EXPECT_EQ(Run("DEL C:\\W"), 0) << errors_;
  // LIST.TXT is made in the root, so the listing of W does not count it.
  EXPECT_EQ(Run("DIR C:\\W\\*.* >LIST.TXT"), 0);
  EXPECT_NE(Read("LIST.TXT").find("        0 file(s)"), std::string::npos) << Read("LIST.TXT");
}

TEST_F(Builtin, ReadOnlyFileNeedsAttribBeforeDelete) {
  Write("D/RO.TXT", "r");
  Write("D/RW.TXT", "w");
  EXPECT_EQ(Run("ATTRIB +R C:\\D\\RO.TXT"), 0) << errors_;
  // One refused file is enough for status 1, even though the pattern's other match is deleted.
  EXPECT_EQ(Run("ERASE C:\\D\\*.TXT"), 1);  // the other one still goes
  EXPECT_NE(errors_.find("Access denied - C:\\D\\RO.TXT"), std::string::npos);
  EXPECT_TRUE(Has("D/RO.TXT"));
  EXPECT_FALSE(Has("D/RW.TXT"));
  // +A asks for what a file already shows, so it is accepted next to -R; taking A away is refused,
  // as the next test checks.
  EXPECT_EQ(Run("ATTRIB +A -R C:\\D\\*.* >NUL"), 0) << errors_;
  EXPECT_EQ(Run("DEL C:\\D\\RO.TXT"), 0) << errors_;
  EXPECT_FALSE(Has("D/RO.TXT"));
}

TEST_F(Builtin, AttribListsAndRefusesWhatItCannotKeep) {
  Write("F.TXT", "");
  EXPECT_EQ(Run("ATTRIB +R F.TXT"), 0);
  EXPECT_EQ(Run("ATTRIB F.TXT"), 0);
  // The A appears though no command set it. Comparing all of console_ also proves that the ATTRIB
  // +R before it printed nothing.
  EXPECT_EQ(console_, "A    R     C:\\F.TXT\r\n");
  EXPECT_EQ(Run("ATTRIB -A F.TXT"), 1);
  EXPECT_EQ(Run("ATTRIB +H F.TXT"), 1);
  EXPECT_EQ(Run("ATTRIB -R MISSING.TXT"), 1);
  EXPECT_NE(errors_.find("File not found - MISSING.TXT"), std::string::npos);
}

TEST_F(Builtin, CompReportsEqualSizeAndByteDifferences) {
  Write("A.BIN", "ABCDEF");
  Write("B.BIN", "ABCDEF");
  Write("C.BIN", "ABXDEY");
  Write("D.BIN", "ABC");
  Mkdir("OTHER");
  Write("OTHER/A.BIN", "ABCDEF");
  // COMP gives status 0 for equal files, 1 for files that differ in bytes or size, and 2 when one
  // cannot be opened. Its reports, even the last, go to console_ and not to errors_.
  EXPECT_EQ(Run("comp C:\\A.BIN B.BIN"), 0);
  EXPECT_NE(console_.find("Comparing C:\\A.BIN and C:\\B.BIN..."), std::string::npos);
  EXPECT_NE(console_.find("Files compare OK"), std::string::npos);
  console_.clear();
  EXPECT_EQ(Run("COMP A.BIN C.BIN"), 1);
  // Offsets count from 0 and bytes are shown in hex: at offset 2 the files hold C (43) and X (58),
  // at offset 5 F (46) and Y (59). Comparison goes on after the first difference.
  EXPECT_NE(console_.find("Compare error at OFFSET 2\r\nfile1 = 43\r\nfile2 = 58"),
            std::string::npos);
  EXPECT_NE(console_.find("Compare error at OFFSET 5\r\nfile1 = 46\r\nfile2 = 59"),
            std::string::npos);
  console_.clear();
  EXPECT_EQ(Run("COMP A.BIN D.BIN"), 1);
  EXPECT_NE(console_.find("Files are different sizes"), std::string::npos);
  console_.clear();
  EXPECT_EQ(Run("COMP A.BIN C:\\OTHER\\"), 0);  // a directory: the same name there
  EXPECT_NE(console_.find("C:\\OTHER\\A.BIN"), std::string::npos);
  EXPECT_NE(console_.find("Files compare OK"), std::string::npos);
  console_.clear();
  EXPECT_EQ(Run("COMP A.BIN NONE.BIN"), 2);
  EXPECT_NE(console_.find("Can't find/open file: C:\\NONE.BIN"), std::string::npos);
}

TEST_F(Builtin, CompWaitsForAKeyOnTheConsoleOnly) {
  Write("A.BIN", "x");
  keys_ = {' '};
  EXPECT_EQ(Run("COMP A.BIN A.BIN"), 0);
  EXPECT_EQ(keys_read_, 1);
  EXPECT_NE(console_.find("Press any key to continue . . ."), std::string::npos);
  // With the output redirected nobody would see the prompt, so no key may be read: the running
  // count stays at 1 and the prompt is not in the file.
  EXPECT_EQ(Run("COMP A.BIN A.BIN >COMP.TXT"), 0);
  EXPECT_EQ(keys_read_, 1);
  EXPECT_EQ(Read("COMP.TXT").find("Press any key"), std::string::npos);
}

// DFREE.TXT read back by the columns the program uses.
// The figures are read as VAL reads them (digits or 1.234567E+12).
struct DfreeLine {
  char letter;
  double free_bytes, total;
  std::string label;
};
// Counted from 0, the letter is at 0, the free figure at 3 to 14, the total at 16 to 27 and the
// label from 29 to the end. strtod skips the blanks that pad a short figure on the left.
DfreeLine ParseDfree(const std::string& line) {
  EXPECT_GE(line.size(), 30u) << line;
  DfreeLine d;
  d.letter = line[0];
  d.free_bytes = std::strtod(line.substr(3, 12).c_str(), nullptr);
  d.total = std::strtod(line.substr(16, 12).c_str(), nullptr);
  d.label = line.substr(29);
  return d;
}

TEST_F(Builtin, DfreeWritesTheColumnsTheProgramReads) {
  EXPECT_EQ(Run("DFREE.EXE C:"), 0) << errors_;
  std::vector<std::string> lines = Lines(Read("DFREE.TXT"));
  ASSERT_EQ(lines.size(), 1u);
  DfreeLine d = ParseDfree(lines[0]);
  // Measured after DFREE ran, so the free space may have changed meanwhile; the free figure is
  // therefore compared with the printed total only.
  dos::DiskSpace s = fs_->GetDiskSpace('C');
  EXPECT_EQ(d.letter, 'C');
  EXPECT_EQ(lines[0].substr(1, 2), ": ");
  EXPECT_GT(d.total, 0);
  EXPECT_LE(d.free_bytes, d.total);
  EXPECT_LE(d.total, static_cast<double>(s.total_bytes));
  // The exponent form is cut to six decimals, and its leading digit is at least 1, so it loses
  // less than one millionth of the value.
  EXPECT_GE(d.total, static_cast<double>(s.total_bytes) * (1 - 1e-6));
  EXPECT_EQ(d.label, s.label);
  EXPECT_EQ(lines[0][15], ' ');
  EXPECT_EQ(lines[0][28], ' ');
}

// Disks of a terabyte and more: a figure clamped to 12 nines made a half
// empty 4 TB drive look full and its free share 100%.
TEST(DfreeFigure, FitsTwelveColumnsAndReadsBackAtMostTheTrueValue) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  const Case cases[] = {
      {0, "           0"},
      {12345, "       12345"},
      {999999999999LL, "999999999999"},
      {1000000000000LL, "1.000000E+12"},
      {2000398934016LL, "2.000398E+12"},  // rounded down, never up
      {4000787030016LL, "4.000787E+12"},
      {INT64_MAX, "9.223372E+18"},
  };
  // Twelve digits still fit as they are; the thirteenth forces the exponent form, which is also
  // twelve characters wide. For example, 2000398934016 is 2.000398934016E+12 and is cut to
  // 2.000398, where rounding would give 2.000399 and promise space that is not there.
  for (const auto& c : cases) {
    std::string text = dos::DfreeFigure(c.bytes);
    EXPECT_EQ(text, c.text) << c.bytes;
    double back = std::strtod(text.c_str(), nullptr);
    EXPECT_LE(back, static_cast<double>(c.bytes)) << c.bytes;
    EXPECT_GE(back, static_cast<double>(c.bytes) * (1 - 1e-6)) << c.bytes;
  }
  // Free and total of one big disk keep their ratio.
  double free_share = std::strtod(dos::DfreeFigure(2000398934016LL).c_str(), nullptr) /
                      std::strtod(dos::DfreeFigure(4000787030016LL).c_str(), nullptr);
  // The cut figures give about 0.5000011 and the true ones 0.5000014, well within the tolerance.
  EXPECT_NEAR(free_share, 2000398934016.0 / 4000787030016.0, 1e-6);
}

TEST_F(Builtin, DfreeWithoutDriveListsEveryMappedDriveAndSkipsUnknownOnes) {
  Mkdir("second");
  dos::DriveMap map;
  map.drives['C'] = root_;
  map.drives['D'] = Host("second");
  // The test builds its own Fs and Shell because it needs a map with two drives. C: keeps the
  // fixture's root and is the current drive, so DFREE.TXT lands where Read looks for it.
  dos::Fs fs(map, 'C', "\\");
  dos::Shell shell(fs, clock_);
  shell.hooks().error_write = [this](std::string_view s) { errors_.append(s); };
  EXPECT_EQ(shell.Run("DFREE"), 0);
  std::vector<std::string> lines = Lines(Read("DFREE.TXT"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ParseDfree(lines[0]).letter, 'C');
  EXPECT_EQ(ParseDfree(lines[1]).letter, 'D');
  // The label of D: is the name of its host directory in capitals.
  EXPECT_EQ(ParseDfree(lines[1]).label, "SECOND");
  EXPECT_EQ(shell.Run("DFREE Q:"), 1);  // replaced, without a line for Q:
  EXPECT_EQ(Read("DFREE.TXT"), "");
}

}  // namespace
