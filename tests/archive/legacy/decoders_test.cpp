// The method decoders on their own: they stop at the stated size, and
// truncated, damaged or made-up streams fail cleanly (never a crash, a
// hang, or output beyond the size).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/legacy/crc.h"
#include "archive/legacy/legacy.h"
#include "archive/legacy/methods.h"
#include "archive/legacy/samples.h"

namespace archive::legacy {
namespace {

using legacy_test::LoadMember;
using legacy_test::SampleMember;

using DecodeFn = std::function<Decoded(ByteView, std::size_t)>;

// One member of a sample per decoder (and per decoder variant).
struct Packed {
  const char* label;
  const char* sample;
  std::size_t index;
  DecodeFn decode;
};

const std::vector<Packed> kPacked = {
    {"shrink", "zip-reduce1.zip", 0, Unshrink},
    {"reduce1", "zip-reduce1.zip", 1,
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 1); }},
    {"reduce2", "zip-reduce2.zip", 1,
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 2); }},
    {"reduce3", "zip-reduce3.zip", 1,
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 3); }},
    {"reduce4", "zip-reduce4.zip", 1,
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 4); }},
    {"implode4k2", "zip-implode-4k-2trees.zip", 0,
     [](ByteView in, std::size_t n) { return Explode(in, n, false, false); }},
    {"implode8k3", "zip-implode-8k-3trees.zip", 0,
     [](ByteView in, std::size_t n) { return Explode(in, n, true, true); }},
    {"packed", "arc-crunched-squeezed-packed.arc", 2, Unpack},
    {"squeezed", "arc-crunched-squeezed-packed.arc", 1, Unsqueeze},
    {"crunched", "arc-crunched-squeezed-packed.arc", 0, UncrunchLzw},
    {"squashed", "arc-squashed-crunched-packed.arc", 0, Unsquash},
    {"lh1", "lzh-level0-lh1-lharc113.lzh", 0, DecodeLh1},
};

void PrintTo(const Packed& p, std::ostream* os) {
  *os << p.label;
}

class PackedTest : public ::testing::TestWithParam<Packed> {
 protected:
  void SetUp() override {
    s_ = LoadMember(GetParam().sample, GetParam().index);
    ASSERT_FALSE(s_.raw.empty());
    full_ = GetParam().decode(s_.raw, s_.member.size);
    ASSERT_TRUE(full_.ok()) << full_.error;
  }
  SampleMember s_;
  Decoded full_;
};

TEST_P(PackedTest, StopsAtTheStatedSize) {
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, s_.member.size / 3, s_.member.size - 1}) {
    Decoded d = GetParam().decode(s_.raw, size);
    ASSERT_TRUE(d.ok()) << size << ": " << d.error;
    ASSERT_EQ(d.bytes.size(), size);
    EXPECT_TRUE(std::equal(d.bytes.begin(), d.bytes.end(), full_.bytes.begin())) << size;
  }
}

TEST_P(PackedTest, TruncatedDataFails) {
  for (std::size_t keep :
       {std::size_t{0}, s_.raw.size() / 10, s_.raw.size() / 2, s_.raw.size() * 9 / 10}) {
    Bytes cut(s_.raw.begin(), s_.raw.begin() + static_cast<std::ptrdiff_t>(keep));
    Decoded d = GetParam().decode(cut, s_.member.size);
    EXPECT_FALSE(d.ok()) << "kept " << keep << " of " << s_.raw.size();
    EXPECT_TRUE(d.bytes.empty());
  }
}

