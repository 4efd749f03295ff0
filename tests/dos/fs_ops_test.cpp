/*
 * Runs the dos::Fs calls that delete, rename, create and stamp files and directories, plus the
 * disk space query, against a real host directory. A test lays out host files through t, calls fs
 * with DOS paths, then looks at the host side again, so a wrong choice between host spellings
 * shows up. Failures are compared as DOS error numbers, which ErrorOf takes from the thrown
 * dos::Error. Steps in a test build on the files that earlier steps left, so their order matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/paths.h"
#include "dos/temp_dir.h"
#include "dos/test_util.h"

namespace {

using dos_test::ErrorOf;
using dos_test::HostNames;
using dos_test::MakeMap;
using dos_test::TempDir;

class DosFsOps : public ::testing::Test {
 protected:
  // This body runs after the members are built, so fs gets \FILES as its current directory before
  // that directory exists on the host.
  DosFsOps() { t.Mkdir("c/FILES"); }
  bool HostReadOnly(const std::string& rel) {
    struct stat st {};
    stat((t / rel).c_str(), &st);
    return (st.st_mode & S_IWUSR) == 0;
  }

  // Declaration order matters: MakeMap creates c and d inside t, and fs is built from map.
  TempDir t;
  dos::DriveMap map = MakeMap(t);
  dos::Fs fs{map, 'C', "\\FILES"};
};

TEST_F(DosFsOps, DeleteOneFileAndWildcards) {
  t.Write("c/FILES/a.zip", "a");
  t.Write("c/FILES/B.ZIP", "b");
  t.Write("c/FILES/c.txt", "c");
  fs.Delete("A.ZIP");
  EXPECT_EQ(HostNames(t / "c/FILES"), (std::vector<std::string>{"B.ZIP", "c.txt"}));
  fs.Delete("C:\\FILES\\*.ZIP");
  EXPECT_EQ(HostNames(t / "c/FILES"), (std::vector<std::string>{"c.txt"}));
  // With no match left, a plain name and a pattern both give 53; a missing directory gives 76
  // instead.
  EXPECT_EQ(ErrorOf([&] { fs.Delete("A.ZIP"); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.Delete("*.ZIP"); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.Delete("C:\\NODIR\\A.ZIP"); }), 76);
}

TEST_F(DosFsOps, DeleteOfAReadOnlyFileIsRefused) {
  t.Write("c/FILES/keep.txt", "k");
  t.Write("c/FILES/gone.txt", "g");
  fs.SetReadOnly("KEEP.TXT", true);
  EXPECT_TRUE(HostReadOnly("c/FILES/keep.txt"));
  // A POSIX host lets a file without write permission be unlinked if its directory is writable, so
  // this refusal has to come from Fs.
  EXPECT_EQ(ErrorOf([&] { fs.Delete("KEEP.TXT"); }), 75);
  EXPECT_TRUE(t.Has("c/FILES/keep.txt"));
  // With a wildcard the others still go; the read-only one is reported.
  EXPECT_EQ(ErrorOf([&] { fs.Delete("*.TXT"); }), 75);
  EXPECT_EQ(HostNames(t / "c/FILES"), (std::vector<std::string>{"keep.txt"}));
  EXPECT_TRUE(fs.Find("KEEP.TXT")[0].read_only);
  fs.SetReadOnly("keep.txt", false);
  EXPECT_FALSE(HostReadOnly("c/FILES/keep.txt"));
  fs.Delete("KEEP.TXT");
  EXPECT_FALSE(t.Has("c/FILES/keep.txt"));
}

// Case twins are one DOS name listed once: a wildcard delete used to take
// only the first, so after "*.*" the directory still showed README.TXT and
// the lab's emptied work directory could not be removed.
TEST_F(DosFsOps, WildcardDeleteTakesEveryCaseTwin) {
  t.Write("c/FILES/README.TXT", "1");
  t.Write("c/FILES/ReadMe.txt", "2");
  t.Write("c/FILES/readme.txt", "3");
  t.Write("c/FILES/KEEP.ZIP", "k");
  fs.Delete("C:\\FILES\\*.TXT");
  EXPECT_EQ(HostNames(t / "c/FILES"), (std::vector<std::string>{"KEEP.ZIP"}));
  // A plain name still means one file: the first twin.
  t.Write("c/FILES/GAME.ZIP", "1");
  // "GAME.ZIP" is the first twin because "G" (0x47) sorts before "g" (0x67).
  t.Write("c/FILES/game.zip", "2");
  fs.Delete("GAME.ZIP");
  EXPECT_EQ(HostNames(t / "c/FILES"), (std::vector<std::string>{"KEEP.ZIP", "game.zip"}));
  // A read-only twin is refused and the search still ends.
  t.Write("c/FILES/A.TXT", "1");
  t.Write("c/FILES/a.txt", "2");
  // Set through the host, because the DOS name A.TXT would mean the first twin, and here the
  // second one must be read-only.
  ASSERT_EQ(chmod((t / "c/FILES/a.txt").c_str(), 0444), 0);
  EXPECT_EQ(ErrorOf([&] { fs.Delete("*.TXT"); }), 75);
  EXPECT_EQ(HostNames(t / "c/FILES"), (std::vector<std::string>{"KEEP.ZIP", "a.txt", "game.zip"}));
}

TEST_F(DosFsOps, DeleteDoesNotRemoveADirectory) {
  t.Mkdir("c/FILES/SUB");
  EXPECT_EQ(ErrorOf([&] { fs.Delete("SUB"); }), 75);
  EXPECT_TRUE(t.Has("c/FILES/SUB"));
}

TEST_F(DosFsOps, Rename) {
  t.Write("c/FILES/old.txt", "o");
  t.Write("c/FILES/TAKEN.TXT", "t");
  t.Mkdir("c/OTHER");
  fs.Rename("OLD.TXT", "New.Txt");
  EXPECT_EQ(t.Read("c/FILES/New.Txt"), "o");
  // The clash is found without regard to case; a plain host rename on a case-sensitive file system
  // would have made a second file beside TAKEN.TXT.
  EXPECT_EQ(ErrorOf([&] { fs.Rename("NEW.TXT", "taken.txt"); }), 58);
  EXPECT_EQ(t.Read("c/FILES/TAKEN.TXT"), "t");
  EXPECT_EQ(ErrorOf([&] { fs.Rename("MISSING.TXT", "X.TXT"); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.Rename("NEW.TXT", "D:\\NEW.TXT"); }), 74);
  EXPECT_EQ(ErrorOf([&] { fs.Rename("NEW.TXT", "C:\\NODIR\\NEW.TXT"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fs.Rename("NEW.TXT", "LONGFILENAME.TXT"); }), 64);
  fs.Rename("NEW.TXT", "C:\\OTHER\\MOVED.TXT");  // another directory, same drive
  EXPECT_EQ(t.Read("c/OTHER/MOVED.TXT"), "o");
  // Old and new are the same DOS name here, so the check behind error 58 must not count the file
  // being renamed as a clash.
  fs.Rename("C:\\OTHER\\MOVED.TXT", "C:\\OTHER\\moved.txt");  // case only
  EXPECT_EQ(HostNames(t / "c/OTHER"), (std::vector<std::string>{"moved.txt"}));
}

TEST_F(DosFsOps, MkDirAndRmDir) {
  fs.MkDir("C:\\NewDir");
  EXPECT_TRUE(fs.IsDirectory("C:\\NEWDIR"));
  EXPECT_TRUE(t.Has("c/NewDir"));
  EXPECT_EQ(ErrorOf([&] { fs.MkDir("C:\\NEWDIR"); }), 75);
  EXPECT_EQ(ErrorOf([&] { fs.MkDir("C:\\NO\\DIR"); }), 76);
  t.Write("c/NewDir/f", "x");
  EXPECT_EQ(ErrorOf([&] { fs.RmDir("C:\\NEWDIR"); }), 75);
  std::remove((t / "c/NewDir/f").c_str());
  fs.RmDir("c:\\newdir");
  EXPECT_FALSE(t.Has("c/NewDir"));
  // A directory that is gone gives 76, while one that exists but may not be removed (not empty,
  // root or current) gives 75.
  EXPECT_EQ(ErrorOf([&] { fs.RmDir("C:\\NEWDIR"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fs.RmDir("C:\\"); }), 75);
  EXPECT_EQ(ErrorOf([&] { fs.RmDir("C:\\FILES"); }), 75);  // the current directory
  EXPECT_TRUE(t.Has("c/FILES"));
}

TEST_F(DosFsOps, FileTimeRoundTrip) {
  t.Write("c/FILES/game.zip", "z");
  dos::DosDateTime when{1995, 3, 15, 13, 45, 30};
  fs.SetFileTime("GAME.ZIP", when);
  dos::DosDateTime got = fs.GetFileTime("game.zip");
  EXPECT_EQ(got.year, 1995);
  EXPECT_EQ(got.month, 3);
  EXPECT_EQ(got.day, 15);
  EXPECT_EQ(got.hour, 13);
  EXPECT_EQ(got.minute, 45);
  EXPECT_EQ(got.second, 30);
  EXPECT_EQ(fs.Find("GAME.ZIP")[0].time.day, 15);
  // Impossible dates are refused, not carried over: 30 February 1995 must not turn into 2 March.
  EXPECT_EQ(ErrorOf([&] { fs.SetFileTime("GAME.ZIP", {1995, 2, 30, 0, 0, 0}); }), 5);
  EXPECT_EQ(ErrorOf([&] { fs.SetFileTime("GAME.ZIP", {1995, 13, 1, 0, 0, 0}); }), 5);
  EXPECT_EQ(ErrorOf([&] { fs.SetFileTime("NONE.ZIP", when); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.GetFileTime("NONE.ZIP"); }), 53);
}

TEST_F(DosFsOps, DiskSpaceOfADrive) {
  dos::DiskSpace d = fs.GetDiskSpace('c');
  EXPECT_GT(d.total_bytes, 0);
  EXPECT_GE(d.total_bytes, d.free_bytes);
  EXPECT_EQ(d.label, "C");
  // The new drives go into the map before fs2 is built, so the result does not depend on how the
  // older fs holds its map.
  map.drives['E'] = t / "c/FILES";
  map.drives['F'] = t.Mkdir("averyverylongname");
  dos::Fs fs2(map, 'C', "\\");
  EXPECT_EQ(fs2.GetDiskSpace('E').label, "FILES");
  // The label is the upper-cased name of the drive's host directory, cut to 11 characters: the 17
  // of "averyverylongname" become "AVERYVERYLO".
  EXPECT_EQ(fs2.GetDiskSpace('F').label, "AVERYVERYLO");
  EXPECT_EQ(ErrorOf([&] { fs2.GetDiskSpace('Q'); }), 68);
}

}  // namespace
