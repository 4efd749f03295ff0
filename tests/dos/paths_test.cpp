/*
 * Checks how dos::Fs translates DOS paths to host paths and back, how it tracks current
 * directories, and how it lists files, along with the helpers for 8.3 names, wildcards and
 * extensions. Most tests are tables of input and expected result. The path tests share a host tree
 * that mixes valid DOS names in odd case with names DOS could not hold, and they build an Fs over
 * it with \ZOLT on C: as the usual current directory. Errors are compared by DOS number, where 0
 * means nothing was thrown.
 */
#include "dos/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "dos/error.h"
#include "dos/temp_dir.h"
#include "dos/test_util.h"

namespace {

using dos_test::CwdGuard;
using dos_test::ErrorOf;
using dos_test::TempDir;

// Drive C: is a small BBS tree; D: a second drive.
class PathMap : public ::testing::Test {
 protected:
  // The spellings are deliberate inputs: Game.Zip and readme need a lookup that ignores case,
  // while LongFileName.txt, two.dots.txt and "has space.txt" break the 8.3 rules and must stay
  // hidden from DOS paths.
  PathMap() {
    t.Write("c/PCB/DIR1", "listing");
    t.Write("c/PCB/files/Game.Zip", "zip");
    t.Write("c/PCB/files/readme", "r");
    t.Write("c/PCB/files/LongFileName.txt", "long");
    t.Write("c/PCB/files/two.dots.txt", "dots");
    t.Write("c/PCB/files/has space.txt", "space");
    t.Mkdir("c/PCB/files/sub");
    t.Mkdir("c/ZOLT");
    t.Mkdir("d/CDROM");
    map.drives['C'] = t / "c";
    map.drives['D'] = t / "d";
  }
  // Built on request and not as a member, so a test can add drives to map first.
  dos::Fs MakeFs(std::string dir = "\\ZOLT") { return dos::Fs(map, 'C', dir); }

  TempDir t;
  dos::DriveMap map;
};

TEST_F(PathMap, HostPathMapsExistingNamesCaseInsensitively) {
  dos::Fs fs = MakeFs();
  struct Case {
    // A std::string and not a const char*, because the NUL-padded case needs its explicit length:
    // 11 characters of path plus 3 NULs make 14, and a C string would end at the first NUL.
    std::string dos;
    const char* host;  // relative to the temp dir
  } cases[] = {
      {"C:\\PCB\\DIR1", "c/PCB/DIR1"},
      {"c:\\pcb\\dir1", "c/PCB/DIR1"},
      {"C:/PCB/FILES/GAME.ZIP", "c/PCB/files/Game.Zip"},
      {"C:\\PCB/files\\game.zip", "c/PCB/files/Game.Zip"},
      {"C:\\PCB\\FILES\\README", "c/PCB/files/readme"},
      {"C:\\PCB\\FILES\\README.", "c/PCB/files/readme"},
      {"..\\PCB\\DIR1", "c/PCB/DIR1"},          // relative to C:\ZOLT
      {"C:\\..\\..\\PCB\\DIR1", "c/PCB/DIR1"},  // ".." stops at the root
      {"C:\\PCB\\FILES\\..\\..\\..\\PCB\\.\\DIR1", "c/PCB/DIR1"},
      {"C:\\", "c"},
      {"D:CDROM", "d/CDROM"},  // D:'s current dir is its root
      {"  C:\\PCB\\DIR1  ", "c/PCB/DIR1"},
      {std::string("C:\\PCB\\DIR1\0\0\0", 14), "c/PCB/DIR1"},  // a NUL-padded field
  };
  // For a name that exists, HostPath and FindHost must agree; they differ only when something is
  // missing or badly named, as the next tests show.
  for (const auto& c : cases) {
    EXPECT_EQ(fs.HostPath(c.dos), t / c.host) << c.dos;
    EXPECT_EQ(fs.FindHost(c.dos), t / c.host) << c.dos;
  }
}

TEST_F(PathMap, NewNameKeepsItsSpellingInTheExistingDirectory) {
  dos::Fs fs = MakeFs();
  // Directories take their host spelling (pcb becomes PCB, FILES becomes files), but the last part
  // has no host file to match and stays as typed.
  EXPECT_EQ(fs.HostPath("C:\\pcb\\FILES\\New.Txt"), t / "c/PCB/files/New.Txt");
  EXPECT_EQ(fs.HostPath("new.bak"), t / "c/ZOLT/new.bak");
  EXPECT_EQ(fs.FindHost("C:\\PCB\\FILES\\NEW.TXT"), "");
}

TEST_F(PathMap, Errors) {
  dos::Fs fs = MakeFs();
  struct Case {
    const char* dos;
    // HostPath may be asked for a file about to be created, so it refuses a missing directory (76)
    // and a name that is not 8.3 (64). LONGFILENAME.TXT gets 64 even though LongFileName.txt is on
    // the host.
    int host_path_error;  // HostPath
    // FindHost only answers whether something is there, so bad names and missing directories count
    // as not found; in this table only an unmapped drive throws.
    int find_error;       // FindHost (missing is "" there, not an error)
  } cases[] = {
      {"E:\\X.TXT", 68, 68},
      {"Q:", 68, 68},
      {"C:\\NODIR\\X.TXT", 76, 0},
      {"C:\\PCB\\DIR1\\X.TXT", 76, 0},  // DIR1 is a file
      {"C:\\PCB\\FILES\\LONGFILENAME.TXT", 64, 0},
      {"C:\\PCB\\FILES\\TOOLONGNAME", 64, 0},
      {"C:\\PCB\\FILES\\A.TOOL", 64, 0},
      {"C:\\PCB\\FILES\\*.ZIP", 64, 0},
      {"C:\\PCB\\FILES\\A B.TXT", 64, 0},
      {"C:\\PCB\\FILES\\A.B.C", 64, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { fs.HostPath(c.dos); }), c.host_path_error) << c.dos;
    EXPECT_EQ(ErrorOf([&] { fs.FindHost(c.dos); }), c.find_error) << c.dos;
  }
}

