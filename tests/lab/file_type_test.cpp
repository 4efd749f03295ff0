/*
 * Feeds small hand-made files to the type detection and checks the type number, the names and the
 * info text it returns. Most inputs are byte strings served from memory, with ZIPs built by
 * ZipBytes so that version, host and attribute fields can be chosen freely. Separate tests cover
 * spanned archives, the limited search for the end record, and the scan for text members. The last
 * one reads an archive made by the real zip tool from disk.
 */
#include "lab/file_type.h"

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "lab/lab_test_tools.h"
#include "lab/lab_test_zip.h"

namespace lab {
namespace {

using lab_test::ZipBytes;
using lab_test::ZipMember;

// The member scan is off unless asked for, so the table cases leave TextMembers alone.
FileTypeResult Detect(const std::string& bytes, const std::string& ext, bool scan = false) {
  return DetectFileType(MemorySource(bytes), ext, scan);
}

struct TypeCase {
  std::string what;
  std::string bytes;
  std::string ext;
  // -1 stands for files that are no known archive or picture; programs and texts get it and are
  // told apart by type_name.
  int type;
  std::string type_name;
  std::string info;
};

class TypeTable : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTable, Detects) {
  const auto& c = GetParam();
  FileTypeResult r = Detect(c.bytes, c.ext);
  EXPECT_EQ(r.FileType, c.type) << c.what;
  EXPECT_EQ(r.TypeName, c.type_name) << c.what;
  EXPECT_EQ(r.ArchiveInfo, c.info) << c.what;
  EXPECT_EQ(r.FileSize, static_cast<double>(c.bytes.size()));
}

// Version byte 25 is shown as v2.5, and host 3 adds "under UNIX".
const std::string kZip25Unix = ZipBytes({{"A.TXT", "hello", 25, 3}});

// Cases with an empty extension must be recognised by content alone. The version of a ZIP comes
// from its central directory, which is why the one without an end record reports v0.0. In texts a
// last line without a line end still counts, giving 3 for the mixed line ends, while lines after
// Ctrl+Z do not.
INSTANTIATE_TEST_SUITE_P(
    Signatures, TypeTable,
    ::testing::Values(
        TypeCase{"zip 2.5 unix", kZip25Unix, ".ZIP", 1, "ZIP", "PkWare's PKZIP v2.5 under UNIX"},
        TypeCase{"zip by signature", ZipBytes({{"A", "x", 20, 0}}), "", 1, "ZIP",
                 "PkWare's PKZIP v2.0"},
        TypeCase{"zip host 10 adds nothing", ZipBytes({{"A", "x", 20, 10}}), ".ZIP", 1, "ZIP",
                 "PkWare's PKZIP v2.0"},
        TypeCase{"zip without end record", "PK\x03\x04garbage", ".ZIP", 1, "ZIP",
                 "PkWare's PKZIP v0.0"},
        TypeCase{"self-extracting zip", ZipBytes({{"A", "x", 20, 0}}, "MZ" + std::string(100, 'x')),
                 ".EXE", 1, "ZIP", "Self-Extracting ZIP v2.0"},
        TypeCase{"plain exe", "MZ" + std::string(100, '\x90'), ".EXE", -1, ".EXE file",
                 ".EXE file"},
        TypeCase{"com", "\xe9\x10\x00rest", ".COM", -1, ".COM file", ".COM file"},
        TypeCase{"arj", "\x60\xea" + std::string(60, '\0'), "", 2, "ARJ", "Standard ARJ format"},
        TypeCase{"lha", "!!-lh5-" + std::string(40, 'x'), "", 3, "LHARC", "Standard LHA type 5"},
        TypeCase{"lha sfx", "MZ stub LHarc's SFX 2.13 more bytes here", ".EXE", 3, "LHARC",
                 "LHarc's SFX 2.13 "},
        TypeCase{"arc", "\x1a\x08rest", "", 4, "ARC", "PkWare's PKARC"},
        TypeCase{"pak", "\x1a\x0arest", "", 5, "PAK", "NoGate's PAK format"},
        TypeCase{"rar", "Rar!\x1a\x07\x00", "", 6, "RAR", "Standard RAR format"},
        TypeCase{"td0", "td\x00\x15", "", 110, "TD0", "TeleDisk"},
        TypeCase{"one text line", "hello\r\n", ".TXT", -1, "Non-Archive", "Non-Archive"},
        TypeCase{"three text lines", "a\r\nb\nc", ".TXT", -1, "Text file", "Text file (3 lines)"},
        TypeCase{"ansi", "x\r\n\x1b[1;31mred\r\n", ".ANS", -1, "ANSi file", "ANSi file (2 lines)"},
        TypeCase{"text up to ctrl+z", "a\r\nb\r\n\x1a\r\nc\r\nd\r\n", "", -1, "Text file",
                 "Text file (2 lines)"}));

TEST(FileType, SpannedZipIsReported) {
  // Either sign is enough: the marker at the very start of the file, or a disk number other than 0
  // in the end record, as ZipBytes writes it for cd_disk 1.
  EXPECT_TRUE(Detect("PK\x07\x08" + std::string(50, '\0'), ".ZIP").SpannedZip);
  EXPECT_TRUE(Detect(ZipBytes({{"A", "x"}}, "", 1), ".ZIP").SpannedZip);
  EXPECT_FALSE(Detect(ZipBytes({{"A", "x"}}), ".ZIP").SpannedZip);
}

TEST(FileType, EndRecordOutsideTheLast6500BytesIsNotFound) {
  // A long archive comment pushes the record out of reach.
  std::string z = ZipBytes({{"A.TXT", "x", 25, 3}});
  // The last two bytes of the end record are its comment length, low byte first; 7000 is stored as
  // 58 1B. The record then begins 7022 bytes before the end of the file.
  z[z.size() - 2] = static_cast<char>(7000 & 0xff);
  z[z.size() - 1] = static_cast<char>(7000 >> 8);
  z += std::string(7000, 'c');
  FileTypeResult r = Detect(z, ".ZIP");
  EXPECT_EQ(r.FileType, 1);
  EXPECT_EQ(r.ArchiveInfo, "PkWare's PKZIP v0.0");
}

TEST(FileType, TextScanCollectsAdvertisementCandidates) {
  // The columns are name, data, version, host and text flag. A member qualifies by extension, by
  // name pattern or by the flag, but an excluded name or a size over the limit overrules that, as
  // FILE_ID.DIZ and BIG.TXT show. The result keeps the order of the archive.
  std::string z = ZipBytes({
      {"FILE_ID.DIZ", "desc", 20, 0, 1},            // excluded by name
      {"README.TXT", "read me", 20, 0, 0},          // .TXT
      {"NIGHT.NFO", "call now", 20, 0, 0},          // .NFO
      {"PROG.EXE", "MZ", 20, 0, 1},                 // excluded by extension
      {"NOTES", "text", 20, 0, 1},                  // text flag
      {"12345678.ZZ", "x", 20, 0, 0},               // digit name with 9th-place dot
      {"BBSADTXT", "x", 20, 0, 1},                  // excluded exactly
      {"BIG.TXT", std::string(20001, 'x'), 20, 0},  // too large
      {"DATA.BIN", "x", 20, 0, 0},
  });
  FileTypeResult r = Detect(z, ".ZIP", true);
  EXPECT_EQ(r.TextMembers,
            (std::vector<std::string>{"README.TXT", "NIGHT.NFO", "NOTES", "12345678.ZZ"}));
  EXPECT_TRUE(Detect(z, ".ZIP", false).TextMembers.empty());
}

TEST(FileType, PicturesAndRealZip) {
  // GIF87a 320x200 with a global colour table of 256 entries.
  std::string gif = "GIF87a";
  // Width and height are stored low byte first, so 40 01 is 0x0140 = 320. The explicit length is
  // needed because the bytes contain NULs.
  gif += std::string("\x40\x01\xc8\x00\xf7\x00\x00", 7);
  gif += std::string(400, '\0');
  FileTypeResult g = Detect(gif, ".GIF");
  EXPECT_EQ(g.FileType, 100);
  EXPECT_EQ(g.TypeName, "GIF");
  EXPECT_EQ(g.Picture.width, "320");

  // The picture checks above need no outside tool, so they run even where this skips the rest.
  if (!lab_test::OnPath("zip")) GTEST_SKIP() << "zip not installed";
  test_common::TempDir dir;
  dir.Write("A.TXT", "line one\nline two\n");
  ASSERT_EQ(lab_test::Run({"zip", "-q", "OUT.ZIP", "A.TXT"}, dir.path()), 0);
  FileTypeResult z = DetectFileType(HostFileSource(dir / "OUT.ZIP"), ".ZIP", true);
  EXPECT_EQ(z.FileType, 1);
  // rfind with position 0 tests for a prefix only, leaving the text after it open.
  EXPECT_EQ(z.ArchiveInfo.rfind("PkWare's PKZIP v3.0 under UNIX", 0), 0u) << z.ArchiveInfo;
  EXPECT_EQ(z.TextMembers, std::vector<std::string>{"A.TXT"});
}

}  // namespace
}  // namespace lab
