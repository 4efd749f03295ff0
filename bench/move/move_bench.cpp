// move_bench: MoveTaggedFiles over a long tagged run, against a baseline of
// the bare file work in the same run.
//
//   move_bench DIR N1 [N2 ...]
//
// For each N it builds an area of N entries (one 2 KB file each) and an
// empty target area under DIR, tags every entry and moves them all, once
// with the fast move (renames) and once by copy; the baseline does the same
// renames (or copies with fsync) plus one O_APPEND write and fsync per file
// on a plain file. Printed: seconds, microseconds per file, the ratio to the
// baseline, and per-file cost at each N relative to the first N (1.0 =
// linear). Exits 1 when a move left a file or an entry out.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "areas/area_table.h"
#include "browser/command_table.h"
#include "commands/move_files.h"
#include "dos/clock.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "outside/commands.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "video/headless.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Name(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "F%07d.ZIP", i);
  return buf;
}

void Prepare(const std::string& root, int n) {
  fs::remove_all(root);
  fs::create_directories(root + "/FILES");
  fs::create_directories(root + "/FILES2");
  std::string listing;
  const std::string bytes(2048, 'x');
  for (int i = 1; i <= n; ++i) {
    std::string l = Name(i);
    l.resize(12, ' ');
    l += "     2048  03-15-95  File number " + std::to_string(i) + "\r\n";
    l += std::string(31, ' ') + "| second line\r\n";
    listing += l;
    std::ofstream(root + "/FILES/" + Name(i), std::ios::binary) << bytes;
  }
  std::ofstream(root + "/DIR1.TXT", std::ios::binary) << listing;
  std::ofstream(root + "/DIR2.TXT", std::ios::binary);
}

double MoveRun(const std::string& root, int n, bool fast) {
  Prepare(root, n);
  dos::VirtualClock clock;
  video::HeadlessConsole console(clock);
  console.SetIdleLimitMs(60'000);
  dos::DriveMap map;
  map.drives['C'] = root;
  dos::Fs fs(map, 'C', "\\");
  dos::Shell shell(fs, clock);
  outside::RegisterCommands(shell);
  screen::ScreenState state;
  state.SetRows(25);
  screen::Ui ui{console, fs, shell, state};
  startup::App app(ui);
  app.settings.FastMove = fast;
  app.start.DriveFree.fill(1e15);  // measured: no DFREE in the loop
  listing::ListingLayout layout = listing::ExampleLayout();
  layout.WorkDir = "C:\\ZLTWORK\\";
  listing::CopyDescriptionFields(layout);
  listing::WorkIndex wi;
  wi.ListingPath = "C:\\DIR1.TXT";
  listing::BuildIndex(fs, layout, wi);
  areas::ConfState conf;
  areas::AreaTable table;
  browser::BrowserState bs;
  bs.AreaPathOfList = "C:\\FILES\\";
  browser::Browser b{app, layout, wi, conf, table, bs};
  for (int i = 1; i <= n; ++i) wi.EntryTags[static_cast<std::size_t>(i)] = 1;
  wi.TaggedBytes = 2048.0 * n;
  commands::MoveRun run;
  run.target = {"C:\\DIR2.TXT", "C:\\FILES2\\", "Target", 0, 2};
  const auto t0 = Clock::now();
  const commands::MoveTotals totals = commands::MoveTaggedFiles(b, run);
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  std::size_t moved = 0;
  for (const auto& e : fs::directory_iterator(root + "/FILES2")) moved += e.is_regular_file();
  if (totals.files != n || moved != static_cast<std::size_t>(n) || wi.EntryCount != 0) {
    std::fprintf(stderr, "move_bench: %d of %d moved, %zu files at the target, %lld left\n",
                 totals.files, n, moved, static_cast<long long>(wi.EntryCount));
    std::exit(1);
  }
  return s;
}

double BaselineRun(const std::string& root, int n, bool fast) {
  Prepare(root, n);
  const auto t0 = Clock::now();
  int log = ::open((root + "/DIR2.TXT").c_str(), O_WRONLY | O_APPEND);
  const std::string entry(100, 'e');
  std::vector<char> buf(4096);
  for (int i = 1; i <= n; ++i) {
    const std::string from = root + "/FILES/" + Name(i), to = root + "/FILES2/" + Name(i);
    if (fast) {
      fs::rename(from, to);
    } else {
      int in = ::open(from.c_str(), O_RDONLY), out = ::open(to.c_str(), O_WRONLY | O_CREAT, 0644);
      ssize_t r;
      while ((r = ::read(in, buf.data(), buf.size())) > 0) {
        if (::write(out, buf.data(), static_cast<std::size_t>(r)) != r) std::exit(2);
      }
      ::fsync(out);
      ::close(in);
      ::close(out);
      fs::remove(from);
    }
    if (::write(log, entry.data(), entry.size()) < 0) std::exit(2);
    ::fsync(log);
  }
  ::close(log);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: move_bench DIR N1 [N2 ...]\n");
    return 2;
  }
  const std::string root = fs::absolute(argv[1]).string() + "/area";
  for (bool fast : {true, false}) {
    double first_per_file = 0;
    for (int a = 2; a < argc; ++a) {
      const int n = std::atoi(argv[a]);
      const double move = MoveRun(root, n, fast);
      const double base = BaselineRun(root, n, fast);
      const double per_file = move / n;
      if (first_per_file == 0) first_per_file = per_file;
      std::printf(
          "%-9s %6d files: %7.3f s (%6.1f us/file), baseline %7.3f s, ratio %5.2f, "
          "per-file cost vs first size %4.2f\n",
          fast ? "fast move" : "copy move", n, move, per_file * 1e6, base, move / base,
          per_file / first_per_file);
    }
  }
  fs::remove_all(root);
  return 0;
}