TEST_F(PathMap, HostNamesThatAreNotDosNamesAreInvisible) {
  dos::Fs fs = MakeFs();
  // No "~1" alias is made up for a long host name, so such a file cannot be reached by any short
  // form.
  EXPECT_FALSE(fs.Exists("C:\\PCB\\FILES\\LONGFI~1.TXT"));
  EXPECT_FALSE(fs.Exists("C:\\PCB\\FILES\\TWO.DOTS.TXT"));
  std::vector<std::string> names;
  for (const auto& e : fs.Find("C:\\PCB\\FILES\\*.*", true)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"GAME.ZIP", "README", "SUB"}));
}

TEST_F(PathMap, CaseTwinsResolveToTheFirstInByteOrder) {
  t.Write("c/PCB/files/game.zip", "lower");
  t.Write("c/PCB/files/gAME.zip", "mixed");
  dos::Fs fs = MakeFs();
  // Three twins exist now. "Game.Zip" wins because "G" sorts before the "g" of the other two.
  EXPECT_EQ(fs.HostPath("C:\\PCB\\FILES\\GAME.ZIP"), t / "c/PCB/files/Game.Zip");
  // Written after fs was built, so the next lookup must see the directory as it is now. The new
  // twin wins at the second letter: "A" (0x41) sorts before "a" (0x61).
  t.Write("c/PCB/files/GAME.ZIP", "upper");
  EXPECT_EQ(fs.HostPath("c:\\pcb\\files\\game.zip"), t / "c/PCB/files/GAME.ZIP");
  auto found = fs.Find("C:\\PCB\\FILES\\GAME.*");
  ASSERT_EQ(found.size(), 1u);  // one DOS name, one entry
  EXPECT_EQ(found[0].host_path, t / "c/PCB/files/GAME.ZIP");
}

TEST_F(PathMap, FullPathResolvesDotsAndCurrentDir) {
  dos::Fs fs = MakeFs();
  // The results need not exist on the host: C:\A\B\C is nowhere in the tree. From \ZOLT,
  // "..\..\.." reaches the root with its first step and stays there, and an empty path gives the
  // current directory itself.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"x.txt", "C:\\ZOLT\\X.TXT"},
      {"..\\pcb\\dir1", "C:\\PCB\\DIR1"},
      {"\\", "C:\\"},
      {"", "C:\\ZOLT"},
      {"..\\..\\..", "C:\\"},
      {"d:cdrom\\a", "D:\\CDROM\\A"},
      {"C:/a//b/./c", "C:\\A\\B\\C"},
  };
  for (const auto& c : cases) EXPECT_EQ(fs.FullPath(c.in), c.out) << c.in;
}

