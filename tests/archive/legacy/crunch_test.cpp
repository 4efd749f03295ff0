// ARC methods 5-7 (fixed 12-bit LZW over the hashed string table). No
// sample archive holds them and no Debian tool writes them, so this test
// packs real files with a small packer of its own, then checks that both
// the decoder here and the host's nomarch (an independent reader) give the
// original bytes back: a wrong hash or collision rule on either side of
// the packer shows as a mismatch with the host reader: nomarch for 5 and 6
// (it has no method 7), the arc package's arc for 7.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/legacy/crc.h"
#include "archive/legacy/host_extract.h"
#include "archive/legacy/legacy.h"
#include "archive/legacy/methods.h"
#include "archive/legacy/samples.h"
#include "common/temp_dir.h"

namespace archive::legacy {
namespace {

// The packer's side of the hashed table, as the format lays it out.
class PackTable {
 public:
  explicit PackTable(bool new_hash) : new_hash_(new_hash) {
    for (int c = 0; c < 256; ++c) Add(0xFFFF, static_cast<std::uint8_t>(c));
  }
  int Find(std::uint16_t pred, std::uint8_t c) const {
    std::uint32_t slot = Hash(pred, c);
    if (!used_[slot]) return -1;
    for (;;) {
      if (pred_[slot] == pred && byte_[slot] == c) return static_cast<int>(slot);
      if (next_[slot] == 0xFFFF) return -1;
      slot = next_[slot];
    }
  }
  void Add(std::uint16_t pred, std::uint8_t c) {
    if (count_ >= 4096) return;
    std::uint32_t slot = Hash(pred, c);
    if (used_[slot]) {
      while (next_[slot] != 0xFFFF) slot = next_[slot];
      std::uint32_t end = slot;
      slot = (end + 101) & 0xFFF;
      while (used_[slot]) slot = (slot + 1) & 0xFFF;
      next_[end] = static_cast<std::uint16_t>(slot);
    }
    used_[slot] = true;
    pred_[slot] = pred;
    byte_[slot] = c;
    ++count_;
  }

