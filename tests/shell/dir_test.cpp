// DIR output read back by the columns the directory viewer uses: name in
// 1-8, extension in 10-12, size in 13-26 (commas removed), "<DIR>", and
// the " Directory of " line.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellFixture;

struct ViewerEntry {
  std::string name;  // "NAME.EXT" as the viewer rebuilds it
  // Stays -1 for a directory, which has no size to read.
  long long size = -1;
  bool dir = false;
};

// Takes off blanks only, at both ends; a field of nothing but blanks becomes empty.
std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class BuiltinDir : public ShellFixture {
 protected:
  // Entry lines: after the blank line that follows " Directory of ", up
  // to the totals (whose first column is blank).
  std::vector<ViewerEntry> Entries(const std::string& text) {
    std::vector<ViewerEntry> out;
    for (const auto& line : Lines(text)) {
      // The volume, directory and totals lines all start with a blank, while an entry has its name
      // in the first column, so this one test picks out the entries.
      if (line.empty() || line[0] == ' ') continue;
      // A full entry is 43 characters: 8 for the name, a blank, 3 for the extension, 14 for the
      // size, a blank, 8 for the date, two blanks and 6 for the time.
      EXPECT_GE(line.size(), 43u) << line;
      ViewerEntry e;
      std::string base = Trim(line.substr(0, 8));
      std::string ext = Trim(line.substr(9, 3));
      // No dot is added for an empty extension, so README and the . and .. entries come back as
      // they are.
      e.name = ext.empty() ? base : base + "." + ext;
      std::string size = line.substr(12, 14);
      e.dir = size.find("<DIR>") != std::string::npos;
      size.erase(std::remove(size.begin(), size.end(), ','), size.end());
      // stoll skips the leading blanks but throws when it finds no number, so the <DIR> entries
      // must be kept away from it.
      if (!e.dir) e.size = std::stoll(size);
      out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> n;
    for (const auto& e : Entries(text)) n.push_back(e.name);
    return n;
  }
};

TEST_F(BuiltinDir, ListingLayout) {
  Write("FILES/GAME.ZIP", std::string(12345, 'z'));
  Write("FILES/README", "r");
  Mkdir("FILES/SUB");
  SetTime("C:\\FILES\\GAME.ZIP", 1995, 3, 15, 22, 2);
  // Hour 0 is the special case of the twelve-hour clock: 00:07 is printed as 12:07a, while 22:02
  // above becomes 10:02p.
  SetTime("C:\\FILES\\README", 2001, 1, 5, 0, 7);
  EXPECT_EQ(Run("DIR C:\\FILES\\*.* /A /OGN"), 0) << errors_;
  std::vector<std::string> lines = Lines(console_);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], " Volume in drive C is " + fs_->GetDiskSpace('C').label);
  EXPECT_EQ(lines[1], " Directory of C:\\FILES");
  EXPECT_EQ(lines[2], "");
  // Only the first 18 characters are compared for directories, because their times are not set by
  // the test.
  EXPECT_EQ(lines[3].substr(0, 18), ".            <DIR>");
  EXPECT_EQ(lines[4].substr(0, 18), "..           <DIR>");
  EXPECT_EQ(lines[5].substr(0, 18), "SUB          <DIR>");
  EXPECT_EQ(lines[6], "GAME     ZIP        12,345 03-15-95  10:02p");
  EXPECT_EQ(lines[7], "README                   1 01-05-01  12:07a");
  // Directories are left out of both figures: two files, and 12345 + 1 = 12346 bytes.
  EXPECT_EQ(lines[8], "        2 file(s)         12,346 bytes");
  EXPECT_NE(lines[9].find(" bytes free"), std::string::npos);

  std::vector<ViewerEntry> e = Entries(console_);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_TRUE(e[0].dir);
  EXPECT_EQ(e[0].name, ".");
  EXPECT_EQ(e[1].name, "..");
  EXPECT_EQ(e[2].name, "SUB");
  EXPECT_TRUE(e[2].dir);
  EXPECT_EQ(e[3].name, "GAME.ZIP");
  EXPECT_EQ(e[3].size, 12345);
  EXPECT_EQ(e[4].name, "README");
}

TEST_F(BuiltinDir, RootHasNoDotEntriesAndTheOutputFileListsItself) {
  Write("A.TXT", "abc");
  // The redirection creates zipdir.txt before DIR reads the directory, so the file shows up in its
  // own listing, in capitals and still with size 0.
  EXPECT_EQ(Run("DIR C:\\*.* /A /OGN >zipdir.txt"), 0) << errors_;
  std::string text = Read("zipdir.txt");
  EXPECT_NE(text.find(" Directory of C:\\\r\n"), std::string::npos);
  EXPECT_EQ(Names(text), (std::vector<std::string>{"A.TXT", "ZIPDIR.TXT"}));
  EXPECT_NE(text.find("\r\nZIPDIR   TXT             0 "), std::string::npos);
}