TEST_F(PathMap, ChDirKeepsACurrentDirectoryPerDrive) {
  dos::Fs fs = MakeFs();
  EXPECT_EQ(fs.CurrentDir(), "C:\\ZOLT");
  fs.ChDir("..\\pcb\\files");
  EXPECT_EQ(fs.CurrentDir(), "C:\\PCB\\FILES");
  EXPECT_EQ(fs.HostPath("game.zip"), t / "c/PCB/files/Game.Zip");
  // This changes only the directory remembered for D:. It becomes visible once ChDrive makes D:
  // the current drive.
  fs.ChDir("D:\\CDROM");
  EXPECT_EQ(fs.CurrentDir(), "C:\\PCB\\FILES");  // as on DOS: drive unchanged
  fs.ChDrive('d');
  EXPECT_EQ(fs.CurrentDir(), "D:\\CDROM");
  EXPECT_EQ(ErrorOf([&] { fs.ChDir("C:\\NOPE"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fs.ChDir("C:\\PCB\\DIR1"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fs.ChDrive('Z'); }), 68);
  // The three failed calls above must leave both the drive and its directory as they were.
  EXPECT_EQ(fs.CurrentDir(), "D:\\CDROM");
}

TEST_F(PathMap, DosPathOfHostPaths) {
  dos::Fs fs = MakeFs();
  EXPECT_EQ(fs.DosPathOf(t / "c/PCB/files/Game.Zip"), "C:\\PCB\\FILES\\GAME.ZIP");
  EXPECT_EQ(fs.DosPathOf(t / "c"), "C:\\");
  // The file does not exist, so the path is translated by its text and the result is upper-cased.
  EXPECT_EQ(fs.DosPathOf(t / "d/CDROM/new.txt"), "D:\\CDROM\\NEW.TXT");
  // An empty string means the path has no DOS form. Here a part is not an 8.3 name; in the next
  // lines the path lies above the drive directories or is not absolute.
  EXPECT_EQ(fs.DosPathOf(t / "c/PCB/files/LongFileName.txt"), "");
  EXPECT_EQ(fs.DosPathOf(t.path()), "");
  EXPECT_EQ(fs.DosPathOf("/"), "");
  EXPECT_EQ(fs.DosPathOf("relative/path"), "");
}

TEST_F(PathMap, NestedDrivesUseTheDeepest) {
  // E: now lies inside C:, so c/PCB/files/readme could be named through either drive. The longer
  // drive directory must win, while c/ZOLT is still reached only through C:.
  map.drives['E'] = t / "c/PCB";
  dos::Fs fs = MakeFs();
  EXPECT_EQ(fs.DosPathOf(t / "c/PCB/files/readme"), "E:\\FILES\\README");
  EXPECT_EQ(fs.DosPathOf(t / "c/ZOLT"), "C:\\ZOLT");
}

TEST_F(PathMap, ExistsIsDirectoryAndFileSize) {
  dos::Fs fs = MakeFs();
  EXPECT_TRUE(fs.Exists("C:\\PCB\\FILES\\GAME.ZIP"));
  EXPECT_TRUE(fs.Exists("C:\\PCB\\FILES\\SUB"));
  EXPECT_FALSE(fs.Exists("C:\\PCB\\FILES\\NONE.ZIP"));
  // A missing directory just makes Exists false. An unmapped drive is different and throws 68, as
  // the last check shows.
  EXPECT_FALSE(fs.Exists("C:\\NODIR\\NONE.ZIP"));
  EXPECT_TRUE(fs.IsDirectory("C:\\PCB\\FILES\\SUB"));
  EXPECT_FALSE(fs.IsDirectory("C:\\PCB\\FILES\\GAME.ZIP"));
  EXPECT_EQ(fs.FileSize("C:\\PCB\\FILES\\GAME.ZIP"), 3);
  EXPECT_EQ(ErrorOf([&] { fs.FileSize("C:\\PCB\\FILES\\NONE.ZIP"); }), 53);
  // A directory has no file size and gives the same 53 as a missing file.
  EXPECT_EQ(ErrorOf([&] { fs.FileSize("C:\\PCB\\FILES\\SUB"); }), 53);
  EXPECT_EQ(ErrorOf([&] { fs.Exists("X:\\A"); }), 68);
}

TEST_F(PathMap, CurrentDirectoryComesFromTheProcess) {
  {
    // The constructor without a drive takes its start from the process's directory, so the guard
    // must be in place first. Each block ends its guard before the next begins, so the old
    // directory is restored in between.
    CwdGuard cwd(t / "c/PCB/files/sub");
    dos::Fs fs(map);
    EXPECT_EQ(fs.CurrentDir(), "C:\\PCB\\FILES\\SUB");
  }
  {
    CwdGuard cwd(t / "d");
    EXPECT_EQ(dos::Fs(map).CurrentDir(), "D:\\");
  }
}

TEST_F(PathMap, CurrentDirectoryOutsideEveryDriveIsRefused) {
  // Two ways to have no DOS path: "elsewhere" lies beside the drive directories, and "Long
  // Directory" is inside C: but has a space and 14 characters.
  t.Mkdir("elsewhere");
  t.Mkdir("c/Long Directory");
  for (std::string dir : {t / "elsewhere", t / "c/Long Directory"}) {
    CwdGuard cwd(dir);
    // ErrorOf would give only the number, and the detail text matters too: it must contain the
    // host directory that was refused.
    try {
      dos::Fs fs(map);
      ADD_FAILURE() << "accepted " << dir;
    } catch (const dos::Error& e) {
      EXPECT_EQ(e.number(), 76);
      EXPECT_NE(e.detail().find(dir), std::string::npos) << e.detail();
    }
  }
}

TEST_F(PathMap, ADriveWhoseDirectoryIsMissingIsNotReady) {
  // The drive is mapped but its host directory was never made. That gives 71, unlike the 68 of a
  // letter missing from the map, and it does not stop an Fs from starting on C:.
  map.drives['N'] = t / "not-there";
  dos::Fs fs = MakeFs();
  EXPECT_EQ(ErrorOf([&] { fs.HostPath("N:\\X.TXT"); }), 71);
  EXPECT_EQ(ErrorOf([&] { fs.FindHost("N:\\"); }), 71);
  EXPECT_EQ(ErrorOf([&] { fs.Find("N:\\*.*"); }), 71);
  EXPECT_EQ(ErrorOf([&] { fs.GetDiskSpace('N'); }), 71);
  EXPECT_EQ(ErrorOf([&] { fs.ChDrive('N'); }), 71);
  // The failed ChDrive must not leave N: as the current drive.
  EXPECT_EQ(fs.CurrentDir(), "C:\\ZOLT");
}

TEST_F(PathMap, ExplicitCurrentDirOnAnUnmappedDriveIsRefused) {
  EXPECT_EQ(ErrorOf([&] { dos::Fs(map, 'Z', "\\"); }), 68);
}

TEST(DosName, ValidAndInvalidNames) {
  // A name needs 1 to 8 characters, then optionally one dot and 1 to 3 more. Lower case and bytes
  // above 0x7F are accepted. "FILE." is invalid here although HostPath accepts "README.", so the
  // path code has to deal with the trailing dot itself.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"GAME.ZIP", true},    {"game.zip", true},      {"README", true},
      {"A", true},           {"12345678.123", true},  {"$#&!.~_-", true},
      {"(A)@{B}.`^'", true}, {"\x80\xE1.\xFE", true}, {"", false},
      {".", false},          {"..", false},           {".ZIP", false},
      {"FILE.", false},      {"123456789", false},    {"A.1234", false},
      {"A.B.C", false},      {"A B", false},          {"A*.ZIP", false},
      {"A?", false},         {"A+B", false},          {"A,B", false},
      {"A;B", false},        {"A=B", false},          {"A[1]", false},
      {"A\"B", false},       {"A/B", false},          {"A\\B", false},
      {"A:B", false},        {"A<B", false},          {"A>B", false},
      {"A|B", false},        {"A\tB", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::IsDosName(c.name), c.valid) << c.name;
}

TEST(Wildcard, DosMatchingRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "GAME.ZIP", true},
      {"*.*", "README", true},  // no extension still matches
      {"*.ZLT", "FILES.ZLT", true},
      {"*.ZLT", "files.zlt", true},
      {"*.zlt", "FILES.ZLT", true},
      {"*.ZLT", "FILES.ZL", false},
      {"*.ZLT", "FILES.ZLTX", false},
      {"*.ZLT", "FILES", false},
      {"SORT*.TXT", "SORT.TXT", true},
      {"SORT*.TXT", "SORTED.TXT", true},
      {"SORT*.TXT", "SORTE.TX", false},
      {"SORT*.TXT", "SOR.TXT", false},
      {"SORT*X.TXT", "SORTED.TXT", true},  // "*" ends its part
      {"Dupeidx.*", "DUPEIDX.001", true},
      {"Dupeidx.*", "DUPEIDX", true},
      {"Dupeidx.*", "DUPEIDX2.001", false},
      {"NAME.*", "NAME.BAK", true},
      {"NAME.*", "NAMES.BAK", false},
      {"?", "A", true},
      {"?", "", false},
      {"?", "AB", false},
      {"?", "A.TXT", false},
      {"A?C", "ABC", true},
      {"A?C", "AC", false},  // "?" is "nothing" only at the end of a part
      {"AB??", "AB", true},
      {"AB??", "ABCD", true},
      {"AB??", "ABCDE", false},
      {"*.?", "X.C", true},
      {"*.?", "X", true},
      {"*.?", "X.CC", false},
      {"*", "README", true},
      {"*", "GAME.ZIP", false},  // no dot in the pattern: no extension
      {"GAME.ZIP", "GAME.ZIP", true},
      {"GAME.ZIP", "GAME.ZIQ", false},
      {"*.*", "LONGFILENAME.TXT", false},  // not an 8.3 name
      {"*.*", ".", false},
      {"*.*", "..", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST_F(PathMap, FindListsMatchesSortedByDosName) {
  t.Write("c/ZOLT/b.zlt", "bb");
  t.Write("c/ZOLT/A.ZLT", "a");
  t.Write("c/ZOLT/C.TXT", "c");
  t.Write("c/ZOLT/a1.zlt", "a1");
  // A directory whose name fits the pattern shows that Find leaves directories out unless its
  // second argument is true.
  t.Mkdir("c/ZOLT/DIR.ZLT");
  dos::Fs fs = MakeFs();
  auto names = [](const std::vector<dos::DirEntry>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.name);
    return out;
  };
  // The order is that of the upper-cased DOS names: "A.ZLT" precedes "A1.ZLT" because "." (0x2E)
  // sorts before "1" (0x31).
  EXPECT_EQ(names(fs.Find("*.ZLT")), (std::vector<std::string>{"A.ZLT", "A1.ZLT", "B.ZLT"}));
  EXPECT_EQ(names(fs.Find("C:\\ZOLT\\*.ZLT", true)),
            (std::vector<std::string>{"A.ZLT", "A1.ZLT", "B.ZLT", "DIR.ZLT"}));
  // A path ending in a backslash lists the whole directory: the four files, without DIR.ZLT.
  EXPECT_EQ(names(fs.Find("C:\\ZOLT\\")).size(), 4u);
  EXPECT_EQ(names(fs.Find("c.txt")), (std::vector<std::string>{"C.TXT"}));
  // No match is an empty list, not the error 53 that Delete gives; a missing directory or unmapped
  // drive still throws.
  EXPECT_TRUE(fs.Find("NONE.TXT").empty());
  EXPECT_TRUE(fs.Find("*.ZIP").empty());
  EXPECT_EQ(names(fs.Find("..\\PCB\\*.*", true)), (std::vector<std::string>{"DIR1", "FILES"}));
  EXPECT_EQ(ErrorOf([&] { fs.Find("C:\\NODIR\\*.*"); }), 76);
  EXPECT_EQ(ErrorOf([&] { fs.Find("Y:\\*.*"); }), 68);

  auto e = fs.Find("B.ZLT");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].host_path, t / "c/ZOLT/b.zlt");
  EXPECT_EQ(e[0].size, 2);
  EXPECT_FALSE(e[0].is_dir);
  EXPECT_FALSE(e[0].read_only);
  // The file was written moments ago, so its time can only be checked against a lower bound.
  EXPECT_GE(e[0].time.year, 2020);
}

TEST(DosWithExtension, ReplacesTheExtensionOfTheFileNameOnly) {
  // Only the part after the last slash or backslash is searched, so the dot in PCB.DIR survives.
  // The cut is made at the first dot there: "DIR1.A.B" becomes "DIR1.BAK", not "DIR1.A.BAK".
  // Without a dot the extension is simply added.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\PCB\\DIR1.TXT", "C:\\PCB\\DIR1.BAK"},
      {"C:\\PCB\\DIR1", "C:\\PCB\\DIR1.BAK"},
      {"C:\\PCB.DIR\\DIR1", "C:\\PCB.DIR\\DIR1.BAK"},  // a dot in a directory
      {"C:/PCB.DIR/DIR1.A.B", "C:/PCB.DIR/DIR1.BAK"},
      {"C:DIR5.TXT", "C:DIR5.BAK"},
      {"DIR5", "DIR5.BAK"},
  };
  for (const auto& [path, bak] : cases) EXPECT_EQ(dos::WithExtension(path, ".BAK"), bak) << path;
}

}  // namespace
