// DUVARIR's three forms, and DUVARIR.DAT read by the columns the program
// uses: name 1-12, date MM-DD-YYYY 26-35, time HH:MM from 38; lines of 26
// characters or fewer are skipped.
#include "outside/duvarir.h"

#include <gtest/gtest.h>

#include "outside/commands.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

struct DatLine {
  std::string name, date, time;
};

class Duvarir : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    outside::RegisterCommands(*shell_);
  }
  // The file lines as the program's reader takes them.
  std::vector<DatLine> FileLines() {
    std::vector<DatLine> out;
    for (const auto& line : Lines(Read("DUVARIR.DAT"))) {
      if (line.size() <= 26) continue;
      DatLine d;
      d.name = line.substr(0, 12);
      while (!d.name.empty() && d.name.back() == ' ') d.name.pop_back();
      // Offsets count from zero, so column 26 is offset 25 and column 38 is offset 37. The length
      // check above guarantees at least 27 characters, which keeps offset 25 inside the line.
      d.date = line.substr(25, 10);
      d.time = line.substr(37, 5);
      out.push_back(d);
    }
    return out;
  }
  dos::DosDateTime Time(const std::string& dos) { return fs_->GetFileTime(dos); }
};

TEST_F(Duvarir, DirectoryListHasOneLinePerFile) {
  Write("FILES/GAME.ZIP", "z");
  Write("FILES/ABCDEFGH.ZIP", "twelve chars");
  Mkdir("FILES/SUBDIR");
  SetTime("C:\\FILES\\GAME.ZIP", 1995, 3, 15, 22, 2, 30);
  SetTime("C:\\FILES\\ABCDEFGH.ZIP", 2003, 12, 1, 7, 5);
  EXPECT_EQ(Run("DUVARIR C:\\FILES\\*.*"), 0) << errors_;
  std::vector<DatLine> lines = FileLines();
  // SUBDIR matches the pattern too, so a count of two shows that directories are left out.
  // GAME.ZIP was written first but is expected second, so the indexes below rely on name order.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "ABCDEFGH.ZIP");  // fills columns 1-12
  EXPECT_EQ(lines[0].date, "12-01-2003");
  EXPECT_EQ(lines[0].time, "07:05");
  EXPECT_EQ(lines[1].name, "GAME.ZIP");
  EXPECT_EQ(lines[1].date, "03-15-1995");
  EXPECT_EQ(lines[1].time, "22:02");
  for (const auto& line : Lines(Read("DUVARIR.DAT"))) {
    if (line.size() > 26) {
      EXPECT_EQ(line[12], ' ') << line;  // a 12-char name still ends there
    }
  }
  EXPECT_EQ(console_, "");  // its standard output is not used
}

TEST_F(Duvarir, SingleFileAndDirectoryWithoutPattern) {
  Write("FILES/ONE.TXT", "");
  Write("FILES/TWO.TXT", "");
  EXPECT_EQ(Run("DUVARIR C:\\FILES\\TWO.TXT"), 0);
  ASSERT_EQ(FileLines().size(), 1u);
  EXPECT_EQ(FileLines()[0].name, "TWO.TXT");
  // Two lines, not three, are expected after this run: the list is replaced, not appended to.
  EXPECT_EQ(Run("DUVARIR C:\\FILES"), 0);
  EXPECT_EQ(FileLines().size(), 2u);
}

TEST_F(Duvarir, EmptyOrMissingDirectoryReplacesTheListWithoutFileLines) {
  Write("FILES/OLD.ZIP", "");
  Mkdir("EMPTY");
  EXPECT_EQ(Run("DUVARIR C:\\FILES\\*.*"), 0);
  ASSERT_EQ(FileLines().size(), 1u);
  EXPECT_EQ(Run("DUVARIR C:\\EMPTY\\*.*"), 0);
  EXPECT_TRUE(Has("DUVARIR.DAT"));
  EXPECT_TRUE(FileLines().empty());
  for (const auto& line : Lines(Read("DUVARIR.DAT"))) EXPECT_LE(line.size(), 26u) << line;
  // Refills the list first. After the EMPTY run it holds no file lines, so without this step the
  // final check would pass even if the failed run left the file untouched.
  Run("DUVARIR C:\\FILES\\*.*");
  EXPECT_NE(Run("DUVARIR C:\\GONE\\*.*"), 0);
  EXPECT_TRUE(FileLines().empty());  // no stale dates from the earlier run
}

