/*
 * Checks how file listings in text form are read and turned into area listing lines. Tables of
 * single lines go through the two line parsers, one for file lists and one for master lists of
 * directories. Whole lists then go through ConvertFilesBbs, which takes sizes and dates from
 * callbacks, so no disk is needed. A continuation line has a meaning only after a file line, which
 * is why the parser is handed the form of the last file and the converter counts lines that come
 * too early.
 */
#include "areas/files_bbs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using areas::ConvertFilesBbs;
using areas::FilesBbsLineKind;
using areas::ParseFilesBbsLine;
using areas::ParseMasterListLine;

// The line and last_form go in, the other fields are what must come out. last_form is 0 when no
// file has been seen yet.
struct LineCase {
  const char* line;
  int last_form;
  FilesBbsLineKind kind;
  int form;
  const char* name;
  const char* date;
  const char* description;
};

TEST(FilesBbsLine, FormsCommentsAndContinuations) {
  // The form follows from the layout after the name: 1 has the date at column 24, 4 has it one
  // column later, 3 has a number in brackets, and 2 is plain text, which also covers a bare name.
  // Comments have form 0. A blank line stays a comment even after a file, so it never becomes an
  // empty continuation.
  const LineCase cases[] = {
      // name 1-12, size to 23, date at 24-31, text from 34
      {"PKZ204G.EXE     202574 02-01-93  PKZIP 2.04g", 0, FilesBbsLineKind::kFile, 1, "PKZ204G.EXE",
       "02-01-93", "PKZIP 2.04g"},
      {"GAME.ZIP      [0]  A fine game", 0, FilesBbsLineKind::kFile, 3, "GAME.ZIP", "",
       "A fine game"},
      {"TOOLS.ZIP      1234567  03-15-94   Tools", 0, FilesBbsLineKind::kFile, 4, "TOOLS.ZIP",
       "03-15-94", "Tools"},
      {"SHORT.ZIP     Just a text", 0, FilesBbsLineKind::kFile, 2, "SHORT.ZIP", "", "Just a text"},
      {"X.ZIP", 0, FilesBbsLineKind::kFile, 2, "X.ZIP", "", ""},
      {"-------- header ------", 0, FilesBbsLineKind::kComment, 0, "", "", ""},
      {"[CD-ROM volume 1]", 0, FilesBbsLineKind::kComment, 0, "", "", ""},
      {"* comment", 0, FilesBbsLineKind::kComment, 0, "", "", ""},
      {"\xC9\xCD\xCD art", 0, FilesBbsLineKind::kComment, 0, "", "", ""},
      {"\tTabbed", 0, FilesBbsLineKind::kComment, 0, "", "", ""},
      {"     ", 1, FilesBbsLineKind::kComment, 0, "", "", ""},
      {"", 1, FilesBbsLineKind::kComment, 0, "", "", ""},
      // continuation columns by the last file's form
      {"                                 more text", 1, FilesBbsLineKind::kContinuation, 1, "", "",
       "more text"},
      {"             second line  ", 2, FilesBbsLineKind::kContinuation, 2, "", "", "second line"},
      {"                                   form four", 4, FilesBbsLineKind::kContinuation, 4, "",
       "", "form four"},
  };
  for (const LineCase& c : cases) {
    // The trace names the failing line, since the expectations are shared by the whole table.
    SCOPED_TRACE(c.line);
    const auto l = ParseFilesBbsLine(c.line, c.last_form);
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.form, c.form);
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.date, c.date);
    EXPECT_EQ(l.description, c.description);
  }
}

TEST(FilesBbsLine, FormOneTakesTheListedSize) {
  EXPECT_EQ(ParseFilesBbsLine("PKZ204G.EXE     202574 02-01-93  PKZIP", 0).listed_size, 202574);
}

// When named is false the parser must return no entry, and the three texts are not looked at.
struct MasterCase {
  const char* line;
  bool named;
  const char* path;
  const char* files;
  const char* description;
};

