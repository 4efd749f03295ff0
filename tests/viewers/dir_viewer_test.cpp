// The directory viewer headless on a small drive: the DIR listing, moving
// into and out of directories, copy, move and delete with their safety
// rules, and the HS/Link file list.
#include "viewers/dir_viewer.h"

#include <gtest/gtest.h>

#include "screen/screen_fixture.h"
#include "video/headless.h"

namespace viewers {
namespace {

class DirViewerTest : public ::testing::Test, public screen::testing::ScreenRig {
 protected:
  void SetUp() override {
    WriteHostFile("FILES/A.ZIP", std::string(100, 'a'));
    WriteHostFile("FILES/B.TXT", "bbbbb");
    WriteHostFile("FILES/EMPTY.DAT", "");
    WriteHostFile("FILES/SUB/X.TXT", "x");
    in.path = "C:\\FILES\\";
  }
  // The screen row showing `text` from column 2, 0 when none.
  int RowOf(const std::string& text) {
    for (int r = 4; r <= 21; ++r) {
      if (console.TextAt(r, 2, static_cast<int>(text.size())) == text) return r;
    }
    return 0;
  }
  // Opens the viewer on C:\FILES in name order, then runs `keys`.
  void Run(const std::string& keys) {
    console.Type("{Enter}n" + keys + "{Esc}");
    RunDirectoryViewer(ui, in);
  }
  ViewerInputs in;
};

TEST_F(DirViewerTest, ListsTheDirectoryAsDirDoes) {
  Run("");
  EXPECT_NE(console.RowText(2).find("« DIRECTORY VIEWER »"), std::string::npos) << console.Text();
  EXPECT_NE(console.RowText(24).find("F1=Help│Space=Tag│<A>dd│<D>el│<E>dit│<C>opy│<M>ove│<V>iew"),
            std::string::npos)
      << console.RowText(24);
  // Directories first, then the files by name; name, extension and size
  // in DIR's columns.
  struct Row {
    const char* text;
  } rows[] = {{".            <DIR>"},         {"..           <DIR>"},
              {"SUB          <DIR>"},         {"A        ZIP           100"},
              {"B        TXT             5"}, {"EMPTY    DAT             0"}};
  int prev = 0;
  for (const auto& r : rows) {
    int at = RowOf(r.text);
    ASSERT_GT(at, prev) << r.text << "\n" << console.Text();
    prev = at;
  }
  EXPECT_EQ(AttrAt(RowOf("."), 2), screen::testing::Attr(15, 1));  // cursor on the first entry
  EXPECT_EQ(RowOf("ZIPDIR"), 0);
  EXPECT_EQ(RowOf("X        TXT"), 0);
}

TEST_F(DirViewerTest, EnterGoesDownAndDotDotComesBackToTheDirectoryLeft) {
  Run("{Down}{Down}{Enter}");
  EXPECT_GT(RowOf("X        TXT             1"), 0) << console.Text();
  Run("{Down}{Down}{Enter}{Down}{Enter}");  // into SUB, then ".."
  int sub = RowOf("SUB          <DIR>");
  ASSERT_GT(sub, 0) << console.Text();
  EXPECT_EQ(AttrAt(sub, 2), screen::testing::Attr(15, 1)) << console.Text();
  Run("{Enter}");  // "." goes to the root of the drive
  EXPECT_GT(RowOf("FILES        <DIR>"), 0) << console.Text();
}

TEST_F(DirViewerTest, CopyCreatesTheTargetAndNeverCopiesAnEmptyFile) {
  // Tag A.ZIP, B.TXT and EMPTY.DAT.
  Run("{Down}{Down}{Down}   cyC:\\OUT\\NEW{Enter}");
  EXPECT_EQ(ReadHostFile("OUT/NEW/A.ZIP"), std::string(100, 'a'));
  EXPECT_EQ(ReadHostFile("OUT/NEW/B.TXT"), "bbbbb");
  EXPECT_FALSE(HostExists("OUT/NEW/EMPTY.DAT"));
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_TRUE(HostExists("FILES/B.TXT"));
}

TEST_F(DirViewerTest, MoveRenamesAndNeverOverwritesTheTarget) {
  WriteHostFile("OUT/B.TXT", "older");
  Run("{Down}{Down}{Down}  myC:\\OUT{Enter}");
  EXPECT_EQ(ReadHostFile("OUT/A.ZIP"), std::string(100, 'a'));
  EXPECT_FALSE(HostExists("FILES/A.ZIP"));
  // B.TXT exists there: both copies stay as they were.
  EXPECT_EQ(ReadHostFile("OUT/B.TXT"), "older");
  EXPECT_EQ(ReadHostFile("FILES/B.TXT"), "bbbbb");
  // The moved line is blanked, the list stays in the source directory.
  EXPECT_EQ(RowOf("A        ZIP"), 0) << console.Text();
  EXPECT_GT(RowOf("B        TXT"), 0) << console.Text();
}

TEST_F(DirViewerTest, DeleteTakesOnlyTaggedFilesAndAnsweringNoKeepsThem) {
  Run("   {Down} dn");  // "." and ".." cannot be tagged
  EXPECT_TRUE(HostExists("FILES/B.TXT"));
  Run("{Down}{Down}{Down}{Down} dy");
  EXPECT_FALSE(HostExists("FILES/B.TXT"));
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_TRUE(HostExists("FILES/SUB/X.TXT"));
  EXPECT_EQ(RowOf("B        TXT"), 0) << console.Text();
}

TEST_F(DirViewerTest, HsLinkListWritesFullPathsRefusesADirectoryNameAndAppends) {
  Run("{Down}{Down}{Down}  hC:\\FILES\\{Enter}LIST.TXT{Enter}");
  EXPECT_EQ(ReadHostFile("LIST.TXT"), "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.TXT\r\n");
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
  EXPECT_FALSE(HostExists("FILES/LIST.TXT"));
  // Backspace does the same; an existing list is appended to with A.
  Run("{Down}{Down}{Down}{Down}{Down} {Bksp}LIST.TXT{Enter}a");
  EXPECT_EQ(ReadHostFile("LIST.TXT"),
            "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.TXT\r\nC:\\FILES\\EMPTY.DAT\r\n");
}

TEST_F(DirViewerTest, CommandsWithoutTaggedFilesChangeNothing) {
  Run("cmdh");
  EXPECT_TRUE(HostExists("FILES/A.ZIP"));
  EXPECT_FALSE(HostExists("HSLINK.TMP"));
}

}  // namespace
}  // namespace viewers
