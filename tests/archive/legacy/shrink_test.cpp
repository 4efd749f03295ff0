// ZIP shrink's partial clearing (256, 2). The sample members never fill
// the 13-bit table, so this test packs TEST.EXE and TEST.JPG with a small
// shrinker of its own that, like the DOS packer, sends a partial clear
// whenever the table is full (before entering the string it just ended),
// then holds the decoder here and Info-ZIP's unzip (the host's, an
// independent reader) to the original bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "archive/legacy/crc.h"
#include "archive/legacy/host_extract.h"
#include "archive/legacy/legacy.h"
#include "archive/legacy/methods.h"
#include "archive/legacy/samples.h"
#include "common/temp_dir.h"

namespace archive::legacy {
namespace {

struct Shrunk {
  Bytes bytes;
  int partial_clears = 0;
};

Shrunk Shrink(const Bytes& in) {
  constexpr int kCodes = 8192;
  std::vector<bool> used(kCodes);
  std::vector<int> prefix(kCodes), suffix(kCodes);
  for (int i = 0; i < 257; ++i) used[i] = true;
  std::vector<int> dict(kCodes * 256, -1);  // (prefix, byte) -> code
  int next = 257;
  int width = 9;
  std::vector<std::pair<int, int>> codes;  // code, width
  auto find_free = [&](int from) {
    while (from < kCodes && used[from]) ++from;
    return from;
  };
  Shrunk out;
  int w = in[0];
  for (std::size_t i = 1; i < in.size(); ++i) {
    int c = in[i];
    if (int found = dict[w * 256 + c]; found >= 0) {
      w = found;
      continue;
    }
    codes.push_back({w, width});
    if (next >= kCodes) {
      codes.push_back({256, width});
      codes.push_back({2, width});
      ++out.partial_clears;
      std::vector<bool> parent(kCodes);
      for (int k = 257; k < kCodes; ++k)
        if (used[k]) parent[prefix[k]] = true;
      for (int k = 257; k < kCodes; ++k) {
        if (used[k] && !parent[k]) {
          used[k] = false;
          dict[prefix[k] * 256 + suffix[k]] = -1;
        }
      }
      next = find_free(257);
    }
    int s = next;
    used[s] = true;
    prefix[s] = w;
    suffix[s] = c;
    dict[w * 256 + c] = s;
    next = find_free(s + 1);
    if (s >= (1 << width) && width < 13) {
      codes.push_back({256, width});
      codes.push_back({1, width});
      ++width;
    }
    w = c;
  }
  codes.push_back({w, width});
  std::uint64_t bits = 0;
  int n = 0;
  for (auto [code, wd] : codes) {
    bits |= static_cast<std::uint64_t>(code) << n;
    n += wd;
    for (; n >= 8; n -= 8, bits >>= 8) out.bytes.push_back(static_cast<std::uint8_t>(bits));
  }
  if (n > 0) out.bytes.push_back(static_cast<std::uint8_t>(bits));
  return out;
}

void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes OneMemberZip(const Bytes& packed, const Bytes& original) {
  const std::string name = "T.DAT";
  auto fields = [&](Bytes& b) {
    Put(b, 10, 2);  // version needed
    Put(b, 0, 2);   // flags
    Put(b, 1, 2);   // shrunk
    Put(b, 0, 2);   // time
    Put(b, 0x21, 2);
    Put(b, Crc32(original), 4);
    Put(b, static_cast<std::uint32_t>(packed.size()), 4);
    Put(b, static_cast<std::uint32_t>(original.size()), 4);
    Put(b, static_cast<std::uint32_t>(name.size()), 2);
    Put(b, 0, 2);  // extra
  };
  Bytes zip;
  Put(zip, 0x04034b50, 4);
  fields(zip);
  zip.insert(zip.end(), name.begin(), name.end());
  zip.insert(zip.end(), packed.begin(), packed.end());
  std::uint32_t cd = static_cast<std::uint32_t>(zip.size());
  Put(zip, 0x02014b50, 4);
  Put(zip, 10, 2);  // made by
  fields(zip);
  Put(zip, 0, 2);  // comment
  Put(zip, 0, 2);  // disk
  Put(zip, 0, 2);  // internal attributes
  Put(zip, 0, 4);  // external attributes
  Put(zip, 0, 4);  // local header offset
  zip.insert(zip.end(), name.begin(), name.end());
  std::uint32_t cd_size = static_cast<std::uint32_t>(zip.size()) - cd;
  Put(zip, 0x06054b50, 4);
  Put(zip, 0, 4);
  Put(zip, 1, 2);
  Put(zip, 1, 2);
  Put(zip, cd_size, 4);
  Put(zip, cd, 4);
  Put(zip, 0, 2);
  return zip;
}

TEST(Shrink, PartialClearsAgreeWithUnzip) {
  test_common::TempDir dir("zolt-shrink");
  for (std::size_t index : {std::size_t{1}, std::size_t{2}}) {  // TEST.EXE, TEST.JPG
    Extracted original = ExtractMember(legacy_test::ArchivesDir() / "arc-stored.arc", index);
    ASSERT_EQ(original.status, Status::kOk);
    Shrunk packed = Shrink(original.bytes);
    EXPECT_GE(packed.partial_clears, 2);

    Decoded d = Unshrink(packed.bytes, original.bytes.size());
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.bytes, original.bytes);

    std::string zip = dir.path() + "/T.ZIP";
    Bytes image = OneMemberZip(packed.bytes, original.bytes);
    std::ofstream(zip, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    EXPECT_EQ(legacy_test::HostExtract(dir.path(), "unzip", "-p", zip), original.bytes);
    EXPECT_EQ(ExtractMember(zip, 0).status, Status::kOk);
  }
}

}  // namespace
}  // namespace archive::legacy
