// Every personality's listing held against both readers: the lab's member
// table (lab::ParseListing with the archiver rows) and the archive
// viewer's columns (name, CRC and size in the stored line, which has one
// tag character in front).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

#include "archive/crc.h"
#include "archive_fixture.h"
#include "lab/archiver_table.h"
#include "lab/member_list.h"

namespace archive_test {
namespace {

// Builds archives from files with known contents and times, or copies in samples, lists them with
// an archiver's command and gives the same lines to two independent readers. The type number, 1 to
// 6, ties a test together: it selects the lab's row and the viewer's columns for the same
// archiver. Check carries most of the comparison, while tests with unusual listings call the
// readers directly. Files must be written and dated before they are packed, since the listing
// shows the times the archive stored. Tests that need an archiver on the host skip when it cannot
// be run.
struct ViewerColumns {
  const char* header;  // the stored line starts with it
  int name_col, name_len, crc_col, crc_len, size_col, size_len;
};

// The viewer's archiver table, rows 1-6.
const ViewerColumns kViewer[] = {
    {"  Length", 64, 80, 49, 9, 19, 7}, {" Filename", 2, 12, 61, 8, 26, 10},
    {"   Name", 4, 12, 73, 4, 27, 10},  {" Filename", 2, 12, 72, 4, 35, 9},
    {" Name  ", 2, 12, 70, 4, 59, 10},  {"  Name ", 3, 12, 63, 8, 24, 9},
};

// Columns count from 1, so Mid("ABCDE", 2, 3) gives "BCD". A line that ends early gives a shorter
// piece, or an empty one when it ends before the column.
std::string Mid(const std::string& s, int col, int len) {
  auto c = static_cast<std::size_t>(col - 1);
  // The start is tested first because substr throws when its position lies beyond the end of the
  // string.
  return c >= s.size() ? "" : s.substr(c, static_cast<std::size_t>(len));
}

// Strips spaces only, at both ends; a blank field returns early as empty.
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The cast keeps bytes above 127 from reaching toupper as negative values, which is undefined.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Has no date, since the viewer's columns do not include one; dates are checked through the lab's
// reader only.
struct Seen {
  std::string name, crc, size;
};

// What the viewer reads from the member lines of a listing, with the lab's
// date test telling member lines from the rest.
std::vector<Seen> ViewerRead(const std::vector<std::string>& lines, int type) {
  // Types count from 1 and the array from 0, so type must be within 1 to 6.
  const ViewerColumns& v = kViewer[type - 1];
  const lab::ArchiverRow& row = lab::ReadArchiverRow(type);
  std::vector<Seen> out;
  std::size_t first = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The added space stands for the tag character, so the viewer's columns are one higher than in
    // the listing: its column 2 is the first character printed.
    std::string stored = " " + lines[i];
    if (stored.rfind(v.header, 0) == 0) {
      // Skips the header and the line under it. A dashed rule there would otherwise end the member
      // loop at once. The result is at least 2, which leaves 0 to mean that no header was found.
      first = i + 2;
      break;
    }
  }
  // A fatal ASSERT needs a function returning void, so this only records the failure and the scan
  // goes on from the top.
  EXPECT_GT(first, 0u) << "no header line";
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string stored = " " + lines[i];
    // Dashes at the first or second column close the member lines and keep the totals below them
    // out of the result.
    if (lines[i].rfind("---", 0) == 0 || lines[i].rfind(" ---", 0) == 0) break;
    int dc = row.DateColumn + (type == 1 ? 1 : 0);  // ZIP lines before the lab's shift
    // Taken from the line without the tag character, because DateColumn belongs to the lab's table
    // and not to the viewer's.
    std::string d = Mid(lines[i], dc, 3);
    // Looks only for a digit first and a "-" or "/" third, so "03-15-95" and "95-03-15" both pass.
    // Lines without a date there, such as a long name on its own line, are skipped.
    if (d.size() < 3 || !std::isdigit(static_cast<unsigned char>(d[0])) ||
        (d[2] != '-' && d[2] != '/'))
      continue;
    Seen s;
    s.name = Upper(Trim(Mid(stored, v.name_col, v.name_len)));
    // For type 5 the base name fills eight places, one place separates, and the extension follows
    // without a dot. "BETA", five spaces and "DOC" become "BETA.DOC". A trimmed name of eight
    // characters or fewer has no extension and stays as it is; the length test also keeps
    // substr(9) within range.
    if (type == 5 && s.name.size() > 8)
      s.name = Trim(s.name.substr(0, 8)) + "." + Trim(s.name.substr(9));
    s.crc = Upper(Trim(Mid(stored, v.crc_col, v.crc_len)));
    s.size = Trim(Mid(stored, v.size_col, v.size_len));
    out.push_back(s);
  }
  return out;
}

// Pads with zeros to the given width, so 0x953 with four digits gives "0953", as a CRC column
// would show it.
std::string Hex(std::uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}

// One expected member; name and crc are compared with both readers, date with the lab's alone.
struct Expect {
  std::string name;  // as both readers should give it
  std::string crc;   // upper-case hex
  std::string date;  // as listed
};