TEST(MasterList, ThreeFormsAndTheDrive) {
  // A name and colon before the path choose the list file; otherwise it is FILES.BBS. Comma, tab
  // or blank may end the path, and brackets around the description are dropped. The given drive X:
  // is put before a path without one, while D: stays. The limit of 25 cuts the last description
  // right after "than".
  const MasterCase cases[] = {
      {"FILES.003: \\GAMES [Games]", true, "X:\\GAMES\\", "FILES.003", "Games"},
      {"\\UTILS\\DOS,DOS utilities", true, "X:\\UTILS\\DOS\\", "FILES.BBS", "DOS utilities"},
      {"\\PICS\tPictures of all kinds", true, "X:\\PICS\\", "FILES.BBS", "Pictures of all kinds"},
      {"D:\\MUSIC\\ Music", true, "D:\\MUSIC\\", "FILES.BBS", "Music"},
      {"README.TXT read me first", false, "", "", ""},
      {"", false, "", "", ""},
      {"\\VERYLONGDIR A description longer than the area name field allows", true,
       "X:\\VERYLONGDIR\\", "FILES.BBS", "A description longer than"},
  };
  for (const MasterCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto e = ParseMasterListLine(c.line, "X:", 25);
    ASSERT_EQ(e.has_value(), c.named);
    // A line without an entry has nothing more to compare, and an empty optional must not be
    // dereferenced.
    if (!e) continue;
    EXPECT_EQ(e->path, c.path);
    EXPECT_EQ(e->files_name, c.files);
    EXPECT_EQ(e->description, c.description);
  }
}

TEST(FilesBbsConvert, ListingLinesCountsAndSizes) {
  // The eight lines split into three files, two continuations, two comments and one orphan. Only
  // files and continuations are written, which gives five lines.
  const std::vector<std::string> in = {
      "=== Header of the CD ===",
      "  orphan line before any file",
      "PKZ204G.EXE     202574 02-01-93  PKZIP 2.04g self-extracting",
      "                                 second line",
      "ONDISK.ZIP    On the disk, dated by the directory",
      "             its continuation",
      "-----",
      "GONE.ZIP      Not on the disk",
  };
  std::map<std::string, double> sizes = {{"ONDISK.ZIP", 1234}};
  areas::ImportSource src;
  // No value means the file is not on the disk. GONE.ZIP then gets size 0, but PKZ204G.EXE, also
  // absent here, keeps the 202574 its own line gives.
  src.Size = [&](const std::string& n) -> std::optional<double> {
    auto it = sizes.find(n);
    if (it == sizes.end()) return std::nullopt;
    return it->second;
  };
  // Asked for files whose line carries no date; PKZ204G.EXE keeps its listed 02-01-93.
  src.Date = [](const std::string& n) { return n == "ONDISK.ZIP" ? "07-04-95" : "12-21-26"; };
  areas::ImportLayout layout;  // 1/12, 14/8, 23/8, 32/45
  // "On the disk, dated by the directory" is cut to 30 characters, ending in "dire". The other
  // texts fit, so the cut count is 1.
  layout.DescWidth = 30;
  const auto r = ConvertFilesBbs(in, layout, src);
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(r.files, 3);
  EXPECT_EQ(r.continuations, 2);
  EXPECT_EQ(r.orphans, 1);
  EXPECT_EQ(r.comments, 2);
  EXPECT_EQ(r.lines[0], "PKZ204G.EXE    202574 02-01-93 PKZIP 2.04g self-extracting");
  // 31 blanks put the bar in column 32, where the description field starts.
  EXPECT_EQ(r.lines[1], std::string(31, ' ') + "| second line");
  EXPECT_EQ(r.lines[2], "ONDISK.ZIP       1234 07-04-95 On the disk, dated by the dire");
  EXPECT_EQ(r.lines[3], std::string(31, ' ') + "| its continuation");
  EXPECT_EQ(r.lines[4], "GONE.ZIP            0 12-21-26 Not on the disk");
  EXPECT_EQ(r.cut, 1);
}

// With a bar the text would start at column 34; here 34 blanks put it at column 35. The empty
// source has no callbacks, and calling an empty std::function throws, so the conversion has to
// manage without them.
TEST(FilesBbsConvert, BbsType3ContinuationsHaveNoBar) {
  areas::ImportLayout layout;
  layout.BbsType = 3;
  const auto r = ConvertFilesBbs({"A.ZIP         one", "             two"}, layout, {});
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1], std::string(34, ' ') + "two");
}

}  // namespace
