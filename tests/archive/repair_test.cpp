// PKZIPFIX on damaged ZIPs, STRIPAV with and without verification records,
// GIFLITE keeping the smaller of the two pictures.
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive/extract.h"
#include "archive/zip_repair.h"
#include "archive_fixture.h"

namespace archive_test {
namespace {

class Repair : public ArchiveFixture {
 protected:
  bool MakeZip() {
    Write("ONE.TXT", std::string(4000, '1'));
    Write("TWO.TXT", std::string(4000, '2'));
    Write("THREE.TXT", "three");
    return Tool("zip", {"-q", "-X", "GOOD.ZIP", "ONE.TXT", "TWO.TXT", "THREE.TXT"});
  }
};

TEST_F(Repair, CutOffCentralDirectoryIsRebuilt) {
  if (!MakeZip()) GTEST_SKIP() << "zip";
  std::string good = Read("GOOD.ZIP");
  // The central directory is gone: no reader can open it.
  std::size_t cd = good.find("PK\x01\x02");
  Write("BROKEN.ZIP", good.substr(0, cd));
  EXPECT_THROW(archive::OpenArchive(Host("BROKEN.ZIP")), archive::BadArchive);
  ASSERT_EQ(Run("pkzipfix C:\\BROKEN.ZIP >LOG.TXT"), 0) << errors_;
  auto fixed = archive::OpenArchive(Host("PKFIXED.ZIP"));
  ASSERT_EQ(fixed->members().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(archive::TestMember(*fixed, i).status, archive::ReadStatus::kOk);
  EXPECT_EQ(Read("BROKEN.ZIP"), good.substr(0, cd));  // the damaged file is left alone
}

TEST_F(Repair, LostMembersAreReported) {
  if (!MakeZip()) GTEST_SKIP() << "zip";
  std::string good = Read("GOOD.ZIP");
  // Cut inside the third member's data.
  std::size_t third = good.find("PK\x03\x04", good.find("TWO.TXT"));
  Write("CUT.ZIP", good.substr(0, third + 40));
  EXPECT_EQ(Run("PKZIPFIX CUT.ZIP >LOG.TXT"), 2);
  std::string log = Read("LOG.TXT");
  EXPECT_NE(log.find("Lost:      THREE.TXT"), std::string::npos) << log;
  EXPECT_NE(log.find("2 file(s) recovered, 1 lost"), std::string::npos) << log;
  auto fixed = archive::OpenArchive(Host("PKFIXED.ZIP"));
  EXPECT_EQ(fixed->members().size(), 2u);
  // Nothing readable at all: no PKFIXED.ZIP.
  std::filesystem::remove(Host("PKFIXED.ZIP"));
  Write("JUNK.ZIP", "nothing of a zip in here");
  EXPECT_EQ(Run("PKZIPFIX JUNK.ZIP >NUL"), 3);
  EXPECT_FALSE(Has("PKFIXED.ZIP"));
}

// A ZIP with an authenticity record (extra field 0x0007) in its headers,
// put together here from a zip made by zip.
std::string WithAvRecord(const std::string& zip) {
  std::string out = zip;
  const std::string av = std::string("\x07\x00\x04\x00", 4) + "AVAV";
  auto patch = [&](std::size_t hdr, std::size_t name_len_at, std::size_t extra_len_at,
                   std::size_t fixed) {
    std::size_t nlen = static_cast<unsigned char>(out[hdr + name_len_at]) |
                       static_cast<unsigned char>(out[hdr + name_len_at + 1]) << 8;
    std::size_t xlen = static_cast<unsigned char>(out[hdr + extra_len_at]) |
                       static_cast<unsigned char>(out[hdr + extra_len_at + 1]) << 8;
    out.insert(hdr + fixed + nlen + xlen, av);
    xlen += av.size();
    out[hdr + extra_len_at] = static_cast<char>(xlen & 0xFF);
    out[hdr + extra_len_at + 1] = static_cast<char>(xlen >> 8);
  };
  // One member: the central header moves by the local insertion.
  patch(0, 26, 28, 30);
  std::size_t cd = out.find("PK\x01\x02");
  patch(cd, 28, 30, 46);
  std::size_t end = out.find("PK\x05\x06");
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  put32(end + 12, static_cast<std::uint32_t>(end - cd));
  put32(end + 16, static_cast<std::uint32_t>(cd));
  return out;
}

TEST_F(Repair, StripavRemovesOnlyWhatIsThere) {
  Write("ONE.TXT", "one");
  if (!Tool("zip", {"-q", "-X", "PLAIN.ZIP", "ONE.TXT"})) GTEST_SKIP() << "zip";
  std::string plain = Read("PLAIN.ZIP");
  ASSERT_EQ(Run("stripav -p PLAIN.ZIP >NUL"), 0) << errors_;
  EXPECT_EQ(Read("PLAIN.ZIP"), plain);  // byte for byte
  Write("AV.ZIP", WithAvRecord(plain));
  ASSERT_NE(Read("AV.ZIP"), plain);
  ASSERT_EQ(archive::OpenArchive(Host("AV.ZIP"))->members().size(), 1u);
  ASSERT_EQ(Run("stripav -p AV.ZIP >NUL"), 0) << errors_;
  EXPECT_EQ(Read("AV.ZIP"), plain);
}

// A GIF whose picture is coded the long way (a clear code before every
// few pixels), which gifsicle codes much shorter.
std::string WastefulGif(int w, int h) {
  std::string g = "GIF89a";
  auto put16 = [&](int v) {
    g += static_cast<char>(v & 0xFF);
    g += static_cast<char>(v >> 8);
  };
  put16(w);
  put16(h);
  g += '\xF0';  // global table of 2 colours
  g += '\0';
  g += '\0';
  g += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  g += ',';
  put16(0);
  put16(0);
  put16(w);
  put16(h);
  g += '\0';
  g += '\x02';  // minimum code size 2: clear 4, end 5, 3-bit codes
  std::string data;
  unsigned acc = 0;
  int bits = 0;
  auto code = [&](unsigned c) {
    acc |= c << bits;
    bits += 3;
    while (bits >= 8) {
      data += static_cast<char>(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
  };
  for (int i = 0; i < w * h; ++i) {
    if (i % 2 == 0) code(4);
    code(static_cast<unsigned>((i / w) % 2));
  }
  code(5);
  if (bits) data += static_cast<char>(acc & 0xFF);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    std::string block = data.substr(at, 255);
    g += static_cast<char>(block.size());
    g += block;
  }
  g += '\0';
  g += ';';
  return g;
}

TEST_F(Repair, GifliteKeepsTheSmaller) {
  if (!archive::HaveTool(archive::kGifsicle)) GTEST_SKIP() << "gifsicle";
  std::string big = WastefulGif(64, 64);
  Write("PIC.GIF", big);
  ASSERT_EQ(Run("GIFLITE /Q PIC.GIF >NUL"), 0) << errors_;
  std::string once = Read("PIC.GIF");
  EXPECT_LT(once.size(), big.size());
  EXPECT_EQ(once.substr(0, 3), "GIF");
  ASSERT_EQ(Run("GIFLITE PIC.GIF >NUL"), 0) << errors_;
  EXPECT_EQ(Read("PIC.GIF"), once);  // not smaller again: left alone
  Write("NOT.GIF", "plain text");
  EXPECT_NE(Run("GIFLITE NOT.GIF >NUL"), 0);
  EXPECT_EQ(Read("NOT.GIF"), "plain text");
}

}  // namespace
}  // namespace archive_test