// Damage either fails in the decoder or decodes to other bytes, which the
// member's CRC catches; only damage that changes nothing (padding bits, a
// copy from elsewhere in LHarc's initial run of spaces) may pass.
TEST_P(PackedTest, DamagedDataNeverPasses) {
  const std::size_t n = s_.raw.size();
  for (std::size_t at : {std::size_t{0}, std::size_t{1}, n / 7, n / 2, n - n / 5, n - 2}) {
    for (std::uint8_t x : {0x01, 0x80, 0xFF}) {
      Bytes bad = s_.raw;
      bad[at] ^= x;
      Member m = s_.member;
      m.data_offset = 0;
      Extracted e = ExtractMember(bad, s_.format, m);
      bool caught = e.status == Status::kDataError || e.status == Status::kCrcError;
      bool harmless = e.status == Status::kOk && e.bytes == full_.bytes;
      EXPECT_TRUE(caught || harmless)
          << "byte " << at << " ^ " << int{x} << ": " << StatusText(e.status);
      Decoded d = GetParam().decode(bad, s_.member.size);
      EXPECT_LE(d.bytes.size(), s_.member.size);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Decoders, PackedTest, ::testing::ValuesIn(kPacked),
                         [](const auto& info) { return std::string(info.param.label); });

// Streams that cannot come from the packer, each with the status it must get.
struct Bad {
  const char* label;
  DecodeFn decode;
  Bytes in;
  std::size_t size;
  DecodeStatus status;
};

void PrintTo(const Bad& b, std::ostream* os) {
  *os << b.label;
}

Decoded Implode2(ByteView in, std::size_t n) {
  return Explode(in, n, false, false);
}

const std::vector<Bad> kBad = {
    {"shrink empty input", Unshrink, {}, 10, DecodeStatus::kTruncated},
    {"shrink first code 300", Unshrink, {0x2C, 0x01}, 10, DecodeStatus::kCorrupt},
    // 'A', then 300: not yet defined and not the next free code (257).
    {"shrink undefined code", Unshrink, {0x41, 0x58, 0x02}, 10, DecodeStatus::kCorrupt},
    // 'A', 256, 3: no such control code.
    {"shrink bad control", Unshrink, {0x41, 0x00, 0x0E, 0x00}, 10, DecodeStatus::kCorrupt},
    {"reduce bad factor",
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 5); },
     {0},
     1,
     DecodeStatus::kCorrupt},
    // A follower set of 63 entries (6 bits all set).
    {"reduce set too large",
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 1); },
     {0x3F},
     1,
     DecodeStatus::kCorrupt},
    {"reduce no sets",
     [](ByteView in, std::size_t n) { return Unreduce(in, n, 1); },
     {0x00, 0x00},
     1,
     DecodeStatus::kTruncated},
    // A length tree of 64 one-bit codes: far more than one bit can tell.
    {"implode oversubscribed", Implode2, {0x03, 0xF0, 0xF0, 0xF0, 0xF0}, 1, DecodeStatus::kCorrupt},
    // A tree of 65 lengths (16 x 4 + 1) for 64 values.
    {"implode tree too long",
     Implode2,
     {0x04, 0xF0, 0xF0, 0xF0, 0xF0, 0x00},
     1,
     DecodeStatus::kCorrupt},
    {"packed repeat first", Unpack, {0x90, 0x05}, 5, DecodeStatus::kCorrupt},
    {"packed ends early", Unpack, {'a', 0x90, 0x05}, 6, DecodeStatus::kTruncated},
    {"squeeze 300 nodes", Unsqueeze, {0x2C, 0x01}, 1, DecodeStatus::kCorrupt},
    {"squeeze node out of range",
     Unsqueeze,
     {0x01, 0x00, 0x05, 0x00, 0xFE, 0xFF},
     1,
     DecodeStatus::kCorrupt},
    // One node whose bit-0 child is the node itself: reads until the data ends.
    {"squeeze loop",
     Unsqueeze,
     {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
     1,
     DecodeStatus::kTruncated},
    // End of stream (-257) before the stated size.
    // One node: bit 0 is 'a' (-98), bit 1 the end (-257); the bits 0, 1.
    {"squeeze early end",
     Unsqueeze,
     {0x01, 0x00, 0x9E, 0xFF, 0xFF, 0xFE, 0x02},
     4,
     DecodeStatus::kTruncated},
    {"crunch size byte 16", UncrunchLzw, {0x10, 0x41, 0x00}, 1, DecodeStatus::kCorrupt},
    {"crunch first code 300", UncrunchLzw, {0x0C, 0x2C, 0x01}, 1, DecodeStatus::kCorrupt},
    // 'A', then 400: beyond the next free code.
    {"crunch undefined code", UncrunchLzw, {0x0C, 0x41, 0x20, 0x03}, 4, DecodeStatus::kCorrupt},
    {"squash empty", Unsquash, {}, 3, DecodeStatus::kTruncated},
    {"crunch12 empty",
     [](ByteView in, std::size_t n) { return Uncrunch(in, n, CrunchVariant::kOld); },
     {},
     3,
     DecodeStatus::kTruncated},
    // Slot 1 is free in the old table once the 256 bytes are in.
    {"crunch12 undefined first",
     [](ByteView in, std::size_t n) { return Uncrunch(in, n, CrunchVariant::kOldNoRle); },
     {0x00, 0x10, 0x00},
     3,
     DecodeStatus::kCorrupt},
    {"lh1 empty", DecodeLh1, {}, 3, DecodeStatus::kTruncated},
};

class BadTest : public ::testing::TestWithParam<Bad> {};

TEST_P(BadTest, FailsCleanly) {
  const Bad& b = GetParam();
  Decoded d = b.decode(b.in, b.size);
  EXPECT_EQ(d.status, b.status) << d.error;
  EXPECT_FALSE(d.error.empty());
  EXPECT_TRUE(d.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Decoders, BadTest, ::testing::ValuesIn(kBad), [](const auto& info) {
  std::string n = info.param.label;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

// All zero bytes are a valid start for several methods (literal zeros, a
// run of zeros); a huge stated size must still end when the input does.
TEST(Decoders, ZerosWithAHugeSizeEndWithTheInput) {
  Bytes zeros(4096, 0);
  const std::size_t huge = std::size_t{1} << 40;  // never allocated: output grows as decoded
  for (const Packed& p : kPacked) {
    Decoded d = p.decode(zeros, huge);
    EXPECT_FALSE(d.ok()) << p.label;
  }
}

}  // namespace
}  // namespace archive::legacy