TEST_F(BuiltinDir, SortOrders) {
  Mkdir("D/ZDIR");
  Write("D/BIG.DAT", std::string(300, 'b'));
  Write("D/ALPHA.TXT", std::string(20, 'a'));
  Write("D/MID.LOG", std::string(100, 'm'));
  // Names, sizes, dates and extensions are chosen so that each key gives a different order;
  // sorting by the wrong one cannot pass.
  SetTime("C:\\D\\BIG.DAT", 1996, 1, 1, 0, 0);
  SetTime("C:\\D\\ALPHA.TXT", 1998, 1, 1, 0, 0);
  SetTime("C:\\D\\MID.LOG", 1994, 1, 1, 0, 0);
  struct Case {
    const char* order;
    std::vector<std::string> names;
  };
  // G puts directories ahead of files. /O-S has no G, so ZDIR is sorted by size with the rest,
  // largest first, and comes last. The . and .. entries lead in every row.
  for (const Case& c : std::vector<Case>{
           {"/OGN", {".", "..", "ZDIR", "ALPHA.TXT", "BIG.DAT", "MID.LOG"}},
           {"/OGS", {".", "..", "ZDIR", "ALPHA.TXT", "MID.LOG", "BIG.DAT"}},
           {"/OGD", {".", "..", "ZDIR", "MID.LOG", "BIG.DAT", "ALPHA.TXT"}},
           {"/OG", {".", "..", "ZDIR", "ALPHA.TXT", "BIG.DAT", "MID.LOG"}},
           {"/O-S", {".", "..", "BIG.DAT", "MID.LOG", "ALPHA.TXT", "ZDIR"}},
           {"/OE", {".", "..", "ZDIR", "BIG.DAT", "MID.LOG", "ALPHA.TXT"}},
       }) {
    console_.clear();
    EXPECT_EQ(Run(std::string("DIR C:\\D\\*.* /A ") + c.order), 0) << c.order << errors_;
    EXPECT_EQ(Names(console_), c.names) << c.order;
  }
}

TEST_F(BuiltinDir, NameOrderComparesTheEightCharacterField) {
  Write("A.TXT", "");
  Write("A-B.TXT", "");
  Write("AB.TXT", "");
  // Comparing whole names would put A-B.TXT first, since the minus (0x2D) sorts before the dot
  // (0x2E); the padding blank (0x20) sorts before both.
  EXPECT_EQ(Run("DIR /ON"), 0);
  // DOS pads names with blanks, so "A" comes before "A-B".
  EXPECT_EQ(Names(console_), (std::vector<std::string>{"A.TXT", "A-B.TXT", "AB.TXT"}));
}

TEST_F(BuiltinDir, PatternsFiltersAndBareNames) {
  Write("P/ONE.ZIP", "1");
  Write("P/TWO.ZIP", "22");
  Write("P/GAME.TXT", "");
  Write("P/GAME.DOC", "");
  Mkdir("P/INNER");
  EXPECT_EQ(Run("DIR C:\\P\\*.ZIP"), 0);
  EXPECT_EQ(Names(console_), (std::vector<std::string>{"ONE.ZIP", "TWO.ZIP"}));
  console_.clear();
  // GAME.TXT was written first but GAME.DOC is listed first: without /O the names are still
  // sorted, with the extension deciding between equal names.
  EXPECT_EQ(Run("DIR C:\\P\\GAME"), 0);  // GAME.*
  EXPECT_EQ(Names(console_), (std::vector<std::string>{"GAME.DOC", "GAME.TXT"}));
  console_.clear();
  EXPECT_EQ(Run("DIR C:\\P /AD"), 0);
  EXPECT_EQ(Names(console_), (std::vector<std::string>{".", "..", "INNER"}));
  console_.clear();
  EXPECT_EQ(Run("DIR C:\\P\\ /A-D /B"), 0);
  // /B prints names without the columns, so the lines are compared directly and not through
  // Entries.
  EXPECT_EQ(Lines(console_),
            (std::vector<std::string>{"GAME.DOC", "GAME.TXT", "ONE.ZIP", "TWO.ZIP"}));
}

TEST_F(BuiltinDir, NothingFoundAndBadInput) {
  Mkdir("E");
  EXPECT_EQ(Run("DIR C:\\E\\*.ZIP"), 1);
  // An empty result is part of the listing and goes to console_ after the usual heading, whereas a
  // bad path or switch is reported in errors_.
  EXPECT_NE(console_.find(" Directory of C:\\E\r\n\r\nFile not found\r\n"), std::string::npos);
  EXPECT_EQ(Run("DIR C:\\NOPE\\*.*"), 1);
  EXPECT_NE(errors_.find("Path not found"), std::string::npos);
  EXPECT_EQ(Run("DIR /X"), 1);
  EXPECT_NE(errors_.find("Invalid switch - /X"), std::string::npos);
}

}  // namespace
