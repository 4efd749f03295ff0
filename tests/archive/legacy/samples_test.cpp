// Every sample archive in the legacy formats: listed, tested and extracted
// through the facade. The sizes, CRCs and dates are the ones the README's
// tools report; members that several samples share are also compared byte
// for byte with the stored copies in arc-stored.arc.
#include "archive/legacy/samples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "archive/legacy/crc.h"
#include "archive/legacy/legacy.h"

namespace archive::legacy {
namespace {

using legacy_test::ArchivesDir;

// Drives the listing and extraction calls from a table of known results: each row names an archive
// and what its members must show, and becomes a test of its own. A row's members are matched to
// the listing by position, and that same position is the index given to ExtractMember. Separate
// tests cover what the table cannot express: equal bytes across packers, link targets, refused
// files, raw member data and the size limit. All of them read from ArchivesDir, so the samples
// must be in place before the run.
struct Expected {
  const char* name;
  const char* method;
  std::uint64_t size;
  std::uint32_t crc;
  const char* date;  // YYYY-MM-DD HH:MM from the DOS fields
  Status status;     // what testing the member gives
};

// The members stand in archive order, because the test compares them with the listing index by
// index.
struct Sample {
  const char* file;
  std::vector<Expected> members;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the file name for a
// parameter instead of its raw bytes.
void PrintTo(const Sample& s, std::ostream* os) {
  *os << s.file;
}

// Formats the raw DOS fields without checking them, so a member with both fields zero gives
// "1980-00-00 00:00", which the table uses for members without a DOS date.
std::string DosDate(const Member& m) {
  char buf[32];
  // The date packs years since 1980 above bit 9, the month in bits 5-8 and the day in bits 0-4;
  // the time packs hours above bit 11 and minutes in bits 5-10. Date 0x3522 and time 0xB540 give
  // 26, 9, 2 and 22, 42, so "2006-09-02 22:42". The seconds in the low five bits are left out.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", 1980 + (m.dos_date >> 9),
                (m.dos_date >> 5) & 15, m.dos_date & 31, m.dos_time >> 11, (m.dos_time >> 5) & 63);
  return buf;
}

// The crc column holds a CRC-32 for ZIP rows and a CRC-16 for ARC, PAK and LHA rows. It is the
// value the archive's header states, so arc-bad-crc.arc still lists as expected and differs only
// when its data is tested. Rows with kUnsupportedMethod have their name, size, CRC and date
// checked all the same.
const std::vector<Sample> kSamples = {
    {"zip-implode-4k-2trees.zip",
     {{"HEADER.TXT", "Imploded", 818, 0x3222D8C7, "2006-09-02 22:42", Status::kOk}}},
    {"zip-implode-8k-3trees.zip",
     {{"LICENSE.TXT", "Imploded", 11560, 0x495FC599, "2005-02-26 15:18", Status::kOk}}},
    {"zip-shrink.zip",
     {{"TEST1.XML", "Shrunk", 76, 0x393A497A, "2012-02-27 12:54", Status::kOk},
      {"TEST2.XML", "Shrunk", 81, 0xD19ABF92, "2012-02-27 12:54", Status::kOk}}},
    {"zip-reduce1.zip",
     {{"TECT.TXT", "Shrunk", 15498, 0x9BD160FA, "2022-08-01 19:23", Status::kOk},
      {"TEST.EXE", "Reduced1", 45056, 0xCFB109C8, "2022-08-01 19:23", Status::kOk},
      {"TEST.JPG", "Reduced1", 40372, 0x088814E3, "2022-08-01 19:23", Status::kOk}}},
    {"zip-reduce2.zip",
     {{"TECT.TXT", "Shrunk", 15498, 0x9BD160FA, "2022-08-01 19:23", Status::kOk},
      {"TEST.EXE", "Reduced2", 45056, 0xCFB109C8, "2022-08-01 19:23", Status::kOk},
      {"TEST.JPG", "Reduced2", 40372, 0x088814E3, "2022-08-01 19:23", Status::kOk}}},
    {"zip-reduce3.zip",
     {{"TECT.TXT", "Shrunk", 15498, 0x9BD160FA, "2022-08-01 19:23", Status::kOk},
      {"TEST.EXE", "Reduced3", 45056, 0xCFB109C8, "2022-08-01 19:23", Status::kOk},
      {"TEST.JPG", "Reduced3", 40372, 0x088814E3, "2022-08-01 19:23", Status::kOk}}},
    {"zip-reduce4.zip",
     {{"TECT.TXT", "Shrunk", 15498, 0x9BD160FA, "2022-08-01 19:23", Status::kOk},
      {"TEST.EXE", "Reduced4", 45056, 0xCFB109C8, "2022-08-01 19:23", Status::kOk},
      {"TEST.JPG", "Reduced4", 40372, 0x088814E3, "2022-08-01 19:23", Status::kOk}}},
    {"zip-file_id-diz.zip",
     {{"FILE_ID.DIZ", "Stored", 24, 0xC4180490, "2004-12-07 10:30", Status::kOk}}},
    {"arc-stored.arc",
     {{"TECT.TXT", "Stored", 15498, 0x8952, "2022-08-01 19:23", Status::kOk},
      {"TEST.EXE", "Stored", 45056, 0xD179, "2024-03-23 19:12", Status::kOk},
      {"TEST.JPG", "Stored", 40372, 0x990A, "2024-03-23 19:12", Status::kOk}}},
    {"arc-crunched-squeezed-packed.arc",
     {{"TECT.TXT", "Crunched", 15498, 0x8952, "2025-03-11 17:12", Status::kOk},
      {"TEST.EXE", "Squeezed", 45056, 0xD179, "2025-03-11 17:12", Status::kOk},
      {"TEST.JPG", "Packed", 40372, 0x990A, "2025-03-11 17:12", Status::kOk}}},
    {"arc-squashed-crunched-packed.arc",
     {{"TECT.TXT", "Squashed", 15498, 0x8952, "2024-03-23 18:12", Status::kOk},
      {"TEST.EXE", "Crunched", 45056, 0xD179, "2024-03-23 18:12", Status::kOk},
      {"TEST.JPG", "Packed", 40372, 0x990A, "2024-03-23 18:12", Status::kOk}}},
    {"arc-1985-squeezed-packed.arc",
     {{"DDTZ.COM", "Squeezed", 9984, 0xB3F0, "1985-11-20 00:00", Status::kOk},
      {"READ.COM", "Packed", 128, 0xC093, "1985-11-20 00:01", Status::kOk}}},
    {"arc-bad-crc.arc",
     {{"LICENSE", "Stored", 11357, 0xB065, "2024-05-16 23:08", Status::kCrcError}}},
    {"pak-crunched.pak", {{"LICENSE", "Crunched", 11357, 0xB065, "2025-12-16 16:18", Status::kOk}}},
    // No published description of these two PAK methods exists.
    {"pak-crushed.pak",
     {{"LICENSE", "Crushed", 11357, 0xB065, "2025-12-16 16:18", Status::kUnsupportedMethod}}},
    {"pak-distilled.pak",
     {{"LICENSE", "Distilled", 11357, 0xB065, "2025-12-16 16:18", Status::kUnsupportedMethod}}},
    {"lzh-level0-lh0-lharc113.lzh",
     {{"GPL-2.GZ", "-lh0-", 6829, 0xB6D5, "2010-01-01 00:00", Status::kOk}}},
    {"lzh-level0-lh1-lharc113.lzh",
     {{"GPL-2", "-lh1-", 18092, 0xA33A, "2010-01-01 00:00", Status::kOk}}},
    {"lzh-level1-lh0-subdir-dos.lzh",
     {{"SUBDIR/SUBDIR2/HELLO.TXT", "-lh0-", 12, 0x9778, "2010-01-01 00:00", Status::kOk}}},
    // -lh5- is libarchive's; the level 0, 1 and 2 headers are read here.
    {"lzh-level1-lh5-dos.lzh",
     {{"GPL-2", "-lh5-", 18092, 0xA33A, "2010-01-01 00:00", Status::kUnsupportedMethod}}},
    // Made with made-up 1970 stamps, which the DOS fields hold as 2098.
    {"lzh-level0-lh5-dirs.lzh",
     {{"dir/", "-lhd-", 0, 0, "2098-01-02 09:00", Status::kOk},
      {"dir2/", "-lhd-", 0, 0, "2098-01-02 09:00", Status::kOk},
      {"dir2/symlink1", "-lhd-", 0, 0, "2098-01-03 09:00", Status::kOk},
      {"dir2/symlink2", "-lhd-", 0, 0, "2098-01-03 09:00", Status::kOk},
      {"file1", "-lh5-", 60, 0xE7A4, "2098-01-02 09:00", Status::kUnsupportedMethod},
      {"file2", "-lh5-", 78, 0x15D5, "2098-01-02 09:00", Status::kUnsupportedMethod}}},
    {"lzh-level2-lh5-dirs.lzh",
     {{"dir/", "-lhd-", 0, 0, "1980-00-00 00:00", Status::kOk},  // stamped 1970: no DOS date
      {"dir2/", "-lhd-", 0, 0, "1980-00-00 00:00", Status::kOk},
      {"dir2/symlink1", "-lhd-", 0, 0, "1980-00-00 00:00", Status::kOk},
      {"dir2/symlink2", "-lhd-", 0, 0, "1980-00-00 00:00", Status::kOk},
      {"file1", "-lh5-", 60, 0xE7A4, "1980-00-00 00:00", Status::kUnsupportedMethod},
      {"file2", "-lh5-", 78, 0x15D5, "1980-00-00 00:00", Status::kUnsupportedMethod}}},
    {"hostile-lzh-dotdot.lzh",
     {{"../evil1.txt", "-lh0-", 13, 0x3AD2, "2013-01-29 20:18", Status::kOk},
      {"foo/../../evil2.txt", "-lh0-", 18, 0x3D30, "2013-01-29 20:20", Status::kOk}}},
    {"hostile-lzh-symlink-escape.lzh",
     {{"etc", "-lhd-", 0, 0, "2013-02-03 15:05", Status::kOk},
      {"etc/passwd", "-lh0-", 12, 0x0953, "2013-02-03 15:05", Status::kOk}}},
};

// Adds no state of its own; it only gives TEST_P a suite that carries a Sample as its parameter.
class SampleTest : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleTest, ListsTestsAndExtracts) {
  const Sample& s = GetParam();
  std::filesystem::path path = ArchivesDir() / s.file;
  Listing l = ListMembers(path);
  ASSERT_EQ(l.status, Status::kOk) << l.error;
  // Must stop the test on a mismatch, since the loop below indexes l.members with the table's
  // count.
  ASSERT_EQ(l.members.size(), s.members.size());
  for (std::size_t i = 0; i < s.members.size(); ++i) {
    const Member& m = l.members[i];
    const Expected& e = s.members[i];
    // Adds the member's name to any failure in this round, as the checks below are the same for
    // each member.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(m.name, e.name);
    EXPECT_EQ(m.method, e.method);
    EXPECT_EQ(m.size, e.size);
    EXPECT_EQ(m.crc, e.crc);
    EXPECT_EQ(DosDate(m), e.date);
    Extracted x = ExtractMember(path, i);
    EXPECT_EQ(x.status, e.status) << x.error;
    // Supports must agree with what extraction reports: it is false exactly where the table says
    // kUnsupportedMethod. A wrong CRC still counts as supported, as in arc-bad-crc.arc.
    // Directories and links pass whatever their method, since they have no data to decode.
    EXPECT_EQ(Supports(l.format, m.method_id) || m.directory || m.link,
              e.status != Status::kUnsupportedMethod);
    // Bytes are compared only after a successful extraction. For the bad CRC sample the last check
    // would fail by design, and directories and links have no contents to measure.
    if (x.status == Status::kOk && !m.directory && !m.link) {
      EXPECT_EQ(x.bytes.size(), e.size);
      // Recomputes the checksum from the extracted bytes, so the test does not rest on the status
      // alone. The format picks the width: 32 bits for ZIP, 16 bits for the others.
      EXPECT_EQ(l.format == Format::kZip ? Crc32(x.bytes) : Crc16(x.bytes), e.crc);
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and the names
// must differ. "zip-shrink.zip" becomes "zip_shrink_zip".
INSTANTIATE_TEST_SUITE_P(Samples, SampleTest, ::testing::ValuesIn(kSamples), [](const auto& info) {
  std::string n = info.param.file;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

// The same three files are stored in arc-stored.arc and packed in every
// other way in the other samples: each decoder must give the same bytes.
TEST(Samples, SharedMembersDecodeToTheStoredBytes) {
  // Keyed by member name, so the other samples are matched by name and not by their position in
  // the archive.
  std::map<std::string, Bytes> stored;
  Listing base = ListMembers(ArchivesDir() / "arc-stored.arc");
  // The loop uses the fixed indexes 0 to 2, so any other count has to end the test here.
  ASSERT_EQ(base.members.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    Extracted x = ExtractMember(ArchivesDir() / "arc-stored.arc", i);
    ASSERT_EQ(x.status, Status::kOk);
    stored[base.members[i].name] = x.bytes;
  }
  for (const char* file :
       {"zip-reduce1.zip", "zip-reduce2.zip", "zip-reduce3.zip", "zip-reduce4.zip",
        "arc-crunched-squeezed-packed.arc", "arc-squashed-crunched-packed.arc"}) {
    Listing l = ListMembers(ArchivesDir() / file);
    ASSERT_EQ(l.members.size(), 3u) << file;
    for (std::size_t i = 0; i < 3; ++i) {
      Extracted x = ExtractMember(ArchivesDir() / file, i);
      // Compares whole contents rather than checksums, which also ties the ZIP members to the ARC
      // ones although their headers carry different kinds of CRC.
      EXPECT_EQ(x.bytes, stored[l.members[i].name]) << file << " " << l.members[i].name;
    }
  }
}

// The target is expected just as the archive states it, with its "../" parts neither resolved nor
// removed. The second member, whose path runs through the link's name, must remain an ordinary
// file.
TEST(Samples, LinksCarryTheirTarget) {
  Listing l = ListMembers(ArchivesDir() / "hostile-lzh-symlink-escape.lzh");
  ASSERT_EQ(l.members.size(), 2u);
  EXPECT_TRUE(l.members[0].link);
  EXPECT_EQ(l.members[0].link_target, "../../etc");
  EXPECT_FALSE(l.members[1].link);

  Listing z = ListMembers(ArchivesDir() / "zip-symlinks.zip");
  ASSERT_EQ(z.status, Status::kOk);
  int links = 0;
  // Each true flag adds 1, so the sum is the number of links.
  for (const Member& m : z.members) links += m.link;
  EXPECT_EQ(links, 9);  // link1 to link6, g, 直樹 and 蓮
}

// Keeps three failures apart: a file that exists but is in another format, a path that cannot be
// read, and a member index past the end of a good archive.
TEST(Samples, OtherFormatsAreNotTakenForLegacyOnes) {
  for (const char* file : {"rar4-solid.rar", "rar15-comment-dos.rar", "arj-stored-dos.arj",
                           "7z-lzma2.7z", "cab-stored.cab", "README.md"}) {
    EXPECT_EQ(ListMembers(ArchivesDir() / file).status, Status::kNotArchive) << file;
  }
  EXPECT_EQ(ListMembers(ArchivesDir() / "no-such.zip").status, Status::kIoError);
  // This archive has two members, at indexes 0 and 1, so 2 is the first index out of range.
  EXPECT_EQ(ExtractMember(ArchivesDir() / "zip-shrink.zip", 2).status, Status::kNoSuchMember);
}

// The entry for raw data from libzip (ZIP_FL_COMPRESSED): method, flags,
// size and CRC from the archive's own listing.
TEST(Samples, DecodeZipDataTakesRawMemberData) {
  for (const char* file : {"zip-implode-8k-3trees.zip", "zip-implode-4k-2trees.zip"}) {
    legacy_test::SampleMember s = legacy_test::LoadMember(file, 0);
    // LoadMember returns an empty raw buffer when the index is past the listing, so this stops the
    // test before member fields that were never filled are used.
    ASSERT_FALSE(s.raw.empty()) << file;
    const Member& m = s.member;
    Extracted x = DecodeZipData(m.method_id, m.flags, s.raw, m.size, m.crc);
    EXPECT_EQ(x.status, Status::kOk) << file << ": " << x.error;
    EXPECT_EQ(x.bytes.size(), m.size);
    // Flipping one bit of the expected CRC leaves stream and size intact, so the checksum
    // comparison is the only thing that can fail.
    EXPECT_EQ(DecodeZipData(m.method_id, m.flags, s.raw, m.size, m.crc ^ 1).status,
              Status::kCrcError);
    // The window and tree flags matter: without them the same bytes are no
    // valid stream or the wrong data.
    Extracted wrong = DecodeZipData(m.method_id, m.flags ^ 6, s.raw, m.size, m.crc);
    // XOR with 6 flips flag bits 1 and 2 together, so the sample with an 8K window and three trees
    // is read as 4K with two trees, and the other sample the reverse.
    EXPECT_TRUE(wrong.status == Status::kDataError || wrong.status == Status::kCrcError);
  }
  legacy_test::SampleMember s = legacy_test::LoadMember("zip-shrink.zip", 0);
  // Method 8 is deflate, which this entry refuses even though the size and CRC passed in are the
  // member's own.
  EXPECT_EQ(DecodeZipData(8, 0, s.raw, s.member.size, s.member.crc).status,
            Status::kUnsupportedMethod);
  // Method 1 is shrink, which is otherwise decoded; bit 0 of the flags alone causes the refusal.
  EXPECT_EQ(DecodeZipData(1, 1, s.raw, s.member.size, s.member.crc).status,
            Status::kUnsupportedMethod);  // encrypted
}

// The third argument is the largest size accepted, and the limit is inclusive: the member is 11560
// bytes, so 11559 refuses it and 11560 lets it through.
TEST(Samples, SizeLimitRefusesBeforeDecoding) {
  Extracted x = ExtractMember(ArchivesDir() / "zip-implode-8k-3trees.zip", 0, 11559);
  EXPECT_EQ(x.status, Status::kTooLarge);
  EXPECT_EQ(ExtractMember(ArchivesDir() / "zip-implode-8k-3trees.zip", 0, 11560).status,
            Status::kOk);
}

}  // namespace
}  // namespace archive::legacy
