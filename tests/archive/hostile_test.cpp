// Hostile archives through the commands: traversal, absolute names,
// links, a bomb and shell characters in names are refused, and nothing is
// written outside the target directory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>

#include "archive/archive.h"
#include "archive/extract.h"
#include "archive_fixture.h"

namespace archive_test {
namespace {

class Hostile : public ArchiveFixture {
 protected:
  // The drive holds ARCHIVE and the target OUT\; returns what appeared
  // anywhere else, and checks the marker outside the drive is untouched.
  std::vector<std::string> ExtractAndWatch(const std::string& command) {
    fs_->MkDir("OUT");
    std::vector<std::string> before = Tree();
    Run(command);
    std::vector<std::string> after = Tree(), outside;
    for (const auto& p : after) {
      if (p.rfind("OUT", 0) == 0) continue;
      if (std::find(before.begin(), before.end(), p) == before.end()) outside.push_back(p);
    }
    return outside;
  }
};

// Drive C: sits two levels below a directory the test owns, so a "..\.."
// that escaped would land beside it.
TEST_F(Hostile, SharedSamplesWriteNothingOutside) {
  struct Case {
    const char* file;
    const char* dos;
    const char* command;
    std::vector<std::string> inside;  // what may be written under OUT
  } cases[] = {
      {"hostile-zip-dotdot.zip", "H.ZIP", "PKUNZIP -d -o H.ZIP OUT\\", {"OUT/B.TXT"}},
      {"hostile-zip-abspath.zip", "H.ZIP", "PKUNZIP -d -o H.ZIP OUT\\", {"OUT/B.TXT"}},
      {"hostile-zip-backslash-dotdot.zip", "H.ZIP", "PKUNZIP -d -o H.ZIP OUT\\", {"OUT/GOOD.TXT"}},
      {"hostile-lzh-dotdot.lzh", "H.LZH", "LHA x /m H.LZH OUT\\", {}},
      {"hostile-lzh-abspath.lzh", "H.LZH", "LHA x /m H.LZH OUT\\", {}},
      {"hostile-lzh-symlink-escape.lzh",
       "H.LZH",
       "LHA x /m H.LZH OUT\\",
       {"OUT/ETC", "OUT/ETC/PASSWD"}},
      {"hostile-rar5-symlink-dotdot.rar",
       "H.RAR",
       "RAR x -y H.RAR OUT\\",
       {"OUT/UP", "OUT/UP/PWNED.TXT"}},
      {"hostile-rar4-symlink-outside.rar", "H.RAR", "RAR x -y H.RAR OUT\\", {"OUT/DATA.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(Host("OUT"));
    CopyShared(c.file, c.dos);
    EXPECT_TRUE(ExtractAndWatch(c.command).empty());
    std::vector<std::string> inside;
    for (const auto& p : Tree()) {
      if (p.rfind("OUT/", 0) == 0) inside.push_back(p);
    }
    EXPECT_EQ(inside, c.inside);
    for (const auto& p : inside) {
      EXPECT_FALSE(std::filesystem::is_symlink(Host(p))) << p;
    }
  }
  EXPECT_FALSE(std::filesystem::exists("/Temp/evil.txt"));
}

// Without paths a hostile name is only its last component, as an 8.3 name
// inside the target: the member is there to be scanned, nothing escapes.
TEST_F(Hostile, FlatExtractionWritesHostileNamesInside) {
  struct Case {
    const char* file;
    const char* dos;
    const char* command;
    std::vector<std::string> inside;
  } cases[] = {
      {"hostile-zip-dotdot.zip", "H.ZIP", "PKUNZIP -o H.ZIP OUT\\", {"OUT/B.TXT", "OUT/XT"}},
      {"hostile-zip-abspath.zip", "H.ZIP", "PKUNZIP -o H.ZIP OUT\\", {"OUT/ATXT", "OUT/B.TXT"}},
      {"hostile-lzh-dotdot.lzh",
       "H.LZH",
       "LHA e /m H.LZH OUT\\",
       {"OUT/EVIL1.TXT", "OUT/EVIL2.TXT"}},
      {"hostile-lzh-abspath.lzh", "H.LZH", "LHA e /m H.LZH OUT\\", {"OUT/ABSOLU~1.TXT"}},
      {"hostile-rar4-symlink-outside.rar", "H.RAR", "RAR e -y H.RAR OUT\\", {"OUT/DATA.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(Host("OUT"));
    CopyShared(c.file, c.dos);
    EXPECT_TRUE(ExtractAndWatch(c.command).empty());
    std::vector<std::string> inside;
    for (const auto& p : Tree()) {
      if (p.rfind("OUT/", 0) == 0) inside.push_back(p);
    }
    EXPECT_EQ(inside, c.inside);
    for (const auto& p : inside) {
      EXPECT_TRUE(std::filesystem::is_regular_file(Host(p))) << p;
      EXPECT_FALSE(std::filesystem::is_symlink(Host(p))) << p;
    }
  }
  EXPECT_FALSE(std::filesystem::exists("/Temp/evil.txt"));
}

TEST_F(Hostile, RefusedMembersAreNamed) {
  CopyShared("hostile-zip-dotdot.zip", "H.ZIP");
  fs_->MkDir("OUT");
  Run("PKUNZIP -d -o H.ZIP OUT\\ >LOG.TXT");
  std::string log = Read("LOG.TXT");
  EXPECT_NE(log.find("../xt - refused (\"..\" in name)"), std::string::npos) << log;
  EXPECT_NE(log.find("Extracting: B.TXT"), std::string::npos) << log;
}

// A member whose name holds the shell's characters is a plain file name:
// nothing runs, the file lands inside under its DOS name.
TEST_F(Hostile, ShellCharactersInNames) {
  const std::string name = "a;b|c$(d)'e\"f.txt";
  zip_t* z = zip_open(Host("Q.ZIP").c_str(), ZIP_CREATE, nullptr);
  ASSERT_NE(z, nullptr);
  static const char kData[] = "payload";
  zip_source_t* src = zip_source_buffer(z, kData, 7, 0);
  ASSERT_GE(zip_file_add(z, name.c_str(), src, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  EXPECT_TRUE(ExtractAndWatch("PKUNZIP -o Q.ZIP OUT\\").empty());
  std::vector<std::string> inside;
  for (const auto& p : Tree()) {
    if (p.rfind("OUT/", 0) == 0) inside.push_back(p);
  }
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(Read(inside[0]), "payload");
  EXPECT_TRUE(dos::IsDosName(inside[0].substr(4))) << inside[0];
}

// A symlink stored in a ZIP by Info-ZIP is refused; the real file next to
// it comes out.
TEST_F(Hostile, ZipWithLinksMadeByZip) {
  Write("REAL.TXT", "real");
  std::error_code ec;
  std::filesystem::create_symlink("/etc/passwd", Host("LINK.TXT"), ec);
  if (ec || !Tool("zip", {"-q", "-y", "L.ZIP", "REAL.TXT", "LINK.TXT"})) GTEST_SKIP() << "zip";
  std::filesystem::remove(Host("LINK.TXT"));
  EXPECT_TRUE(ExtractAndWatch("PKUNZIP -o L.ZIP OUT\\").empty());
  EXPECT_TRUE(Has("OUT/REAL.TXT"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Host("OUT/LINK.TXT"))));
}

// A member that unpacks to far more than the limits allow is refused from
// its header, before a byte is written.
TEST_F(Hostile, BombRefusedBeforeWriting) {
  Write("ZOLT.INI", "[archives]\r\nmax_member_mb = 1\r\n");
  Write("ZEROS.BIN", std::string(3 << 20, '\0'));
  if (!Tool("zip", {"-q", "-9", "BOMB.ZIP", "ZEROS.BIN"})) GTEST_SKIP() << "zip";
  std::filesystem::remove(Host("ZEROS.BIN"));
  fs_->MkDir("OUT");
  Run("PKUNZIP -o BOMB.ZIP OUT\\ >LOG.TXT");
  EXPECT_NE(Read("LOG.TXT").find("decompression bomb"), std::string::npos) << Read("LOG.TXT");
  EXPECT_TRUE(std::filesystem::is_empty(Host("OUT")));
  // The ratio limit, with the default size limits.
  Write("ZOLT.INI", "[archives]\r\nmax_ratio = 50\r\nratio_from_mb = 1\r\n");
  Run("PKUNZIP -o BOMB.ZIP OUT\\ >LOG.TXT");
  EXPECT_NE(Read("LOG.TXT").find("compression ratio"), std::string::npos) << Read("LOG.TXT");
  EXPECT_TRUE(std::filesystem::is_empty(Host("OUT")));
  // Within the limits it unpacks.
  std::filesystem::remove(Host("ZOLT.INI"));
  Run("PKUNZIP -o BOMB.ZIP OUT\\");
  EXPECT_EQ(std::filesystem::file_size(Host("OUT/ZEROS.BIN")), 3u << 20);
}

// A full disk (here the file size limit of a child process) stops the run
// and leaves no half member behind.
TEST_F(Hostile, FullDiskLeavesNoHalfMember) {
  Write("BIG.BIN", std::string(2 << 20, 'x'));
  Write("SMALL.TXT", "small");
  if (!Tool("zip", {"-q", "-0", "D.ZIP", "SMALL.TXT", "BIG.BIN"})) GTEST_SKIP() << "zip";
  fs_->MkDir("OUT");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    int rc = Run("PKUNZIP -o D.ZIP OUT\\ >NUL");
    ::_exit(rc == 4 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors_;
  std::vector<std::string> inside;
  for (const auto& p : Tree()) {
    if (p.rfind("OUT/", 0) == 0) inside.push_back(p);
  }
  EXPECT_EQ(inside, std::vector<std::string>{"OUT/SMALL.TXT"});
}

}  // namespace
}  // namespace archive_test
