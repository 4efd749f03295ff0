/*
 * Checks the file routines that search, size, delete, back up, touch and log files, and those that
 * start outside programs. Tests put files in a host directory that the DOS file system shows as
 * drive C:, call a routine, then look at the files, the screen or the recorded command lines.
 * Registering a command under a program's name replaces that program, which lets a test choose
 * whether it does its work or merely records the call.
 */
#include "screen/file_helpers.h"

#include <sys/stat.h>

#include "screen/outside_runs.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using testing::Attr;

class ScreenFiles : public testing::ScreenTest {};

// 0 means found, so the result must not be read as "exists". 1 is a search without a match, and 6
// a drive or directory that cannot be searched.
TEST_F(ScreenFiles, FileMissingSearchesWithWildcards) {
  WriteHostFile("GAME.ZIP", "x");
  EXPECT_EQ(FileMissing(fs, "GAME.ZIP"), 0);
  EXPECT_EQ(FileMissing(fs, "C:\\game.zip"), 0);
  EXPECT_EQ(FileMissing(fs, "*.ZIP"), 0);
  EXPECT_EQ(FileMissing(fs, "NONE.ZIP"), 1);
  EXPECT_EQ(FileMissing(fs, "*.ARJ"), 1);
  EXPECT_EQ(FileMissing(fs, "Q:\\GAME.ZIP"), 6);    // no such drive
  EXPECT_EQ(FileMissing(fs, "C:\\NODIR\\*.*"), 6);  // no such path
}

// Size 0 alone does not tell an empty file from a missing one; the missing flag and the error
// number do. 53 is the BASIC error "File not found".
TEST_F(ScreenFiles, GetFileSizeAndItsErrors) {
  WriteHostFile("GAME.ZIP", std::string(1234, 'x'));
  FileSizeInfo s = GetFileSize(fs, "GAME.ZIP");
  EXPECT_EQ(s.size, 1234);
  EXPECT_EQ(s.missing, 0);
  EXPECT_EQ(s.error, 0);
  s = GetFileSize(fs, "NONE.ZIP");
  EXPECT_EQ(s.size, 0);
  EXPECT_EQ(s.missing, 1);
  EXPECT_EQ(s.error, 53);
  s = GetFileSize(fs, "Q:\\X");
  EXPECT_EQ(s.missing, 1);
  EXPECT_NE(s.error, 0);
}

TEST_F(ScreenFiles, DeleteFileQuietlyAndMissingIgnored) {
  WriteHostFile("OLD.TXT", "x");
  DeleteFile(ui, "OLD.TXT");
  EXPECT_FALSE(HostExists("OLD.TXT"));
  DeleteFile(ui, "OLD.TXT");
  EXPECT_EQ(TextAt(1, 1, 20), std::string(20, ' '));
}

TEST_F(ScreenFiles, DeleteFileReadOnlyWarnsClearsTheAttributeAndDeletes) {
  WriteHostFile("RO.TXT", "x");
  ::chmod((dir.path() + "/RO.TXT").c_str(), 0444);
  shell.Register("ATTRIB", [this](dos::CommandContext& c) {
    std::string line = "ATTRIB";
    for (const auto& a : c.args) line += " " + a;
    commands.push_back(line);
    fs.SetReadOnly(c.args.back(), false);
    return 0;
  });
  DeleteFile(ui, "RO.TXT");
  EXPECT_FALSE(HostExists("RO.TXT"));
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "ATTRIB +A -R RO.TXT");
  EXPECT_EQ(TextAt(1, 1, 33), "  WARNING: CAN'T DELETE RO.TXT!!!");
  EXPECT_EQ(AttrAt(1, 3), Attr(12, 0));
  EXPECT_EQ(TextAt(2, 1, 10), std::string(10, ' '));
}

// This ATTRIB changes nothing, so the second delete fails too. The failure message then stays up
// for at least two seconds on the fixture's clock.
TEST_F(ScreenFiles, DeleteFileReadOnlyTwiceReportsTheFailure) {
  WriteHostFile("RO.TXT", "x");
  ::chmod((dir.path() + "/RO.TXT").c_str(), 0444);
  Record("ATTRIB");  // does not help
  auto t0 = clock.NowMs();
  DeleteFile(ui, "RO.TXT");
  EXPECT_TRUE(HostExists("RO.TXT"));
  EXPECT_EQ(TextAt(2, 1, 56), "  - ATTEMPT TO CHANGE ATTRIBUTE (ATTRIB +A -R) FAILED!!!");
  EXPECT_GE(clock.NowMs() - t0, 2000);
}

