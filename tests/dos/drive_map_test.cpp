/*
 * Checks how the drive letters get their host directories: from the [drives] section of an ini
 * file in the home directory, then from ZOLT_DRIVES, whose entries replace those of the file.
 * Drive C: falls back to the home directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "dos/paths.h"
#include "dos/temp_dir.h"
#include "dos/test_util.h"

namespace {

using dos_test::TempDir;

// Sets or clears ZOLT_DRIVES for one test and puts the old value back.
class EnvGuard {
 public:
  explicit EnvGuard(const char* value) {
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("ZOLT_DRIVES")) old_ = old;
    if (value) {
      setenv("ZOLT_DRIVES", value, 1);
    } else {
      unsetenv("ZOLT_DRIVES");
    }
  }
  ~EnvGuard() {
    // No stored value means the variable was not set, which differs from set but empty.
    if (old_) {
      setenv("ZOLT_DRIVES", old_->c_str(), 1);
    } else {
      unsetenv("ZOLT_DRIVES");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(DosDriveMap, WithoutSettingsDriveCIsHome) {
  TempDir t;
  EnvGuard env(nullptr);
  auto m = dos::DriveMap::Load(t.path());
  EXPECT_EQ(m.drives, (std::map<char, std::string>{{'C', t.path()}}));
}

TEST(DosDriveMap, ReadsTheDrivesSectionOfZoltIni) {
  TempDir t;
  t.Mkdir("bbs");
  t.Mkdir("cd");
  // Section and drive letters match in either case, blanks around them are dropped, and so is the
  // slash after bbs. Lines without a directory, with a two-letter drive or in another section add
  // nothing.
  t.Write("zolt.ini",
          "; settings\r\n"
          "[other]\r\n"
          "E=/not/this\r\n"
          "\r\n"
          "[ Drives ]\r\n"
          "# the BBS\r\n"
          "c=" +
              t / "bbs/" +
              "\r\n"
              "  D: = cd  \n"
              "bad line\n"
              "XY=/nope\n"
              "F=\n"
              "[next]\n"
              "G=/neither\n");
  EnvGuard env(nullptr);
  auto m = dos::DriveMap::Load(t.path());
  EXPECT_EQ(m.drives, (std::map<char, std::string>{{'C', t / "bbs"}, {'D', t / "cd"}}));
}

TEST(DosDriveMap, EnvironmentEntriesWin) {
  TempDir t;
  t.Write("ZOLT.INI", "[drives]\nC=/srv/one\nD=/srv/two\n");
  // Entries are split at semicolons and the colon after a letter is optional; empty ones and junk
  // are skipped. The relative "sub" is taken from the home directory and replaces the file's
  // /srv/one.
  EnvGuard env("D=/mnt/cdrom; e = /mnt/e ;;junk;C:=sub");
  auto m = dos::DriveMap::Load(t.path());
  EXPECT_EQ(m.drives,
            (std::map<char, std::string>{{'C', t / "sub"}, {'D', "/mnt/cdrom"}, {'E', "/mnt/e"}}));
}

TEST(DosDriveMap, DriveCDefaultsToHomeWhenOnlyOthersAreMapped) {
  TempDir t;
  EnvGuard env("D=/mnt/cdrom");
  auto m = dos::DriveMap::Load(t.path());
  EXPECT_EQ(m.drives.at('C'), t.path());
  EXPECT_EQ(m.drives.at('D'), "/mnt/cdrom");
}

TEST(DosDriveMap, RelativeHomeAndDirsAreTakenFromTheCurrentDirectory) {
  TempDir t;
  t.Mkdir("home");
  t.Write("home/ZOLT.INI", "[drives]\nD=../cd/not/yet\n");
  EnvGuard env(nullptr);
  dos_test::CwdGuard cwd(t.path());
  auto m = dos::DriveMap::Load("home");
  // ../cd/not/yet starts from home, not from the current directory, and need not exist.
  EXPECT_EQ(m.drives, (std::map<char, std::string>{{'C', t / "home"}, {'D', t / "cd/not/yet"}}));
}

}  // namespace
