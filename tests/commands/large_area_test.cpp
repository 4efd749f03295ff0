// A generated area of 200,000 entries through batch SORT and SHRINK, held
// byte for byte (listing, .BAK and .IDX) against hashes of what the first,
// straightforward implementation of these passes wrote for the same input:
// a faster path that changes a single byte of a large area fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "commands/batch_run.h"

namespace commands {
namespace {

using commands_test::BatchRun;
using zolt::fixtures::FixtureArea;
using zolt::fixtures::FixtureConf;
using zolt::fixtures::SiteSpec;

// FNV-1a over 64-bit words (the tail byte by byte): quick enough for
// 100 MB in an unoptimised build.
std::uint64_t HashOf(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return h ^ bytes.size();
}

// A listing as sysops keep them: a header with a blank line, names that
// come in versions (F01234V10.ZIP, F01234V11.ZIP ...) and twice, OFF-LINE and
// DELETED entries, slashed dates, colour codes, descriptions longer than
// their field, 0 to 10 continuation lines (more than MaxDescLines keeps),
// lines without their marker, blank ones, and a stray line before the first
// entry.
std::string GeneratedListing(long entries, std::uint32_t seed) {
  std::uint32_t x = seed;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  static const char* const kWords[] = {
      "game", "utility", "@X0Fbright@X07", "DOS",       "Windows",    "archive", "the",
      "best", "of",      "1995",           "shareware", "registered", "version", "@X1Eyellow"};
  // Descriptions of 1 to 12 words, made once and picked at random.
  std::vector<std::string> texts(97);
  for (std::size_t t = 0; t < texts.size(); ++t) {
    for (std::size_t i = 0, n = 1 + t % 12; i < n; ++i) {
      if (i) texts[t] += ' ';
      texts[t] += kWords[next() % (sizeof kWords / sizeof *kWords)];
    }
  }
  const std::string pad(31, ' ');
  std::string out;
  out.reserve(static_cast<std::size_t>(entries) * 200);
  out += "            Files of the generated area\r\n\r\n";
  out += pad + "| a stray line before any file\r\n";
  char line[256];
  for (long i = 0; i < entries; ++i) {
    const unsigned kind = next() % 100;
    char date[16];
    if (kind < 3) {
      std::snprintf(date, sizeof date, "OFF-LINE");
    } else if (kind < 5) {
      std::snprintf(date, sizeof date, "DELETED ");
    } else {
      std::snprintf(date, sizeof date, kind < 10 ? "%02u/%02u/%02u" : "%02u-%02u-%02u",
                    1 + next() % 12, 1 + next() % 28, next() % 100);
    }
    const int n =
        std::snprintf(line, sizeof line, "F%05uV%u.%s %8u  %s  %s\r\n", next() % 60000, next() % 3,
                      kind % 7 ? "ZIP" : "ARJ", kind == 50 ? 0u : next() % 9000000, date,
                      texts[next() % texts.size()].c_str());
    out.append(line, static_cast<std::size_t>(n));
    const unsigned cont = next() % 100 < 60 ? next() % 3 : next() % 11;
    for (unsigned c = 0; c < cont; ++c) {
      const unsigned form = next() % 20;
      if (form == 0) {
        out += pad + "|\r\n";  // shorter than 31 + 2: no continuation line at all
        out += pad + "| \r\n";
      } else if (form == 1) {
        out += std::string(33, '-') + " no marker " + texts[next() % texts.size()] + "\r\n";
      } else {
        out += pad + "| " + texts[next() % texts.size()] + "\r\n";
      }
    }
  }
  return out;
}

struct AreaHashes {
  std::uint64_t listing, bak, idx;
};

AreaHashes HashesOf(BatchRun& run, int conf, int area) {
  const std::string path = run.site.ListingPath(conf, area);
  const std::string base = path.substr(0, path.find('.'));
  return {HashOf(run.site.ReadFile(path)), HashOf(run.site.ReadFile(base + ".BAK")),
          HashOf(run.site.ReadFile(base + ".IDX"))};
}

void ExpectHashes(const AreaHashes& got, const AreaHashes& want, const char* what) {
  EXPECT_EQ(got.listing, want.listing) << what << " listing";
  EXPECT_EQ(got.bak, want.bak) << what << " .BAK";
  EXPECT_EQ(got.idx, want.idx) << what << " .IDX";
}

// Area 1: 200,000 entries sorted by date descending (ties by name, the
// sorter's column ranges); area 2: 20,000 by description. MaxDescLines 8.
TEST(LargeArea, SortThenShrinkWriteTheReferenceBytes) {
  SiteSpec spec;
  spec.bbs_type = 1;
  FixtureConf c0;
  FixtureArea big, small;
  big.sort = 4;
  small.sort = 5;
  c0.areas = {big, small};
  spec.confs = {c0};
  spec.edit_lab = [](zolt::demo::LabLines& l) { l[34] = "8"; };
  BatchRun run(spec);
  for (const auto& [area, entries] : {std::pair{1, 200'000L}, std::pair{2, 20'000L}}) {
    std::ofstream out(run.site.Host(run.site.ListingPath(0, area)), std::ios::binary);
    out << GeneratedListing(entries, static_cast<std::uint32_t>(area));
  }

  ASSERT_EQ(run.Run("SORT"), startup::kExitNormal) << run.app.start.ErrorDetail;
  ExpectHashes(HashesOf(run, 0, 1),
               {0x4fdc5661d7123588ull, 0xff7ddfcce6f01234ull, 0xc307d208f2f41b9dull},
               "SORT area 1");
  ExpectHashes(HashesOf(run, 0, 2),
               {0x13816bd54ec285beull, 0xd2530d7cbe8d2ab1ull, 0x5e21417ae8c1cb38ull},
               "SORT area 2");
  ASSERT_EQ(run.Run("SHRINK 0(1)"), startup::kExitNormal) << run.app.start.ErrorDetail;
  ExpectHashes(HashesOf(run, 0, 1),
               {0x711eadb651959a42ull, 0x4fdc5661d7123588ull, 0xdb6d2e02b3eee490ull},
               "SHRINK area 1");
}

}  // namespace
}  // namespace commands
