// The header readers on damaged archives: every cut of a sample and each
// kind of lying header fails cleanly, keeping the members read before the
// damage and never pointing a member's data outside the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/legacy/containers.h"
#include "archive/legacy/legacy.h"
#include "archive/legacy/samples.h"

namespace archive::legacy {
namespace {

using legacy_test::ReadSample;

using ReaderFn = bool (*)(ByteView, std::vector<Member>&, std::string&);

ReaderFn ReaderFor(const std::string& file) {
  if (file.ends_with(".zip")) return ReadZipMembers;
  if (file.ends_with(".lzh")) return ReadLhaMembers;
  return ReadArcMembers;
}

void ExpectInside(const std::vector<Member>& members, std::size_t size) {
  for (const Member& m : members) {
    EXPECT_LE(m.data_offset, size) << m.name;
    EXPECT_LE(m.packed_size, size - m.data_offset) << m.name;
  }
}

// Every cut of every sample: the listing fails cleanly and keeps only the
// members whose data lies wholly inside what is left, which still extract.
TEST(Readers, EveryCutOfEverySampleFailsCleanly) {
  for (const char* file :
       {"zip-shrink.zip", "zip-implode-4k-2trees.zip", "arc-1985-squeezed-packed.arc",
        "pak-crunched.pak", "lzh-level0-lh1-lharc113.lzh", "lzh-level1-lh0-subdir-dos.lzh",
        "lzh-level2-lh5-dirs.lzh", "hostile-lzh-dotdot.lzh"}) {
    Bytes whole = ReadSample(file);
    ASSERT_FALSE(whole.empty()) << file;
    std::size_t step = std::max<std::size_t>(1, whole.size() / 300);
    for (std::size_t cut = 0; cut < whole.size() - 2; cut += step) {
      ByteView part(whole.data(), cut);
      std::vector<Member> members;
      std::string error;
      bool ok = ReaderFor(file)(part, members, error);
      if (!ok) {
        EXPECT_FALSE(error.empty());
      }
      ExpectInside(members, cut);
      Format format = std::string(file).ends_with(".zip")   ? Format::kZip
                      : std::string(file).ends_with(".lzh") ? Format::kLha
                                                            : Format::kArc;
      for (const Member& m : members) {
        if (m.directory || m.link || m.size == 0) continue;
        Extracted x = ExtractMember(part, format, m);
        EXPECT_TRUE(x.status == Status::kOk || x.status == Status::kUnsupportedMethod)
            << file << " cut " << cut << " " << m.name << ": " << x.error;
      }
    }
  }
}

struct Lie {
  const char* label;
  const char* file;
  std::function<void(Bytes&)> damage;
  std::size_t members_kept;  // listed before the damage
};

void PrintTo(const Lie& l, std::ostream* os) {
  *os << l.label;
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Offsets: ZIP end record 22 bytes from the end of zip-shrink.zip (no
// comment); ARC packed size at 15; LHA level 0 packed size at 7, level 1
// first extended size in the last two bytes of the base header.
const std::vector<Lie> kLies = {
    {"zip central offset past end", "zip-shrink.zip",
     [](Bytes& b) { Put32(b, b.size() - 22 + 16, 0x7FFFFFF0); }, 0},
    {"zip member count too high", "zip-shrink.zip", [](Bytes& b) { b[b.size() - 22 + 10] = 9; }, 2},
    {"zip packed size past end", "zip-shrink.zip",
     [](Bytes& b) {
       std::size_t cd = Le32(b, b.size() - 22 + 16);
       Put32(b, cd + 20, 0x00FFFFFF);
     },
     0},
    {"zip local header moved", "zip-shrink.zip",
     [](Bytes& b) {
       std::size_t cd = Le32(b, b.size() - 22 + 16);
       Put32(b, cd + 42, 7);
     },
     0},
    {"zip no end record", "zip-shrink.zip", [](Bytes& b) { b.resize(b.size() - 22); }, 0},
    {"arc packed size past end", "arc-1985-squeezed-packed.arc",
     [](Bytes& b) { Put32(b, 15, 0x7FFFFFFF); }, 0},
    {"arc second header bad", "arc-1985-squeezed-packed.arc",
     [](Bytes& b) { b[29 + Le32(b, 15)] = 'X'; }, 1},
    {"lha packed size past end", "lzh-level0-lh1-lharc113.lzh",
     [](Bytes& b) { Put32(b, 7, 0x7FFFFFFF); }, 0},
    {"lha header size past end", "lzh-level1-lh0-subdir-dos.lzh", [](Bytes& b) { b[0] = 0xFF; }, 0},
    {"lha extended size too small", "lzh-level1-lh0-subdir-dos.lzh",
     [](Bytes& b) {
       b[b[0]] = 2;
       b[b[0] + 1] = 0;
     },
     0},
    {"lha unknown level", "lzh-level1-lh0-subdir-dos.lzh", [](Bytes& b) { b[20] = 7; }, 0},
};

class LieTest : public ::testing::TestWithParam<Lie> {};

TEST_P(LieTest, IsReportedAsDamage) {
  const Lie& l = GetParam();
  Bytes b = ReadSample(l.file);
  ASSERT_FALSE(b.empty());
  l.damage(b);
  std::vector<Member> members;
  std::string error;
  EXPECT_FALSE(ReaderFor(l.file)(b, members, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(members.size(), l.members_kept) << error;
  ExpectInside(members, b.size());
}

INSTANTIATE_TEST_SUITE_P(Readers, LieTest, ::testing::ValuesIn(kLies), [](const auto& info) {
  std::string n = info.param.label;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
}  // namespace archive::legacy
