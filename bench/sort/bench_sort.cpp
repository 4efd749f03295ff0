// bench_sort: SortListing on a generated listing, against `LC_ALL=C sort` of
// the same key file in the same run.
//
//   bench_sort [entries] [order]      (defaults 200000, 1)
//
// Generates a listing of `entries` entries in random name order (every
// third with two continuation lines) in a fresh temporary drive C:,
// indexes it, times SortListing (key file, VIVOZIDO, read-back, FILES.ZLT
// rebuild), writes the listing back (checked entry by entry with its lines
// for order 1), and times the host sort of the same key file, whose output
// must give the same order for the orders without column ranges (1, 2, 5).
// Prints the figures and exits non-zero when the sorted listing is wrong.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "commands/batch_console.h"
#include "commands/sort_listing.h"
#include "dos/clock.h"
#include "dos/shell/shell.h"
#include "listing/bulk_io.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/writer.h"
#include "outside/commands.h"
#include "screen/ui.h"
#include "startup/app.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

std::string Name(long id) {
  char name[16];
  std::snprintf(name, sizeof name, "F%07ld.ZIP", id);
  return name;
}

std::string FirstLine(long id) {
  std::string l = Name(id);
  l.resize(12, ' ');
  std::string size = std::to_string(id % 99999999);
  l += std::string(9 - size.size(), ' ') + size;
  l += "  ";
  const int month = static_cast<int>(id % 12) + 1, day = static_cast<int>(id % 28) + 1;
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", month, day, static_cast<int>(id % 100));
  l += date;
  l += "  Description of file number " + std::to_string(id);
  return l;
}

int RunHostSort(const std::string& in, const std::string& out, bool one_thread) {
  std::vector<std::string> words{"sort", "-o", out, in};
  if (one_thread) words.insert(words.begin() + 1, "--parallel=1");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env{"LC_ALL=C"};
  for (char** e = environ; *e != nullptr; ++e) {
    std::string v = *e;
    if (v.rfind("LC_ALL=", 0) != 0) env.push_back(v);
  }
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "sort", nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 200000;
  const int order = argc > 2 ? std::atoi(argv[2]) : 1;
  std::string root = (std::filesystem::temp_directory_path() / "zolt-bench-sort-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) return 2;

  std::vector<long> ids(static_cast<std::size_t>(entries));
  for (long i = 0; i < entries; ++i) ids[static_cast<std::size_t>(i)] = i;
  std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
  {
    std::ofstream out(root + "/DIR1.TXT", std::ios::binary);
    std::string buf;
    for (long id : ids) {
      buf += FirstLine(id) + "\r\n";
      if (id % 3 == 0) {
        buf += std::string(31, ' ') + "| second line of " + std::to_string(id) + "\r\n";
        buf += std::string(31, ' ') + "| third line\r\n";
      }
      if (buf.size() > (1 << 20)) {
        out << buf;
        buf.clear();
      }
    }
    out << buf;
  }

  dos::RealClock clock;
  commands::BatchConsole console(clock, nullptr);
  dos::DriveMap map;
  map.drives['C'] = root;
  dos::Fs fs(map, 'C', "\\");
  dos::Shell shell(fs, clock);
  outside::RegisterCommands(shell);
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app(ui);
  listing::ListingLayout layout = listing::ExampleLayout();
  layout.WorkDir = "C:\\ZLTWORK\\";
  listing::WorkIndex wi;
  wi.ListingPath = "C:\\DIR1.TXT";

  auto t0 = Clock::now();
  listing::BuildIndex(fs, layout, wi);
  auto t1 = Clock::now();

  commands::SortEnv env{app, layout, wi, 1, nullptr};
  auto t2 = Clock::now();
  commands::SortListing(env, order);
  auto t3 = Clock::now();

  // The names in the order the sort left them (checked against the host
  // sort of the same key file below).
  bool ok = wi.EntryCount == entries;
  std::vector<std::string> sorted_names;
  {
    listing::BulkRecordReader in(fs.HostPath("C:\\ZLTWORK\\FILES.ZLT"),
                                 listing::kEntryRecordLength);
    for (long n = 0; n < entries && ok; ++n) {
      std::string_view rec = in.Next();
      sorted_names.push_back(listing::RightTrim(rec.substr(6, 12)));
    }
  }
  auto t4 = Clock::now();
  listing::WriteListing(fs, layout, clock, wi, 0);
  auto t5 = Clock::now();
  if (order == 1) {
    // The listing written back holds every entry in name order with its lines.
    std::ifstream in(root + "/DIR1.TXT", std::ios::binary);
    std::string line;
    long next = 0;
    while (ok && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ' ') continue;
      if (line != FirstLine(next)) ok = false;
      ++next;
    }
    ok = ok && next == entries;
  }

  // The same key file, sorted by the host: rebuild it as SortListing wrote it.
  const commands::SortCommand cmd = commands::MakeSortCommand(order, entries);
  {
    std::ofstream keys(root + "/KEYS.TXT", std::ios::binary);
    std::string buf;
    long n = 0;
    for (long id : ids) {
      ++n;
      listing::CurrentEntry e;
      listing::SplitFirstLine(layout, FirstLine(id), e);
      buf += commands::KeyLine(
                 cmd, commands::SortKey(cmd.order, e.EntryText[1], e.EntryText[3], e.EntryText[4]),
                 n) +
             "\r\n";
    }
    keys << buf;
  }
  auto t6 = Clock::now();
  const int rc = RunHostSort(root + "/KEYS.TXT", root + "/KEYS.OUT", false);
  auto t7 = Clock::now();
  RunHostSort(root + "/KEYS.TXT", root + "/KEYS.OUT", true);
  auto t8 = Clock::now();
  // The orders without column ranges sort whole key lines, as the host
  // sort does: the record numbers of its output give the same names.
  if (order == 1 || order == 2 || order == 5) {
    std::ifstream in(root + "/KEYS.OUT", std::ios::binary);
    std::string line;
    std::size_t i = 0;
    while (ok && std::getline(in, line)) {
      const std::int64_t n = commands::DecodeRecordNumber(line, cmd);
      if (n < 1 || n > entries || i >= sorted_names.size() ||
          sorted_names[i++] != Name(ids[static_cast<std::size_t>(n - 1)])) {
        ok = false;
      }
    }
    ok = ok && i == sorted_names.size();
  }

  const double ours = Seconds(t2, t3), host = Seconds(t6, t7);
  std::printf("entries            %ld (order %d, record digits %d)\n", entries, order,
              cmd.record_digits);
  std::printf("index              %.3f s\n", Seconds(t0, t1));
  std::printf("SortListing        %.3f s\n", ours);
  std::printf("WriteListing       %.3f s\n", Seconds(t4, t5));
  std::printf("LC_ALL=C sort      %.3f s%s\n", host, rc == 0 ? "" : " (failed)");
  std::printf("  one thread       %.3f s\n", Seconds(t7, t8));
  std::printf("ratio              %.2f x (goal <= 1; %.2f x against one thread)\n",
              host > 0 ? ours / host : 0.0, ours / std::max(1e-9, Seconds(t7, t8)));
  std::printf("result             %s\n", ok ? "sorted correctly" : "WRONG ORDER");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return ok ? 0 : 1;
}