class ListingReaders : public ArchiveFixture {
 protected:
  // Three files with known times (1995-03-15 14:20) in the drive.
  void MakeFiles() {
    // The sizes are 12, 3000 and 20 bytes, which make the total of 3032 that the tests expect.
    Write("ALPHA.TXT", "alpha text\r\n");
    Write("BETA.DOC", std::string(3000, 'b'));
    Write("FILE_ID.DIZ", "A test description\r\n");
    for (const char* n : {"ALPHA.TXT", "BETA.DOC", "FILE_ID.DIZ"}) {
      dos::DosDateTime t;
      t.year = 1995;
      t.month = 3;
      t.day = 15;
      t.hour = 14;
      t.minute = 20;
      // Set after the file is written, since writing would give it a new time.
      fs_->SetFileTime(n, t);
    }
  }
  // Computed from the file on the drive, so the expected CRCs follow the contents if MakeFiles
  // changes.
  std::string Crc32Of(const std::string& rel) { return Hex(archive::Crc32(0, Read(rel)), 8); }
  std::string Crc16Of(const std::string& rel) { return Hex(archive::Crc16(0, Read(rel)), 4); }

  // Both readers on one listing.
  void Check(const std::string& command, int type, const std::vector<Expect>& expect,
             const std::string& total) {
    SCOPED_TRACE(command);
    std::vector<std::string> lines = Listing(command);
    lab::MemberList ml = lab::ParseListing(lines, lab::ReadArchiverRow(type), "x");
    // Ends the check before the loop indexes ml.Members, and prints the listing so that a shifted
    // column can be seen.
    ASSERT_EQ(ml.Members.size(), expect.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < expect.size(); ++i) {
      EXPECT_EQ(lab::MemberName(ml.Members[i]), expect[i].name);
      // Only trimmed here, while ViewerRead also turns its CRC into upper case.
      EXPECT_EQ(Trim(lab::MemberCrc(ml.Members[i])), expect[i].crc);
      EXPECT_EQ(lab::MemberDate(ml.Members[i]), expect[i].date);
    }
    EXPECT_EQ(ml.OriginalSize, total);
    EXPECT_NE(ml.Ratio, "NONE");
    // Uses the same lines as the lab's reader, so a column moved to suit one of them fails in the
    // other.
    std::vector<Seen> seen = ViewerRead(lines, type);
    ASSERT_EQ(seen.size(), expect.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < expect.size(); ++i) {
      EXPECT_EQ(seen[i].name, expect[i].name);
      EXPECT_EQ(seen[i].crc, expect[i].crc);
      // The viewer's size only has to be present; the numbers are checked through the lab's total.
      EXPECT_FALSE(seen[i].size.empty());
    }
  }
};

TEST_F(ListingReaders, ZipInEveryCountryFormat) {
  MakeFiles();
  fs_->MkDir("SUB");
  Write("SUB/GAMMA.TXT", "in a directory");
  dos::DosDateTime t;
  t.year = 1995;
  t.month = 3;
  t.day = 15;
  t.hour = 9;
  // Names the file by its DOS path with a backslash, while Write and the zip command take a
  // forward slash.
  fs_->SetFileTime("SUB\\GAMMA.TXT", t);
  // Runs after all four times are set, because the archive takes them from the files.
  if (!Tool("zip",
            {"-q", "-X", "GAME.ZIP", "ALPHA.TXT", "BETA.DOC", "FILE_ID.DIZ", "SUB/GAMMA.TXT"}))
    GTEST_SKIP() << "zip not installed";
  // The total is 12 + 3000 + 20 + 14 = 3046, the last being the file in SUB. That member's name
  // must keep its directory in both readers.
  Check("PKUNZIP -v GAME.ZIP", 1,
        {{"ALPHA.TXT", Crc32Of("ALPHA.TXT"), "03-15-95"},
         {"BETA.DOC", Crc32Of("BETA.DOC"), "03-15-95"},
         {"FILE_ID.DIZ", Crc32Of("FILE_ID.DIZ"), "03-15-95"},
         {"SUB/GAMMA.TXT", Crc32Of("SUB/GAMMA.TXT"), "03-15-95"}},
        "3046");
  // The country format of Vevorev.cfg line 24.
  struct Case {
    // 1 puts the day first, 2 the year and 0 the month.
    int format;
    const char* date;
  } cases[] = {{1, "15-03-95"}, {2, "95-03-15"}, {0, "03-15-95"}};
  for (const auto& c : cases) {
    std::string cfg;
    for (int i = 1; i <= 65; ++i)
      cfg += (i == 24 ? std::to_string(c.format) : std::string("x")) + "\r\n";
    Write("VEVOREV.CFG", cfg);
    // The archive stays the same in each round, so a changed date can only come from the
    // configuration just written.
    std::vector<std::string> lines = Listing("PKUNZIP -v GAME.ZIP");
    lab::MemberList ml = lab::ParseListing(lines, lab::ReadArchiverRow(1), "x");
    ASSERT_EQ(ml.Members.size(), 4u) << ::testing::PrintToString(lines);
    // One member is enough, as all four files carry the same day, 15 March 1995.
    EXPECT_EQ(lab::MemberDate(ml.Members[0]), c.date);
  }
}

