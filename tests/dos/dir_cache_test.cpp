/*
 * Checks how host directories are listed under DOS names and when a cached listing may be used
 * again. The cache goes by the directory's modification time, and a directory changed only just
 * now is scanned again, since a further change might not show in its time.
 */
#include "dos/dir_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dos/paths.h"
#include "dos/temp_dir.h"

namespace {

using dos_test::TempDir;

// Gives the directory a modification time far from now, as any later change would.
void MoveMtime(const std::string& dir, long seconds) {
  // The first entry is the access time, left alone; the second is the modification time.
  struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

TEST(DosDirCache, ListsDosNamesWithCaseTwinsResolved) {
  TempDir t;
  t.Write("d/game.zip", "");
  t.Write("d/Game.zip", "");
  t.Write("d/readme", "");
  t.Write("d/LongFileName.txt", "");
  auto names = dos::host::ScanDosNames(t / "d");
  // Both spellings of game.zip claim GAME.ZIP and Game.zip gets it; LongFileName.txt does not fit
  // 8.3 and is left out.
  EXPECT_EQ(*names, (dos::host::DosNames{{"GAME.ZIP", "Game.zip"}, {"README", "readme"}}));
}

TEST(DosDirCache, KeepsAListingUntilTheDirectoryChanges) {
  TempDir t;
  t.Write("d/one.txt", "");
  dos::host::DirCache cache(-1000000000);  // keep every listing
  auto first = cache.Names(t / "d");
  // This compares which listing object came back, not the names in it.
  EXPECT_EQ(cache.Names(t / "d"), first);  // the same listing, no scan
  t.Write("d/two.txt", "");
  MoveMtime(t / "d", 946684800);
  auto second = cache.Names(t / "d");
  EXPECT_NE(second, first);
  EXPECT_EQ(second->count("TWO.TXT"), 1u);
}

TEST(DosDirCache, ARecentlyChangedDirectoryIsScannedEveryTime) {
  TempDir t;
  t.Write("d/one.txt", "");
  dos::host::DirCache cache;
  auto first = cache.Names(t / "d");
  // The names are equal here, so only a new scan can make the two differ.
  EXPECT_NE(cache.Names(t / "d"), first);
}

TEST(DosDirCache, FsSeesNewFilesAtOnce) {
  TempDir t;
  t.Mkdir("c/FILES");
  dos::DriveMap m;
  m.drives['C'] = t / "c";
  dos::Fs fs(m, 'C', "\\");
  EXPECT_FALSE(fs.Exists("C:\\FILES\\NEW.ZIP"));
  t.Write("c/FILES/new.zip", "");
  EXPECT_TRUE(fs.Exists("C:\\FILES\\NEW.ZIP"));
  std::remove((t / "c/FILES/new.zip").c_str());
  EXPECT_FALSE(fs.Exists("C:\\FILES\\NEW.ZIP"));
  EXPECT_TRUE(fs.Find("C:\\FILES\\*.*").empty());
}

}  // namespace
