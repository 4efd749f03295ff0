// The archive layer on every shared test archive: each file member tests
// good, except the damage put in on purpose (a CRC error) and the methods
// no backend decodes (unsupported, never a CRC error or a good file):
// reduce comes from the own decoders, no Debian tool has it.
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive/extract.h"
#include "archive/signature.h"
#include "archive_fixture.h"

namespace archive_test {
namespace {

using archive::Format;
using archive::ReadStatus;

struct Sample {
  const char* file;
  Format format;
  // Outcome of each file member in list order ("o" good, "c" CRC error,
  // "u" unsupported); links and directories are not counted.
  const char* outcomes;
};

const Sample kSamples[] = {
    {"7z-copy-dir.7z", Format::k7z, "oooo"},
    {"7z-lzma2.7z", Format::k7z, "o"},
    {"arc-1985-squeezed-packed.arc", Format::kArc, "oo"},
    {"arc-bad-crc.arc", Format::kArc, "c"},
    {"arc-crunched-squeezed-packed.arc", Format::kArc, "ooo"},
    {"arc-squashed-crunched-packed.arc", Format::kArc, "ooo"},
    {"arc-stored.arc", Format::kArc, "ooo"},
    {"arj-bad-crc.arj", Format::kArj, "c"},
    {"arj-method1.arj", Format::kArj, "ooo"},
    {"arj-method2.arj", Format::kArj, "ooo"},
    {"arj-method3.arj", Format::kArj, "ooo"},
    {"arj-method4.arj", Format::kArj, "ooo"},
    {"arj-stored-dos.arj", Format::kArj, "ooo"},
    {"cab-lzx.cab", Format::kCab, "oooo"},
    {"cab-mszip.cab", Format::kCab, "oooo"},
    {"cab-stored.cab", Format::kCab, "ooo"},
    {"lzh-level0-lh0-lharc113.lzh", Format::kLha, "o"},
    {"lzh-level0-lh1-lharc113.lzh", Format::kLha, "o"},
    {"lzh-level0-lh5-dirs.lzh", Format::kLha, "oo"},
    {"lzh-level1-lh0-subdir-dos.lzh", Format::kLha, "o"},
    {"lzh-level1-lh5-dirs.lzh", Format::kLha, "oo"},
    {"lzh-level1-lh5-dos.lzh", Format::kLha, "o"},
    {"lzh-level2-lh5-dirs.lzh", Format::kLha, "oo"},
    {"pak-crunched.pak", Format::kPak, "o"},
    {"pak-crushed.pak", Format::kPak, "o"},
    {"pak-distilled.pak", Format::kPak, "u"},
    {"rar15-comment-dos.rar", Format::kRar, "uo"},
    {"rar15-compressed-dirs.rar", Format::kRar, "ooo"},
    {"rar20-compressed-dirs.rar", Format::kRar, "ooo"},
    {"rar20-stored-comment-dos.rar", Format::kRar, "oo"},
    {"rar4-compressed-dir-symlink.rar", Format::kRar, "ooo"},
    {"rar4-solid.rar", Format::kRar, "oo"},
    {"rar4-stored-dir-symlink.rar", Format::kRar, "oo"},
    {"rar4-unicode-win.rar", Format::kRar, "ooo"},
    {"rar5-comment-dirs.rar", Format::kRar, "ooo"},
    {"rar5-compressed-dir-win.rar", Format::kRar, "ooooooo"},
    {"rar5-compressed.rar", Format::kRar, "o"},
    {"rar5-multi-file.rar", Format::kRar, "oooo"},
    {"rar5-solid.rar", Format::kRar, "ooooooo"},
    {"rar5-stored.rar", Format::kRar, "o"},
    {"rar5-symlink.rar", Format::kRar, "o"},
    {"zip-comment.zip", Format::kZip, "oo"},
    {"zip-file_id-diz.zip", Format::kZip, "o"},
    {"zip-implode-4k-2trees.zip", Format::kZip, "o"},
    {"zip-implode-8k-3trees.zip", Format::kZip, "o"},
    {"zip-reduce1.zip", Format::kZip, "ooo"},
    {"zip-reduce2.zip", Format::kZip, "ooo"},
    {"zip-reduce3.zip", Format::kZip, "ooo"},
    {"zip-reduce4.zip", Format::kZip, "ooo"},
    {"zip-shrink.zip", Format::kZip, "oo"},
};

TEST(Samples, EveryMemberTestsAsItShould) {
  for (const auto& s : kSamples) {
    SCOPED_TRACE(s.file);
    std::string path = SharedArchive(s.file);
    ASSERT_EQ(archive::DetectFileFormat(path), s.format);
    auto a = archive::OpenArchive(path);
    std::string got;
    for (std::size_t i = 0; i < a->members().size(); ++i) {
      const auto& m = a->members()[i];
      if (m.is_dir || m.is_special) continue;
      ReadStatus r = archive::TestMember(*a, i).status;
      got += r == ReadStatus::kOk            ? 'o'
             : r == ReadStatus::kCrcError    ? 'c'
             : r == ReadStatus::kUnsupported ? 'u'
                                             : '?';
    }
    EXPECT_EQ(got, s.outcomes);
  }
}

// A member that tests good gives all its bytes: a backend that hands over
// an empty stream for a method it cannot unpack must not pass the test.
TEST(Samples, GoodMembersReadTheirFullSize) {
  struct Count final : archive::Sink {
    std::uint64_t bytes = 0;
    void Write(std::string_view b) override { bytes += b.size(); }
    void Restart() override { bytes = 0; }
  };
  for (const auto& s : kSamples) {
    SCOPED_TRACE(s.file);
    auto a = archive::OpenArchive(SharedArchive(s.file));
    std::size_t k = 0;
    for (std::size_t i = 0; i < a->members().size(); ++i) {
      const auto& m = a->members()[i];
      if (m.is_dir || m.is_special) continue;
      const bool good = k < std::string_view(s.outcomes).size() && s.outcomes[k] == 'o';
      ++k;
      if (!good) continue;
      Count c;
      ASSERT_EQ(a->Read(i, c).status, ReadStatus::kOk) << m.name;
      EXPECT_EQ(c.bytes, m.size) << m.name;
    }
  }
}

// The method an LHA member is stored with, as its header says.
TEST(Samples, LhaMethodsComeFromTheHeaders) {
  const std::pair<const char*, const char*> kCases[] = {
      {"lzh-level0-lh0-lharc113.lzh", "-lh0-"},
      {"lzh-level0-lh1-lharc113.lzh", "-lh1-"},
      {"lzh-level1-lh0-subdir-dos.lzh", "-lh0-"},
      {"lzh-level1-lh5-dos.lzh", "-lh5-"},
  };
  for (const auto& [file, method] : kCases) {
    auto a = archive::OpenArchive(SharedArchive(file));
    ASSERT_EQ(a->members().size(), 1u) << file;
    EXPECT_EQ(a->members()[0].method, method) << file;
  }
}

TEST(Samples, CommentsAndStoredChecksAreRead) {
  // -lh1-: the stored CRC-16, not one of what an empty stream gave.
  auto lh1 = archive::OpenArchive(SharedArchive("lzh-level0-lh1-lharc113.lzh"));
  ASSERT_EQ(lh1->members().size(), 1u);
  EXPECT_EQ(lh1->members()[0].crc, 0xA33Au);
  auto zip = archive::OpenArchive(SharedArchive("zip-comment.zip"));
  EXPECT_EQ(zip->comment(), "This is a sample file for issue 271.");
  auto pak = archive::OpenArchive(SharedArchive("pak-distilled.pak"));
  ASSERT_EQ(pak->members().size(), 1u);
  EXPECT_EQ(pak->members()[0].crc, 0xB065u);
  EXPECT_EQ(pak->members()[0].size, 11357u);
  auto rar = archive::OpenArchive(SharedArchive("rar15-comment-dos.rar"));
  ASSERT_EQ(rar->members().size(), 2u);
  EXPECT_EQ(rar->members()[0].crc, 3799975849u);  // from the header, though undecodable
}

TEST(Samples, NotAnArchiveIsRefused) {
  test_common::TempDir dir("zolt-arc");
  std::string p = dir.Write("X.ZIP", "just some text, not a zip");
  EXPECT_THROW(archive::OpenArchive(p), archive::BadArchive);
  EXPECT_THROW(archive::OpenArchive(dir / "MISSING.ZIP"), archive::BadArchive);
}

}  // namespace
}  // namespace archive_test