TEST_F(ListingReaders, ArjAlwaysYearFirst) {
  MakeFiles();
  if (!Tool("arj", {"a", "-y", "GAME.ARJ", "ALPHA.TXT", "BETA.DOC", "FILE_ID.DIZ"}))
    GTEST_SKIP() << "arj not installed";
  Check("arj l -y GAME.ARJ", 2,
        {{"ALPHA.TXT", Crc32Of("ALPHA.TXT"), "95-03-15"},
         {"BETA.DOC", Crc32Of("BETA.DOC"), "95-03-15"},
         {"FILE_ID.DIZ", Crc32Of("FILE_ID.DIZ"), "95-03-15"}},
        "3032");
}

TEST_F(ListingReaders, ArcThroughPkunpak) {
  MakeFiles();
  if (!Tool("arc", {"a", "GAME.ARC", "ALPHA.TXT", "BETA.DOC", "FILE_ID.DIZ"}))
    GTEST_SKIP() << "arc not installed";
  // ARC headers store a 16-bit CRC, hence four hex digits where the ZIP and ARJ tests expect
  // eight.
  Check("pkunpak -v GAME.ARC", 4,
        {{"ALPHA.TXT", Crc16Of("ALPHA.TXT"), "03-15-95"},
         {"BETA.DOC", Crc16Of("BETA.DOC"), "03-15-95"},
         {"FILE_ID.DIZ", Crc16Of("FILE_ID.DIZ"), "03-15-95"}},
        "3032");
}

TEST_F(ListingReaders, LhaWithAndWithoutTotalsLine) {
  CopyShared("lzh-level1-lh5-dos.lzh", "ONE.LZH");
  CopyShared("lzh-level0-lh5-dirs.lzh", "DIRS.LZH");
  // One member: no totals line, the member line gives the size.
  std::vector<std::string> one = Listing("lha l /m ONE.LZH");
  lab::MemberList ml = lab::ParseListing(one, lab::ReadArchiverRow(3), "x");
  ASSERT_EQ(ml.Members.size(), 1u) << ::testing::PrintToString(one);
  EXPECT_EQ(lab::MemberName(ml.Members[0]), "GPL-2");
  // With no totals line to read, the lab's total must equal the single member's own size.
  EXPECT_EQ(ml.OriginalSize, "18092");
  ASSERT_EQ(ViewerRead(one, 3).size(), 1u);
  // Two files (links and directories are listed as such but not as files).
  std::vector<std::string> dirs = Listing("lha l /m DIRS.LZH");
  ml = lab::ParseListing(dirs, lab::ReadArchiverRow(3), "x");
  std::vector<Seen> seen = ViewerRead(dirs, 3);
  // Both readers must agree on four member lines, with FILE1 third, after two entries that are not
  // plain files. The name is in upper case because ViewerRead converts it.
  ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(dirs);
  EXPECT_EQ(ml.Members.size(), seen.size());
  EXPECT_EQ(seen[2].name, "FILE1");
}

TEST_F(ListingReaders, PakNamesWithoutDot) {
  CopyShared("pak-crushed.pak", "LICENSE.PAK");
  // "LICENSE" has seven characters, so ViewerRead does not split it and no dot may be added.
  Check("pak l LICENSE.PAK", 5, {{"LICENSE", "B065", "12-16-25"}}, "11357");
}

TEST_F(ListingReaders, RarLongNamesKeepColumns) {
  CopyShared("rar5-multi-file.rar", "MULTI.RAR");
  std::vector<std::string> lines = Listing("rar l -y MULTI.RAR");
  lab::MemberList ml = lab::ParseListing(lines, lab::ReadArchiverRow(6), "x");
  ASSERT_EQ(ml.Members.size(), 4u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lab::MemberName(ml.Members[0]), "TEST1.BIN");
  EXPECT_EQ(ViewerRead(lines, 6).size(), 4u);
  // Names longer than 12: the member line holds the DOS name both readers
  // take, the full name stands on its own line before it.
  CopyShared("rar4-compressed-dir-symlink.rar", "LONG.RAR");
  lines = Listing("rar l -y LONG.RAR");
  ml = lab::ParseListing(lines, lab::ReadArchiverRow(6), "x");
  std::vector<Seen> seen = ViewerRead(lines, 6);
  // Compared with the lab's count instead of a fixed number, so a full name on its own line must
  // not count as a member in just one reader.
  ASSERT_EQ(seen.size(), ml.Members.size()) << ::testing::PrintToString(lines);
  ASSERT_GE(seen.size(), 2u);
  // The DOS name is exactly 12 characters, which fills the viewer's name column for type 6.
  EXPECT_EQ(seen[0].name, "LIBARC~1.HTM");
  EXPECT_EQ(lab::MemberName(ml.Members[0]), "LIBARC~1.HTM");
}

}  // namespace
}  // namespace archive_test