TEST_F(ScreenFiles, CreateEmptyFile) {
  CreateEmptyFile(fs, "EMPTY.DAT");
  EXPECT_TRUE(HostExists("EMPTY.DAT"));
  EXPECT_EQ(ReadHostFile("EMPTY.DAT"), "");
  // Existing content is thrown away, so a caller that wants to keep a file must test for it first.
  WriteHostFile("FULL.DAT", "abc");
  CreateEmptyFile(fs, "FULL.DAT");
  EXPECT_EQ(ReadHostFile("FULL.DAT"), "");
  CreateEmptyFile(fs, "C:\\NODIR\\X.DAT");  // errors ignored
}

// The name is cut at the first dot after the last backslash, so "DIR1.A.B" loses both parts. DIR1
// and DIR1.TXT therefore share one backup name, and the later backup replaces the earlier.
TEST_F(ScreenFiles, BackupNames) {
  EXPECT_EQ(BackupName("C:\\PCB\\DIR1"), "C:\\PCB\\DIR1.BAK");
  EXPECT_EQ(BackupName("C:\\PCB\\DIR1.TXT"), "C:\\PCB\\DIR1.BAK");
  EXPECT_EQ(BackupName("DIR1.A.B"), "DIR1.BAK");
  // The extension is that of the file, not of a directory on the way.
  EXPECT_EQ(BackupName("C:\\PCB.DIR\\DIR1"), "C:\\PCB.DIR\\DIR1.BAK");
}

TEST_F(ScreenFiles, BackupFileCopiesThroughTheShell) {
  WriteHostFile("DIR1", "listing");
  WriteHostFile("DIR1.BAK", "stale");
  // The recorded COPY creates no file, so the absence of DIR1.BAK afterwards proves that the stale
  // backup was deleted before the copy began.
  Record("COPY");
  std::string backup;
  BackupFile(ui, "C:\\DIR1", backup);
  EXPECT_EQ(backup, "C:\\DIR1.BAK");
  EXPECT_FALSE(HostExists("DIR1.BAK"));  // the old backup went first
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "COPY C:\\DIR1 C:\\DIR1.BAK");  // ">NUL" is the shell's
  EXPECT_EQ(TextAt(11, 23, 13), "BACKING UP...");
  EXPECT_EQ(AttrAt(11, 23), Attr(14, 1));
  EXPECT_EQ(TextAt(12, 23, 8), " c:\\dir1");
  EXPECT_EQ(AttrAt(12, 24), Attr(15, 1));
  EXPECT_EQ(TextAt(13, 24, 3), " to");
  EXPECT_EQ(AttrAt(13, 25), Attr(7, 1));
  EXPECT_EQ(TextAt(14, 23, 12), " c:\\dir1.bak");
}

TEST_F(ScreenFiles, BackupFileWithTheRealCopy) {
  WriteHostFile("DIR1", "listing");
  std::string backup;
  BackupFile(ui, "DIR1", backup);
  EXPECT_EQ(backup, "DIR1.BAK");
  EXPECT_EQ(ReadHostFile("DIR1.BAK"), "listing");
}

// The last argument decides about deletion: 0 just builds the name, 1 also removes that index
// file. An extension on the list name is replaced, not added to.
TEST_F(ScreenFiles, IndexFileName) {
  WriteHostFile("DIR1.IDX", "x");
  std::string index;
  IndexFileName(fs, "C:\\DIR1", index, 0);
  EXPECT_EQ(index, "C:\\DIR1.IDX");
  EXPECT_TRUE(HostExists("DIR1.IDX"));
  IndexFileName(fs, "C:\\DIR1.LST", index, 1);
  EXPECT_EQ(index, "C:\\DIR1.IDX");
  EXPECT_FALSE(HostExists("DIR1.IDX"));
  IndexFileName(fs, "C:\\DIR1", index, 1);  // already gone: ignored
}

// A leading "..\" is replaced by the given path, which must end in a backslash as it is joined
// directly. The same characters further inside the path are left alone. Text from the first zero
// byte on is dropped, and the length 14 is given so that this byte gets into the test string.
TEST_F(ScreenFiles, ResolveBbsPath) {
  std::string t = "..\\DIRS\\DIR1";
  ResolveBbsPath(t, "C:\\PCB\\");
  EXPECT_EQ(t, "C:\\PCB\\DIRS\\DIR1");
  t = std::string("C:\\FILES\\\0junk", 14);
  ResolveBbsPath(t, "C:\\PCB\\");
  EXPECT_EQ(t, "C:\\FILES\\");
  t = "C:\\..\\X";
  ResolveBbsPath(t, "C:\\PCB\\");
  EXPECT_EQ(t, "C:\\..\\X");
}