 private:
  std::uint32_t Hash(std::uint16_t pred, std::uint8_t c) const {
    std::uint32_t sum = (pred + c) & 0xFFFFu;
    if (new_hash_) return (sum * 15073u) & 0xFFF;
    std::uint32_t v = sum | 0x800;
    return ((v * v) >> 6) & 0xFFF;
  }
  bool new_hash_;
  int count_ = 0;
  std::vector<bool> used_ = std::vector<bool>(4096);
  std::vector<std::uint16_t> next_ = std::vector<std::uint16_t>(4096, 0xFFFF);
  std::vector<std::uint16_t> pred_ = std::vector<std::uint16_t>(4096);
  std::vector<std::uint8_t> byte_ = std::vector<std::uint8_t>(4096);
};

Bytes Rle90(const Bytes& in) {
  Bytes out;
  for (std::size_t i = 0; i < in.size();) {
    std::uint8_t c = in[i];
    std::size_t run = 1;
    while (i + run < in.size() && in[i + run] == c && run < 255) ++run;
    if (c == 0x90) {
      out.insert(out.end(), {0x90, 0x00});
      ++i;
    } else if (run >= 3) {
      out.insert(out.end(), {c, 0x90, static_cast<std::uint8_t>(run)});
      i += run;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

Bytes Crunch12(const Bytes& in, bool new_hash) {
  PackTable t(new_hash);
  std::vector<std::uint16_t> codes;
  int w = t.Find(0xFFFF, in[0]);
  for (std::size_t i = 1; i < in.size(); ++i) {
    int s = t.Find(static_cast<std::uint16_t>(w), in[i]);
    if (s >= 0) {
      w = s;
      continue;
    }
    codes.push_back(static_cast<std::uint16_t>(w));
    t.Add(static_cast<std::uint16_t>(w), in[i]);
    w = t.Find(0xFFFF, in[i]);
  }
  codes.push_back(static_cast<std::uint16_t>(w));
  Bytes out;
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    std::uint16_t a = codes[i];
    std::uint16_t b = i + 1 < codes.size() ? codes[i + 1] : 0;
    out.push_back(static_cast<std::uint8_t>(a >> 4));
    out.push_back(static_cast<std::uint8_t>(((a & 0xF) << 4) | (b >> 8)));
    if (i + 1 < codes.size()) out.push_back(static_cast<std::uint8_t>(b & 0xFF));
  }
  return out;
}

void PutLe(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes OneMemberArc(const char* name, int method, const Bytes& packed, const Bytes& original) {
  Bytes arc{0x1A, static_cast<std::uint8_t>(method)};
  char field[13] = {};
  std::strncpy(field, name, 12);
  arc.insert(arc.end(), field, field + 13);
  PutLe(arc, static_cast<std::uint32_t>(packed.size()), 4);
  PutLe(arc, 0x1A21, 2);  // 1993-01-01
  PutLe(arc, 0x6000, 2);  // 12:00
  PutLe(arc, Crc16(original), 2);
  PutLe(arc, static_cast<std::uint32_t>(original.size()), 4);
  arc.insert(arc.end(), packed.begin(), packed.end());
  arc.insert(arc.end(), {0x1A, 0x00});
  return arc;
}

struct Variant {
  int method;
  CrunchVariant variant;
  const char* tool;  // the host reader and its extract-to-stdout option
  const char* option;
};

class Crunch12Test : public ::testing::TestWithParam<Variant> {};

TEST_P(Crunch12Test, RoundTripsAndAgreesWithNomarch) {
  test_common::TempDir dir("zolt-crunch");
  Variant v = GetParam();
  for (std::size_t index : {std::size_t{0}, std::size_t{1}}) {  // TECT.TXT, TEST.EXE
    Extracted original = ExtractMember(legacy_test::ArchivesDir() / "arc-stored.arc", index);
    ASSERT_EQ(original.status, Status::kOk);
    Bytes stage = v.method == 5 ? original.bytes : Rle90(original.bytes);
    Bytes packed = Crunch12(stage, v.variant == CrunchVariant::kNewHash);

    Decoded d = Uncrunch(packed, original.bytes.size(), v.variant);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.bytes, original.bytes);

    std::string arc = dir.path() + "/T.ARC";
    Bytes image = OneMemberArc("T.DAT", v.method, packed, original.bytes);
    std::ofstream(arc, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    // nomarch is a required package; arc is optional.
    // arc writes one byte past the stated size for method 7; the bytes
    // up to the size are what counts.
    if (std::string(v.tool) == "nomarch" || legacy_test::OnPath(v.tool)) {
      Bytes host = legacy_test::HostExtract(dir.path(), v.tool, v.option, arc);
      if (host.size() > original.bytes.size()) host.resize(original.bytes.size());
      EXPECT_EQ(host, original.bytes) << v.tool << " reads it otherwise";
    }
    EXPECT_EQ(ExtractMember(arc, 0).status, Status::kOk);

    // The other hash cannot read it.
    CrunchVariant other =
        v.variant == CrunchVariant::kNewHash ? CrunchVariant::kOld : CrunchVariant::kNewHash;
    if (v.method != 5) {
      EXPECT_NE(Uncrunch(packed, original.bytes.size(), other).bytes, original.bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, Crunch12Test,
                         ::testing::Values(Variant{5, CrunchVariant::kOldNoRle, "nomarch", "-p"},
                                           Variant{6, CrunchVariant::kOld, "nomarch", "-p"},
                                           Variant{7, CrunchVariant::kNewHash, "arc", "p"}),
                         [](const auto& info) {
                           return "method" + std::to_string(info.param.method);
                         });

}  // namespace
}  // namespace archive::legacy