TEST_F(Duvarir, TouchSetsTheDateAndKeepsTheTimeOfDay) {
  Write("FILES/GAME.ZIP", "z");
  SetTime("C:\\FILES\\GAME.ZIP", 2000, 6, 1, 13, 45, 10);
  EXPECT_EQ(Run("DUVARIR TOUCH C:\\FILES\\GAME.ZIP 03 15 1995"), 0) << errors_;
  dos::DosDateTime t = Time("C:\\FILES\\GAME.ZIP");
  EXPECT_EQ(t.year, 1995);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 45);
  // Lower case must work as well. 2000 divides by 400, so February has 29 days and the day moves
  // from 15 to 29.
  EXPECT_EQ(Run("duvarir touch c:\\files\\game.zip 02 29 2000"), 0);  // a leap day
  EXPECT_EQ(Time("C:\\FILES\\GAME.ZIP").day, 29);
}

TEST_F(Duvarir, TouchWidensTwoDigitYearsLikeListingDates) {
  Write("A.ZIP", "");
  EXPECT_EQ(Run("DUVARIR TOUCH A.ZIP 01 02 95"), 0);
  EXPECT_EQ(Time("A.ZIP").year, 1995);
  EXPECT_EQ(Run("DUVARIR TOUCH A.ZIP 01 02 05"), 0);
  EXPECT_EQ(Time("A.ZIP").year, 2005);
}

TEST_F(Duvarir, BadTouchLeavesTheDate) {
  Write("A.ZIP", "");
  SetTime("A.ZIP", 1999, 9, 9, 9, 9);
  for (const char* bad : {"DUVARIR TOUCH A.ZIP 13 01 1995", "DUVARIR TOUCH A.ZIP 02 30 1995",
                          "DUVARIR TOUCH A.ZIP 00 10 1995", "DUVARIR TOUCH A.ZIP 01 10 1979",
                          "DUVARIR TOUCH A.ZIP AA 10 1995", "DUVARIR TOUCH A.ZIP 01 10 199"}) {
    EXPECT_EQ(Run(bad), 1) << bad;
    EXPECT_EQ(Time("A.ZIP").year, 1999) << bad;
    // No bad command names month 9 or year 1999, so even a partly applied date would show here.
    EXPECT_EQ(Time("A.ZIP").month, 9) << bad;
  }
  EXPECT_EQ(Run("DUVARIR TOUCH NONE.ZIP 01 10 1995"), 1);
  EXPECT_NE(errors_.find("File not found - NONE.ZIP"), std::string::npos);
}

TEST_F(Duvarir, CopiesDateAndTimeFromSourceToTarget) {
  Write("PASS_TMP.0", "old description");
  Write("FILE_ID.DIZ", "new description");
  SetTime("PASS_TMP.0", 1994, 11, 20, 8, 30, 0);
  // Two file names without TOUCH select the copy form, source first.
  EXPECT_EQ(Run("C:\\DUVARIR PASS_TMP.0 FILE_ID.DIZ"), 0) << errors_;
  dos::DosDateTime t = Time("FILE_ID.DIZ");
  EXPECT_EQ(t.year, 1994);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 20);
  EXPECT_EQ(t.hour, 8);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(Read("FILE_ID.DIZ"), "new description");
  EXPECT_EQ(Run("DUVARIR NONE.0 FILE_ID.DIZ"), 1);
}

TEST(DuvarirLine, ColumnsOfOneLine) {
  dos::DirEntry e;
  e.name = "ABCDEFGH.ZIP";
  // Needs more than 32 bits, yet columns 13 to 25 must stay blank, so the size may not spill into
  // them.
  e.size = 123456789012LL;
  e.time = {2026, 12, 21, 8, 5, 9};
  std::string line = outside::DateListLine(e);
  EXPECT_EQ(line.substr(0, 12), "ABCDEFGH.ZIP");
  EXPECT_EQ(line.substr(12, 13), std::string(13, ' '));
  EXPECT_EQ(line.substr(25, 10), "12-21-2026");
  EXPECT_EQ(line.substr(37, 8), "08:05:09");
  EXPECT_GT(line.size(), 26u);
}

}  // namespace
