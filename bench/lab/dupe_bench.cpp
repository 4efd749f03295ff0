// The duplicate checker's name lookup over a site of many areas against
// `grep -c -F -i NAME` of the same listings, in the same run.
//
//   dupe_bench DIR [AREAS] [ENTRIES]
//
// DIR becomes drive C: (it must exist); AREAS listings (200) hold ENTRIES
// entries in all (1,000,000), one or two lines each, without .IDX files,
// so every listing is read as text, as for a site whose indexes are stale.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dos/paths.h"
#include "lab/dozazidu.h"

extern char** environ;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string Listing(int area, long entries) {
  std::string out = "                     Files of area " + std::to_string(area) + "\r\n\r\n";
  char line[160];
  unsigned seed = 977u * static_cast<unsigned>(area + 1);
  for (long i = 1; i <= entries; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::snprintf(line, sizeof line, "A%03dF%04ld.ZIP %7u  %02u-%02u-%02u  Generated file %ld\r\n",
                  area, i % 10000, seed % 900000, 1 + seed % 12, 1 + (seed >> 8) % 28,
                  (seed >> 16) % 100, i);
    out += line;
    if (seed & 4) out += "                               | a continuation line\r\n";
  }
  return out;
}

// grep -c -F -i over every listing, the count of the matching lines.
double TimeGrep(const std::string& name, const std::vector<std::string>& files) {
  std::vector<std::string> args = {"grep", "-c", "-F", "-i", name};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "grep", &fa, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&fa);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dupe_bench DIR [AREAS] [ENTRIES]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int areas = argc > 2 ? std::atoi(argv[2]) : 200;
  const long entries = argc > 3 ? std::atol(argv[3]) : 1000000;
  std::vector<std::string> hosts, dos_names;
  for (int a = 1; a <= areas; ++a) {
    const std::string name = "DIR" + std::to_string(a);
    std::ofstream(dir + "/" + name, std::ios::binary) << Listing(a, entries / areas);
    hosts.push_back(dir + "/" + name);
    dos_names.push_back("C:\\" + name);
  }
  dos::DriveMap map;
  map.drives['C'] = dir;
  dos::Fs fs(map, 'C', "\\");
  // A name that is in no listing: every line of every listing is looked at.
  const std::string wanted = "NEWGAME.ZIP";
  double best_lab = 1e9, best_grep = 1e9;
  long found = 0;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    found = 0;
    for (const auto& l : dos_names) found += lab::CountNameInListing(fs, l, wanted);
    best_lab = std::min(best_lab, Seconds(start));
    best_grep = std::min(best_grep, TimeGrep(wanted, hosts));
  }
  std::printf(
      "name lookup over %d listings, %ld entries: %.3f s, grep -c -F -i %.3f s, ratio %.2f"
      " (goal <= 2), found %ld\n",
      areas, entries, best_lab, best_grep, best_lab / best_grep, found);
  for (const auto& h : hosts) std::remove(h.c_str());
  return 0;
}
