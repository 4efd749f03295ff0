// The archiver command lines the program builds, each on a real archive:
// extract one / by list file / all, with and without paths, delete by
// list file, add, comment, and the refusals (RAR and PAK writes, missing
// archive, missing tool).
#include <gtest/gtest.h>

#include <cstdlib>

#include "archive/archive.h"
#include "archive_fixture.h"

namespace archive_test {
namespace {

class Commands : public ArchiveFixture {
 protected:
  void MakeFiles() {
    Write("README.TXT", "read me\r\n");
    Write("GAME.EXE", std::string(5000, 'g'));
    Write("ADS.TXT", "call our BBS\r\n");
    fs_->MkDir("DOCS");
    Write("DOCS/MANUAL.DOC", "the manual");
  }
  std::vector<std::string> Names(const std::string& archive) {
    std::vector<std::string> out;
    auto a = archive::OpenArchive(Host(archive));
    for (const auto& m : a->members()) out.push_back(m.name);
    return out;
  }
  std::vector<std::string> In(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& p : Tree()) {
      if (p.rfind(dir + "/", 0) == 0) out.push_back(p.substr(dir.size() + 1));
    }
    return out;
  }
};

TEST_F(Commands, PkzipAndPkunzipForms) {
  MakeFiles();
  ASSERT_EQ(Run("PKZIP -a GAME.ZIP README.TXT GAME.EXE ADS.TXT"), 0) << errors_;
  EXPECT_EQ(Names("GAME.ZIP"), (std::vector<std::string>{"README.TXT", "GAME.EXE", "ADS.TXT"}));
  // Extract one into the work directory, overwriting.
  ASSERT_EQ(Run("pkunzip -o C:\\GAME.ZIP README.TXT C:\\ZLTWORK\\ >NUL"), 0) << errors_;
  EXPECT_EQ(Read("ZLTWORK/README.TXT"), "read me\r\n");
  // By list file, into a target given after it.
  Write("TEMP.TXT", "GAME.EXE\r\nADS.TXT\r\n");
  ASSERT_EQ(Run("pkunzip -d -o C:\\GAME.ZIP @Temp.txt C:\\X\\ >NUL"), 0) << errors_;
  EXPECT_EQ(In("X"), (std::vector<std::string>{"ADS.TXT", "GAME.EXE"}));
  // Delete by list file, keeping the archive's date; -~ is accepted.
  Write("KILL.LST", "ADS.TXT\r\n");
  ASSERT_EQ(Run("PKZIP -~ -d -k GAME.ZIP @KILL.LST >NUL"), 0) << errors_;
  EXPECT_EQ(Names("GAME.ZIP"), (std::vector<std::string>{"README.TXT", "GAME.EXE"}));
  // The comment from standard input.
  Write("CMT.TXT", "Our BBS\r\n");
  ASSERT_EQ(Run("PKZIP -k -z GAME.ZIP <CMT.TXT >NUL"), 0) << errors_;
  EXPECT_EQ(archive::OpenArchive(Host("GAME.ZIP"))->comment(), "Our BBS\r\n");
  // Without an option PKZIP adds (new path, old path), wildcards too.
  ASSERT_EQ(Run("PKZIP C:\\NEW.ZIP C:\\DOCS\\*.* >NUL"), 0) << errors_;
  EXPECT_EQ(Names("NEW.ZIP"), std::vector<std::string>{"MANUAL.DOC"});
  // Overwrite: without -o an existing file stays.
  Write("ZLTWORK/README.TXT", "changed");
  Run("pkunzip C:\\GAME.ZIP README.TXT C:\\ZLTWORK\\ >NUL");
  EXPECT_EQ(Read("ZLTWORK/README.TXT"), "changed");
}

// Without paths two members of one name in different directories both
// arrive: the later one under a name of its own.
TEST_F(Commands, FlatExtractionKeepsMembersOfOneName) {
  fs_->MkDir("A");
  fs_->MkDir("B");
  Write("A/README.TXT", "first");
  Write("B/README.TXT", "second");
  if (!Tool("zip", {"-q", "-X", "TWO.ZIP", "A/README.TXT", "B/README.TXT"})) GTEST_SKIP();
  ASSERT_EQ(Run("PKUNZIP -o TWO.ZIP C:\\T\\ >NUL"), 0) << errors_;
  EXPECT_EQ(In("T"), (std::vector<std::string>{"README.TXT", "README~1.TXT"}));
  EXPECT_EQ(Read("T/README.TXT"), "first");
  EXPECT_EQ(Read("T/README~1.TXT"), "second");
  // A file left from before is still overwritten by its member.
  Write("T/README.TXT", "stale");
  ASSERT_EQ(Run("PKUNZIP -o TWO.ZIP A/README.TXT C:\\T\\ >NUL"), 0) << errors_;
  EXPECT_EQ(Read("T/README.TXT"), "first");
  EXPECT_EQ(In("T").size(), 2u);
}

// A kill list line with the "?" that the listing shows for characters DOS
// cannot show names that member only, not every name it would match as a
// wildcard.
TEST_F(Commands, ListedNameWithQuestionMarksDeletesOnlyThatMember) {
  Write("READ.TXT", "keep me");
  Write("INFO.TXT", "keep me too");
  Write("\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.txt", "an ad");  // "test" in Cyrillic
  if (!Tool("zip", {"-q", "-X", "ADS.ZIP", "READ.TXT", "INFO.TXT",
                    "\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.txt"}))
    GTEST_SKIP();
  const std::vector<std::string> before = Names("ADS.ZIP");
  ASSERT_EQ(before.size(), 3u);
  const std::string shown = before[2];  // as the listing shows it
  ASSERT_NE(shown.find('?'), std::string::npos) << shown;
  Write("KILL.LST", shown + "\r\n");
  ASSERT_EQ(Run("PKZIP -d -k ADS.ZIP @KILL.LST >NUL"), 0) << errors_;
  EXPECT_EQ(Names("ADS.ZIP"), (std::vector<std::string>{"READ.TXT", "INFO.TXT"}));
  // A real wildcard still matches as one.
  Write("KILL.LST", "R???.TXT\r\n");
  ASSERT_EQ(Run("PKZIP -d -k ADS.ZIP @KILL.LST >NUL"), 0) << errors_;
  EXPECT_EQ(Names("ADS.ZIP"), std::vector<std::string>{"INFO.TXT"});
}

// A long name without a dot comes in list files as 8 + "." + the rest.
TEST_F(Commands, ListFileNameSplitAfterEightNamesTheMember) {
  Write("BBSADVERTS", "call us");
  Write("README", "keep");
  if (!Tool("zip", {"-q", "-X", "ADS.ZIP", "BBSADVERTS", "README"})) GTEST_SKIP();
  Write("KILL.LST", "BBSADVER.TS\r\n");
  ASSERT_EQ(Run("PKZIP -d -k ADS.ZIP @KILL.LST >NUL"), 0) << errors_;
  EXPECT_EQ(Names("ADS.ZIP"), std::vector<std::string>{"README"});
}

TEST_F(Commands, UntouchedZipMembersStayByteForByte) {
  MakeFiles();
  if (!Tool("zip", {"-q", "-X", "OLD.ZIP", "README.TXT", "GAME.EXE", "ADS.TXT"})) GTEST_SKIP();
  std::string before = Read("OLD.ZIP");
  ASSERT_EQ(Run("PKZIP -d OLD.ZIP ADS.TXT >NUL"), 0) << errors_;
  std::string after = Read("OLD.ZIP");
  // The local records of the kept members (header, name, data) are the
  // same bytes, at the start of both files.
  std::size_t kept = before.find("PK\x03\x04", before.find("GAME.EXE"));
  ASSERT_NE(kept, std::string::npos);
  EXPECT_EQ(after.substr(0, kept), before.substr(0, kept));
}

TEST_F(Commands, ArjForms) {
  MakeFiles();
  if (!archive::HaveTool(archive::kArj)) GTEST_SKIP() << "arj";
  ASSERT_EQ(Run("arj a -y GAME.ARJ README.TXT GAME.EXE ADS.TXT >NUL"), 0) << errors_;
  ASSERT_EQ(Run("arj e -y GAME.ARJ C:\\ZLTWORK\\ README.TXT >NUL"), 0) << errors_;
  EXPECT_EQ(Read("ZLTWORK/README.TXT"), "read me\r\n");
  Write("KILL.LST", "ADS.TXT\r\n");
  ASSERT_EQ(Run("ARJ d /s1 GAME.ARJ !KILL.LST >NUL"), 0) << errors_;
  EXPECT_EQ(Names("GAME.ARJ"), (std::vector<std::string>{"README.TXT", "GAME.EXE"}));
  Write("CMT.0", "ARJ comment\r\n");
  ASSERT_EQ(Run("ARJ c -zCMT.0 GAME.ARJ >NUL"), 0) << errors_;
  EXPECT_NE(archive::OpenArchive(Host("GAME.ARJ"))->comment().find("ARJ comment"),
            std::string::npos);
  ASSERT_EQ(Run("ARJ e /y GAME.ARJ C:\\ALL\\ *.* >NUL"), 0) << errors_;
  EXPECT_EQ(In("ALL"), (std::vector<std::string>{"GAME.EXE", "README.TXT"}));
}

TEST_F(Commands, ArcAndLhaForms) {
  MakeFiles();
  if (archive::HaveTool(archive::kArcTool)) {
    ASSERT_EQ(Run("pkpak -a GAME.ARC README.TXT ADS.TXT >NUL"), 0) << errors_;
    Write("TEMP.TXT", "ADS.TXT\r\n");
    ASSERT_EQ(Run("pkunpak -er GAME.ARC @Temp.txt C:\\X\\ >NUL"), 0) << errors_;
    EXPECT_EQ(In("X"), std::vector<std::string>{"ADS.TXT"});
    ASSERT_EQ(Run("pkpak -d GAME.ARC @TEMP.TXT >NUL"), 0) << errors_;
    EXPECT_EQ(Names("GAME.ARC"), std::vector<std::string>{"README.TXT"});
  }
  CopyShared("lzh-level1-lh5-dos.lzh", "GPL.LZH");
  ASSERT_EQ(Run("lha e /m GPL.LZH C:\\ZLTWORK\\ GPL-2 >NUL"), 0) << errors_;
  EXPECT_EQ(std::filesystem::file_size(Host("ZLTWORK/GPL-2")), 18092u);
  ASSERT_EQ(Run("LHA e /m /n2 GPL.LZH C:\\T\\ >NUL"), 0) << errors_;
  EXPECT_EQ(In("T"), std::vector<std::string>{"GPL-2"});
}

TEST_F(Commands, ZipDirectoriesListWithOneSlash) {
  CopyShared("zip-symlinks.zip", "LINKS.ZIP");
  ASSERT_EQ(Run("PKUNZIP -v LINKS.ZIP >LIST.TXT"), 0) << errors_;
  const std::string list = Read("LIST.TXT");
  EXPECT_NE(list.find(" COMPRESS-214_unix_symlinks/a/b/\r\n"), std::string::npos) << list;
  EXPECT_EQ(list.find("//"), std::string::npos) << list;
}

TEST_F(Commands, PakAndRarReadButNeverWrite) {
  CopyShared("pak-crushed.pak", "LIC.PAK");
  ASSERT_EQ(Run("pak e /wa LIC.PAK LICENSE C:\\ >NUL"), 0) << errors_;
  EXPECT_EQ(std::filesystem::file_size(Host("LICENSE")), 11357u);
  std::string before = Read("LIC.PAK");
  Write("NEW.TXT", "x");
  EXPECT_NE(Run("PAK -a /wa LIC.PAK NEW.TXT >NUL"), 0);
  EXPECT_EQ(Read("LIC.PAK"), before);

  CopyShared("rar5-multi-file.rar", "M.RAR");
  before = Read("M.RAR");
  Write("TEMP.TXT", "test2.bin\r\n");
  ASSERT_EQ(Run("rar x -y M.RAR C:\\R\\ @Temp.txt >NUL"), 0) << errors_;
  EXPECT_EQ(In("R"), std::vector<std::string>{"TEST2.BIN"});
  for (const char* line :
       {"rar a -ep -y M.RAR NEW.TXT", "rar d -y M.RAR @TEMP.TXT", "RAR c -tk M.RAR -zNEW.TXT"}) {
    errors_.clear();
    EXPECT_NE(Run(std::string(line) + " >NUL"), 0) << line;
    EXPECT_NE(errors_.find("cannot be written with free software"), std::string::npos) << errors_;
    EXPECT_EQ(Read("M.RAR"), before) << line;
  }
}

TEST_F(Commands, DosMessagesForMissingAndBadArchives) {
  errors_.clear();
  EXPECT_NE(Run("PKUNZIP -v NOSUCH.ZIP >NUL"), 0);
  EXPECT_NE(errors_.find("Archive not found - NOSUCH.ZIP"), std::string::npos) << errors_;
  Write("BAD.ZIP", "PK\x03\x04 this is no zip at all");
  errors_.clear();
  EXPECT_NE(Run("PKUNZIP -t BAD.ZIP"), 0);
  EXPECT_NE(errors_.find("BAD.ZIP"), std::string::npos) << errors_;
  // The default extension.
  Write("README.TXT", "x");
  ASSERT_EQ(Run("PKZIP -a GAME README.TXT >NUL"), 0) << errors_;
  EXPECT_TRUE(Has("GAME.ZIP"));
}

TEST_F(Commands, MissingToolNamesItsPackage) {
  // Crushed is decoded only by unar.
  CopyShared("pak-crushed.pak", "C.PAK");
  const char* old = std::getenv("PATH");
  std::string saved = old ? old : "";
  ::setenv("PATH", "/nonexistent", 1);
  Run("PAK t C.PAK >OUT.TXT");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_NE(Read("OUT.TXT").find("Debian package unar"), std::string::npos) << Read("OUT.TXT");
}

}  // namespace
}  // namespace archive_test
