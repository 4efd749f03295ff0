// Indexes and writes back a generated listing and compares the time with
// `cp` of the same bytes in the same run.
//
//   listing_bench DIR [ENTRIES] [MAXDESCLINES]
//
// DIR becomes drive C:; it must exist and is left empty but for the
// generated listing.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dos/clock.h"
#include "dos/paths.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "listing/writer.h"

// Builds a listing in memory, saves it as DIR1, times two cp runs on it, then times indexing it
// and writing it back. One WorkIndex carries the result of BuildIndex into WriteListing, so those
// two calls must stay in that order. The text kept in memory is the reference that the file on
// disk is compared with at the end.
extern char** environ;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A listing of `entries` files with 0 to 4 continuation lines each.
std::string Generate(long entries, int max_desc) {
  // The first line of an entry counts towards max_desc, so 3 allows two continuation lines, 20 is
  // capped at 4, and 1 or less gives none.
  const unsigned most = static_cast<unsigned>(std::min(4, std::max(0, max_desc - 1)));
  std::string out;
  out.reserve(static_cast<std::size_t>(entries) * 200);
  out += "                     Files of the benchmark area\r\n\r\n";
  char line[160];
  unsigned seed = 12345;
  for (long i = 1; i <= entries; ++i) {
    // Unsigned arithmetic wraps, and the seed starts from a constant, so equal arguments give the
    // same listing on every run.
    seed = seed * 1103515245u + 12345u;
    // The modulo keeps the number to seven digits, so each name fills exactly 12 columns; days
    // stop at 28 to be valid in any month.
    std::snprintf(line, sizeof line, "F%07ld.ZIP %8u  %02u-%02u-%02u  Generated file %ld, a %s\r\n",
                  i % 10000000, seed % 9000000, 1 + seed % 12, 1 + (seed >> 8) % 28,
                  (seed >> 16) % 100, i, (seed & 1) ? "game" : "utility");
    out += line;
    // With most at 4 the remainder is 0 to 4; the added 1 also keeps the divisor from being zero.
    for (unsigned c = 0; c < (seed >> 20) % (most + 1); ++c) {
      std::snprintf(line, sizeof line,
                    "                               | continuation line %u of entry %ld\r\n", c + 2,
                    i);
      out += line;
    }
  }
  return out;
}

// The time includes starting the cp process and waiting for it to exit, not just the copying.
double TimeCp(const std::string& from, const std::string& to) {
  auto start = std::chrono::steady_clock::now();
  const char* argv[] = {"cp", from.c_str(), to.c_str(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::perror("cp");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: listing_bench DIR [ENTRIES] [MAXDESCLINES]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const long entries = argc > 2 ? std::atol(argv[2]) : 200000;
  const int max_desc = argc > 3 ? std::atoi(argv[3]) : 20;

  const std::string text = Generate(entries, max_desc);
  {
    // The enclosing block closes the stream, so the whole listing is flushed before cp or
    // BuildIndex opens it.
    std::ofstream out(dir + "/DIR1", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  dos::DriveMap map;
  map.drives['C'] = dir;
  dos::Fs fs(map, 'C', "\\");
  listing::ListingLayout layout = listing::ExampleLayout();
  layout.MaxDescLines = max_desc;
  listing::CopyDescriptionFields(layout);
  layout.WorkDir = "C:\\ZLTWORK\\";
  dos::RealClock clock;

  // Warm the page cache the same way for both sides.
  double cp = TimeCp(dir + "/DIR1", dir + "/COPY1");
  // The faster of the two runs becomes the baseline.
  cp = std::min(cp, TimeCp(dir + "/DIR1", dir + "/COPY1"));
  std::remove((dir + "/COPY1").c_str());

  listing::WorkIndex wi;
  wi.ListingPath = "C:\\DIR1";
  wi.ConfText = "0";
  wi.AreaNumber = 1;
  auto start = std::chrono::steady_clock::now();
  listing::BuildIndex(fs, layout, wi);
  const double index_s = Seconds(start);
  wi.Changed = true;
  start = std::chrono::steady_clock::now();
  listing::WriteListing(fs, layout, clock, wi, 27);
  const double write_s = Seconds(start);

  std::ifstream back(dir + "/DIR1", std::ios::binary);
  std::string again((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  const bool same = again == text;
  std::printf("entries %ld, listing %.1f MB, MaxDescLines %d\n", entries, text.size() / 1e6,
              max_desc);
  // With cp at 0.100 s, indexing at 0.300 s and writing at 0.200 s, the ratio is 5.00.
  std::printf("cp %.3f s; BuildIndex %.3f s + WriteListing %.3f s = %.3f s; ratio %.2f\n", cp,
              index_s, write_s, index_s + write_s, (index_s + write_s) / cp);
  std::printf("listing written back %s (%ld entries indexed)\n", same ? "identical" : "DIFFERENT",
              static_cast<long>(wi.EntryCount));
  std::remove((dir + "/DIR1").c_str());
  std::remove((dir + "/DIR1.IDX").c_str());
  // Speed does not affect the exit status; only differing bytes or a wrong entry count make it 1.
  return same && wi.EntryCount == entries ? 0 : 1;
}
