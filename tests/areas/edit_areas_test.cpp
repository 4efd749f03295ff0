// The area configuration editor, headless, on a BBS of type 1 with three
// areas in conference 0: each letter's questions and the records after.
#include "areas/edit_areas.h"

#include <gtest/gtest.h>

#include <string>

#include "areas/area_record_edit.h"
#include "areas/areas_site.h"
#include "common/screen_rows.h"

namespace {

using areas_test::AreaRecord;
using areas_test::Field;
using areas_test::Record;
using test_common::ExpectRow;

// Runs each edit on a fresh in-memory choice of conference 0. The keys for the questions are
// queued before the editor starts, and the result is read back as the raw bytes of the area list,
// which shows both what was written and what was left alone.
class EditAreasTest : public ::testing::Test {
 protected:
  // The list path has to be set before LoadAreaList reads it. The three host directories exist so
  // that accepting an area's stored path raises no question about creating it.
  EditAreasTest() {
    site.Current(0);
    site.conf.ConfListPath = "C:\\PCB\\CONF0.LST";
    site.table = areas::LoadAreaList(site.fs, settings(), site.conf.ConfListPath, 0);
    for (int i = 1; i <= 3; ++i) site.site.MkDir("files/c0/a" + std::to_string(i));
    auto& l = site.app.layout;
    // Index 0 is a filler, because the listing fields are numbered from 1. Field 2, for example,
    // starts at column 14 and is 8 wide, which the size column of the imported listings depends
    // on.
    const int cols[] = {0, 1, 14, 23, 32}, widths[] = {0, 12, 8, 8, 45};
    for (int i = 1; i <= 4; ++i) {
      l.FieldColumn[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(cols[i]);
      l.FieldWidth[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(widths[i]);
    }
  }
  areas::AreaSettings settings() const { return areas::AreaSettingsOf(site.app); }
  // The keys are typed ahead because EditAreas runs to its end inside this call; a script has to
  // answer each question the editor will ask, in order.
  void Run(const std::string& keys, char letter, int area) {
    site.console.Type(keys);
    areas::EditAreas(site.sel, letter, area);
  }
  // Area numbers start at 1 and a record takes 128 bytes, so area 2 is bytes 128 to 255 of the
  // list.
  std::string Rec(int n) { return site.List(0).substr(static_cast<std::size_t>(n - 1) * 128, 128); }
  int Count() { return static_cast<int>(site.List(0).size() / 128); }

  areas_test::AreasSite site{3, 3};
};

// The first two Enters keep the listing name and path, Ctrl+X empties a field before the new text,
// and Y confirms the save.
TEST_F(EditAreasTest, ReconfigureChangesOnlyThatRecord) {
  const std::string before = site.List(0);
  Run("{Enter}{Enter}{Ctrl+X}Games{Enter}{Ctrl+X}3{Enter}Y", 'R', 2);
  // 25 blanks, 28 characters of title and 27 blanks fill the 80 columns, so the whole row is
  // compared.
  EXPECT_EQ(site.Row(6),
            std::string(25, ' ') + "« RECONFIGURE DIRECTORY #2 »" + std::string(27, ' '));
  ExpectRow(site.console, 10, std::string(13, ' ') + "DIR Text File >C:\\PCB\\C0\\DIR2.TXT");
  EXPECT_EQ(site.At(20, 27, 25), "« Save New Config (Y/n) »");
  std::string expect = before;
  // Only the second 128 bytes are swapped in the expected copy; a change to a neighbouring record
  // or to the list's length fails the comparison.
  expect.replace(128, 128, Record("C:\\PCB\\C0\\DIR2.TXT", "C:\\FILES\\C0\\A2\\", "Games", 3));
  EXPECT_EQ(site.List(0), expect);
}

// The 5 is refused with a beep and the same question comes again, where 4 is taken.
TEST_F(EditAreasTest, ASortAboveFourBeepsAndIsEditedAgain) {
  Run("{Enter}{Enter}{Enter}{Ctrl+X}5{Enter}{Ctrl+X}4{Enter}Y", 'R', 1);
  EXPECT_FALSE(site.Beeps().empty());
  // The sort is stored as a binary byte at offset 95, so the value is 4 and not the character '4'.
  EXPECT_EQ(Rec(1)[95], '\4');
}

TEST_F(EditAreasTest, EscNoAndUnchangedWriteNothing) {
  const std::string before = site.List(0);
  // Three ways out without saving: Esc at the second question, a real change answered with N, and
  // four Enters that change nothing. The last script holds no Y or N, because unchanged fields
  // lead to no save question.
  for (const std::string& keys :
       {std::string("{Enter}{Esc}"), std::string("{Ctrl+X}X{Enter}{Enter}{Enter}{Enter}N"),
        std::string("{Enter}{Enter}{Enter}{Enter}")}) {
    SCOPED_TRACE(keys);
    Run(keys, 'R', 1);
    EXPECT_EQ(site.List(0), before);
  }
}

// The steps build on each other: the count goes 3, 4, 5, 6 and back to 5, so their order matters.
TEST_F(EditAreasTest, AddInsertCopyAndDelete) {
  Run("{Ctrl+X}C:\\PCB\\NEW{Enter}{Ctrl+X}C:\\FILES\\C0\\A1{Enter}New area{Enter}{Enter}Y", 'A', 1);
  ASSERT_EQ(Count(), 4);
  // The path was typed without a closing backslash and is stored with one.
  EXPECT_EQ(Rec(4), Record("C:\\PCB\\NEW", "C:\\FILES\\C0\\A1\\", "New area", 0));

  Run("C:\\PCB\\INS{Enter}{Enter}Inserted{Enter}{Enter}Y", 'I', 2);
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(areas::AreaFieldsOf(settings(), Rec(2)).Name, "Inserted");
  EXPECT_EQ(Rec(3), AreaRecord(0, 2));  // the old area 2 is now area 3

  // The typed 3 chooses the source, not the area number passed to the editor. After the insert,
  // area 3 is the former area 2, hence DIR2.TXT, and the copy goes to the end of the list as
  // record 6.
  Run("3{Enter}{Enter}{Enter}{Ctrl+X}Copy of 2{Enter}{Enter}Y", 'C', 1);
  ASSERT_EQ(Count(), 6);
  EXPECT_EQ(Rec(6), Record("C:\\PCB\\C0\\DIR2.TXT", "C:\\FILES\\C0\\A2\\", "Copy of 2", 1));

  // Deleting asks first: N keeps the sixth record, and Y then removes it.
  Run("N", 'K', 6);
  EXPECT_EQ(Count(), 6);
  Run("Y", 'K', 6);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(site.List(0).substr(0, 128), AreaRecord(0, 1));
}

// With three areas, 9 names no source, so the copy stops without asking for fields and the list
// keeps its bytes.
TEST_F(EditAreasTest, CopyOfANumberOutsideTheListEnds) {
  const std::string before = site.List(0);
  Run("9{Enter}", 'C', 1);
  EXPECT_EQ(site.List(0), before);
}

// The Y straight after the path answers the question about creating the directory; the last Y
// saves the record.
TEST_F(EditAreasTest, MissingDirectoryIsCreatedOnYes) {
  Run("{Enter}{Ctrl+X}C:\\FILES\\NEWDIR{Enter}Y{Enter}{Enter}Y", 'R', 1);
  EXPECT_TRUE(site.fs.IsDirectory("C:\\FILES\\NEWDIR"));
  EXPECT_EQ(areas::AreaFieldsOf(settings(), Rec(1)).Path, "C:\\FILES\\NEWDIR\\");
}

// The size 1234 comes from the file put in the area's directory, while LOST.ZIP has no file there
// and is listed with size 0. The header line adds nothing to the counts on row 20.
TEST_F(EditAreasTest, ImportOneFilesBbsIntoTheArea) {
  site.site.Put("files/c0/a1/GAME.ZIP", std::string(1234, 'x'));
  site.site.MkDir("pcb/c0");
  site.site.Put("cd/FILES.BBS",
                "GAME.ZIP      A fine game\r\n             with two lines\r\n"
                "-- header --\r\nLOST.ZIP      Not on the disk\r\n");
  // The first name does not exist, so it beeps and the question is repeated for the second.
  Run("C:\\CD\\NOPE.BBS{Enter}C:\\CD\\FILES.BBS{Enter}", 'G', 1);
  EXPECT_FALSE(site.Beeps().empty());  // the missing name first
  const std::string listing = site.site.Get("pcb/c0/DIR1.TXT");
  EXPECT_NE(listing.find("GAME.ZIP         1234 "), std::string::npos) << listing;
  EXPECT_NE(listing.find(std::string(31, ' ') + "| with two lines\r\n"), std::string::npos);
  EXPECT_NE(listing.find("LOST.ZIP            0 "), std::string::npos);
  ExpectRow(site.console, 20, "                  2 files, 1 description lines, 1 not on disk");
}

// The list has three areas, so the two directories become areas 4 and 5 with listings DIR4 and
// DIR5. README.TXT holds no directory path and adds no area. One A answers for both directories.
TEST_F(EditAreasTest, MasterImportAddsAnAreaAndListingPerDirectory) {
  site.site.MkDir("cd/games");
  site.site.MkDir("cd/utils");
  site.site.Put("cd/games/PAC.ZIP", "pac");
  site.site.Put("cd/games/FILES.003", "PAC.ZIP       Eat the dots\r\n");
  site.site.Put("cd/utils/FILES.BBS", "ZAP.ZIP       Zap it\r\n");
  site.site.Put("cd/MASTER.BBS",
                "FILES.003: \\CD\\GAMES [Games]\r\nREADME.TXT not a directory\r\n"
                "\\CD\\UTILS Utilities\r\n");
  site.site.MkDir("out");
  Run("C:\\CD\\MASTER.BBS{Enter}C:\\OUT{Enter}A", 'F', 1);
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(Rec(4), Record("C:\\OUT\\DIR4", "C:\\CD\\GAMES\\", "Games", 1));
  EXPECT_EQ(Rec(5), Record("C:\\OUT\\DIR5", "C:\\CD\\UTILS\\", "Utilities", 1));
  // PAC.ZIP holds the three bytes "pac", and that is the size listed.
  EXPECT_NE(site.site.Get("out/DIR4").find("PAC.ZIP             3 "), std::string::npos);
  EXPECT_NE(site.site.Get("out/DIR5").find("Zap it"), std::string::npos);
  // The import must leave no such file in the root of the drive.
  EXPECT_FALSE(site.fs.Exists("C:\\DUVARIR.DAT"));
}

// N passes over the first directory and Esc ends the run at the second, so the count stays at
// three.
TEST_F(EditAreasTest, MasterImportSkipsWithNAndEndsWithEsc) {
  site.site.MkDir("cd/games");
  site.site.Put("cd/games/FILES.BBS", "PAC.ZIP       Eat the dots\r\n");
  site.site.Put("cd/MASTER.BBS", "\\CD\\GAMES Games\r\n\\CD\\GAMES Again\r\n");
  site.site.MkDir("out");
  Run("C:\\CD\\MASTER.BBS{Enter}C:\\OUT{Enter}N{Esc}", 'F', 1);
  EXPECT_EQ(Count(), 3);
}

// The same Y with K deletes a record on a type 1 board; with type 4 the list must keep its bytes.
TEST_F(EditAreasTest, ATextAreaListHasNothingToEdit) {
  site.app.settings.BbsType = 4;
  const std::string before = site.List(0);
  Run("Y", 'K', 1);
  EXPECT_EQ(site.List(0), before);
}

}  // namespace
