// Links that lead out of every mapped drive, and host files that are not
// regular files: what a hostile BBS tree can hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/test_util.h"

namespace {

using dos_test::ErrorOf;
using dos_test::TempDir;

// C: and D: are drives; "outside" is no drive at all. C: holds links:
// L -> outside (a directory), P -> outside/SECRET, DANGLE -> outside/NEW.TXT
// (not there yet), CD -> D:'s directory, IN -> C:\PCB (inside).
class Escapes : public ::testing::Test {
 protected:
  Escapes() {
    t.Write("outside/SECRET", "secret\r\n");
    t.Write("outside/S.TXT", "keep me");
    t.Write("c/PCB/DIR1", "listing\r\n");
    t.Write("d/CD/DISC.TXT", "disc\r\n");
    t.Mkdir("c/ZOLT");
    Link(t / "outside", "c/L");
    Link(t / "outside/SECRET", "c/P");
    Link(t / "outside/NEW.TXT", "c/DANGLE");
    Link(t / "d/CD", "c/CD");
    Link("PCB", "c/IN");
    map.drives['C'] = t / "c";
    map.drives['D'] = t / "d";
  }
  void Link(const std::string& target, const std::string& rel) {
    ASSERT_EQ(symlink(target.c_str(), (t / rel).c_str()), 0) << rel;
  }
  dos::Fs MakeFs() { return dos::Fs(map, 'C', "\\ZOLT"); }

  TempDir t;
  dos::DriveMap map;
};

TEST_F(Escapes, NoPathLeadsOutOfTheDrives) {
  dos::Fs fs = MakeFs();
  struct Case {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"read through a file link", [&] { dos::ReadAllBytes(fs, "C:\\P"); }},
      {"read through a directory link", [&] { dos::ReadAllBytes(fs, "C:\\L\\SECRET"); }},
      {"text through a link", [&] { dos::ReadAllLines(fs, "C:\\L\\S.TXT"); }},
      {"write into a linked directory",
       [&] { dos::TextWriter(fs, "C:\\L\\NEW.TXT").WriteLine("x"); }},
      {"replace through a linked directory", [&] { dos::WriteAllBytes(fs, "C:\\L\\S.TXT", "x"); }},
      {"replace a file link", [&] { dos::WriteAllBytes(fs, "C:\\P", "x"); }},
      {"create through a dangling link", [&] { dos::TextWriter(fs, "C:\\DANGLE").WriteLine("x"); }},
      {"records through a link", [&] { dos::RecordFile(fs, "C:\\L\\R.DAT", 16); }},
      {"delete in a linked directory", [&] { fs.Delete("C:\\L\\S.TXT"); }},
      {"delete by wildcard there", [&] { fs.Delete("C:\\L\\*.*"); }},
      {"rename into it", [&] { fs.Rename("C:\\PCB\\DIR1", "C:\\L\\DIR1"); }},
      {"make a directory there", [&] { fs.MkDir("C:\\L\\NEWDIR"); }},
      {"change directory there", [&] { fs.ChDir("C:\\L"); }},
      {"search it", [&] { fs.Find("C:\\L\\*.*"); }},
      {"host path", [&] { fs.HostPath("C:\\L\\S.TXT"); }},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.run), dos::kPathNotFound) << c.what;
  EXPECT_EQ(t.Read("outside/S.TXT"), "keep me");
  EXPECT_EQ(t.Read("outside/SECRET"), "secret\r\n");
  EXPECT_FALSE(t.Has("outside/NEW.TXT"));
  EXPECT_FALSE(t.Has("outside/R.DAT"));
  EXPECT_FALSE(t.Has("outside/NEWDIR"));
  EXPECT_FALSE(fs.Exists("C:\\P"));
  EXPECT_FALSE(fs.Exists("C:\\L\\S.TXT"));
}

TEST_F(Escapes, SearchesLeaveOutLinksThatLeadOutside) {
  dos::Fs fs = MakeFs();
  std::vector<std::string> names;
  for (const auto& e : fs.Find("C:\\*.*", true)) names.push_back(e.name);
  // L, P and DANGLE are not there for DOS; links into the drives are.
  EXPECT_EQ(names, (std::vector<std::string>{"CD", "IN", "PCB", "ZOLT"}));
}

TEST_F(Escapes, LinksIntoMappedDrivesWork) {
  dos::Fs fs = MakeFs();
  EXPECT_EQ(dos::ReadAllBytes(fs, "C:\\CD\\DISC.TXT"), "disc\r\n");  // D:'s directory
  EXPECT_EQ(dos::ReadAllBytes(fs, "C:\\IN\\DIR1"), "listing\r\n");   // inside C:
  dos::WriteAllBytes(fs, "C:\\IN\\NEW.TXT", "new");
  EXPECT_EQ(t.Read("c/PCB/NEW.TXT"), "new");
}

// A FIFO would block the reader for ever and a device would never end.
TEST(HostileFiles, OnlyRegularFilesAreReadOrWritten) {
  TempDir t;
  t.Mkdir("c");
  ASSERT_EQ(mkfifo((t / "c/FIFO").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", (t / "c/ZERO").c_str()), 0);
  dos::DriveMap map;
  map.drives['C'] = t / "c";
  map.drives['V'] = "/dev";  // so the device link is inside a drive
  dos::Fs fs(map, 'C', "\\");
  for (const char* name : {"C:\\FIFO", "C:\\ZERO"}) {
    EXPECT_EQ(ErrorOf([&] { dos::ReadAllBytes(fs, name); }), dos::kPathFileAccessError) << name;
    EXPECT_EQ(ErrorOf([&] { dos::ReadAllLines(fs, name); }), dos::kPathFileAccessError) << name;
    EXPECT_EQ(ErrorOf([&] { dos::ItemReader r(fs, name); }), dos::kPathFileAccessError) << name;
    EXPECT_EQ(ErrorOf([&] { dos::TextWriter(fs, name, dos::TextWriter::Mode::kAppend); }),
              dos::kPathFileAccessError)
        << name;
    EXPECT_EQ(ErrorOf([&] { dos::RecordFile(fs, name, 16); }), dos::kPathFileAccessError) << name;
  }
}

TEST(HostileFiles, LinesAreBounded) {
  TempDir t;
  // One line far longer than any text line, with no line end at all.
  const std::string big(dos::kMaxLineLength * 2 + 10, 'x');
  t.Write("c/BIG.TXT", big + "\r\nend\r\n");
  dos::DriveMap map;
  map.drives['C'] = t / "c";
  dos::Fs fs(map, 'C', "\\");
  auto lines = dos::ReadAllLines(fs, "C:\\BIG.TXT");
  // Cut into pieces of the longest line, nothing lost.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), dos::kMaxLineLength);
  EXPECT_EQ(lines[1].size(), dos::kMaxLineLength);
  EXPECT_EQ(lines[2], std::string(10, 'x'));
  EXPECT_EQ(lines[3], "end");
  dos::ItemReader items(fs, "C:\\BIG.TXT");
  EXPECT_EQ(items.ReadLine().size(), dos::kMaxLineLength);
  EXPECT_EQ(items.ReadString().size(), dos::kMaxLineLength);
}

}  // namespace