TEST_F(ScreenFiles, FileDateFromList) {
  // Name in columns 1-12, the date MM-DD-YYYY at 26, the time at 38.
  std::string line1 =
      "GAME.ZIP" + std::string(4, ' ') + std::string(13, ' ') + "03-15-1995  10:22:00";
  std::string line2 = "LONGNAME.TXT" + std::string(13, ' ') + "12-01-2001  23:59:59";
  // Both names are padded so that the date starts in column 26: 12 for the name and 13 blanks. The
  // lookup ignores case, and the four-digit year is cut to two, 2001 becoming 01.
  WriteHostFile("DUVARIR.DAT", "HEADER\r\n" + line1 + "\r\n" + line2 + "\r\n");
  std::string date = "unchanged", rest = "unchanged";
  FileDateFromList(fs, clock, "game.zip", date, rest);
  EXPECT_EQ(date, "03-15-95");
  EXPECT_EQ(rest, "10:22:00");
  FileDateFromList(fs, clock, "LONGNAME.TXT", date, rest);
  EXPECT_EQ(date, "12-01-01");
  date = "unchanged";
  FileDateFromList(fs, clock, "OTHER.ZIP", date, rest);
  EXPECT_EQ(date, "unchanged");
}

// A missing list gives today's date, while a list without the name leaves the date as it was. The
// time text is not touched here.
TEST_F(ScreenFiles, FileDateFromListWithoutTheFileIsToday) {
  clock.SetLocal(dos::DateTime{1996, 2, 29, 8, 0, 0, 0});
  std::string date, rest = "r";
  FileDateFromList(fs, clock, "GAME.ZIP", date, rest);
  EXPECT_EQ(date, "02-29-96");
  EXPECT_EQ(rest, "r");
}

// Years from 80 on belong to the 1900s and lower ones to the 2000s, since DOS file dates start in
// 1980. DateToDays splits at 70 instead, so the two must not be mixed up. The marker and the
// seven-character date start no command, which leaves three from five calls.
TEST_F(ScreenFiles, TouchFileCommandLines) {
  Record("DUVARIR");
  TouchFile(ui, "C:\\FILES\\GAME.ZIP", "03-15-95");
  TouchFile(ui, "A", "12-31-79");
  TouchFile(ui, "B", "01-01-80");
  TouchFile(ui, "C", "OFF-LINE");
  TouchFile(ui, "D", "3-15-95");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0], "DUVARIR TOUCH C:\\FILES\\GAME.ZIP 03 15 1995");
  EXPECT_EQ(commands[1], "DUVARIR TOUCH A 12 31 2079");
  EXPECT_EQ(commands[2], "DUVARIR TOUCH B 01 01 1980");
}

// Seconds are cut, not rounded: 14:07:59 is logged as 14:07. An empty user or log name writes
// nothing, and a log that cannot be opened is ignored.
TEST_F(ScreenFiles, AppendTransferLog) {
  clock.SetLocal(dos::DateTime{1995, 3, 15, 14, 7, 59, 0});
  WriteHostFile("XFER.LOG", "old\r\n");
  AppendTransferLog(fs, clock, "XFER.LOG", "JOHN DOE", "GAME.ZIP");
  EXPECT_EQ(ReadHostFile("XFER.LOG"),
            "old\r\n(U),JOHN DOE,03-15-1995,14:07,GAME.ZIP,-,0,LOCAL\r\n");
  AppendTransferLog(fs, clock, "XFER.LOG", "", "X.ZIP");
  AppendTransferLog(fs, clock, "", "JOHN", "X.ZIP");
  AppendTransferLog(fs, clock, "C:\\NODIR\\X.LOG", "JOHN", "X.ZIP");  // ignored
  EXPECT_EQ(ReadHostFile("XFER.LOG"),
            "old\r\n(U),JOHN DOE,03-15-1995,14:07,GAME.ZIP,-,0,LOCAL\r\n");
}

TEST_F(ScreenFiles, ShowHelpRunsTheTopicAndKeepsTheScreen) {
  struct {
    int context;
    const char* topic;
  } cases[] = {{1, "10"}, {2, "22"}, {31, "14"}, {61, "13"}, {91, "11"}, {151, "12"}, {7, "0"}};
  shell.Register("ZSETUP", [this](dos::CommandContext& c) {
    std::string line = "ZSETUP";
    for (const auto& a : c.args) line += " " + a;
    commands.push_back(line);
    // Clearing the screen makes the later check meaningful: "caller" can be there again only if
    // ShowHelp saved the screen and put it back.
    console.video().ClsScreen();  // the help program draws its own screen
    return 0;
  });
  console.video().Locate(5, 5);
  console.video().PrintNoNewline("caller");
  // Each screen context has its own help topic; 7 has none and falls back to topic 0.
  for (const auto& c : cases) {
    commands.clear();
    ShowHelp(ui, c.context);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], std::string("ZSETUP ?ZOLT ") + c.topic);
    EXPECT_EQ(TextAt(5, 5, 6), "caller");
  }
}

TEST_F(ScreenFiles, RunNodeMonitor) {
  Record("PCBMONI");
  RunNodeMonitor(ui, "");
  EXPECT_TRUE(commands.empty());
  RunNodeMonitor(ui, "/NODE");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "PCBMONI /NODE 20");
}

}  // namespace
}  // namespace screen
