// adopt_bench: AdoptFiles over a directory of unlisted files, against a
// baseline of the bare file work in the same run.
//
//   adopt_bench DIR N1 [N2 ...]
//
// For each N it builds an area whose listing has N entries and whose
// download directory holds those N files plus N unlisted ones, and adopts
// every unlisted file without questions and without the lab (the user
// file, transfer log and listing written as the command writes them). The
// baseline lists the directory, opens each file, writes one 96-byte record
// and appends one transfer-log line per adopted file and writes the
// listing once. Printed: seconds, microseconds per file, the ratio to the
// baseline, and per-file cost at each N relative to the first N (1.0 =
// linear). Exits 1 when a file was left out.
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
#include "commands/adopt.h"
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

std::string Name(char kind, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%07d.ZIP", kind, i);
  return buf;
}

void Prepare(const std::string& root, int n) {
  fs::remove_all(root);
  fs::create_directories(root + "/FILES");
  std::string listing;
  const std::string bytes(512, 'x');
  for (int i = 1; i <= n; ++i) {
    std::string l = Name('L', i);
    l.resize(12, ' ');
    l += "      512  03-15-95  Listed file " + std::to_string(i) + "\r\n";
    listing += l;
    std::ofstream(root + "/FILES/" + Name('L', i), std::ios::binary) << bytes;
    std::ofstream(root + "/FILES/" + Name('U', i), std::ios::binary) << bytes;
  }
  std::ofstream(root + "/DIR1.TXT", std::ios::binary) << listing;
  std::ofstream(root + "/DOWNLOAD.TXT", std::ios::binary);
}

double AdoptRun(const std::string& root, int n) {
  Prepare(root, n);
  dos::VirtualClock clock;
  video::HeadlessConsole console(clock);
  console.SetIdleLimitMs(1'000'000'000);  // polled once per file, never waiting
  dos::DriveMap map;
  map.drives['C'] = root;
  dos::Fs fs(map, 'C', "\\");
  dos::Shell shell(fs, clock);
  outside::RegisterCommands(shell);
  screen::ScreenState state;
  state.SetRows(25);
  screen::Ui ui{console, fs, shell, state};
  startup::App app(ui);
  app.settings.BbsType = 1;
  app.settings.ConfMax = 0;  // the default uploader, no question
  app.settings.DefaultUploader = "SYSOP";
  app.settings.TransferLog = "C:\\DOWNLOAD.TXT";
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
  commands::AdoptRun run;
  run.spec = "C:\\FILES\\*.*";
  run.directory = "C:\\FILES\\";
  run.auto_all = true;
  run.lab = false;
  const auto t0 = Clock::now();
  const commands::AdoptTotals totals = commands::AdoptFiles(b, run, {});
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  if (totals.adopted != n || wi.EntryCount != 2 * n) {
    std::fprintf(stderr, "adopt_bench: %d of %d adopted, %lld entries\n", totals.adopted, n,
                 static_cast<long long>(wi.EntryCount));
    std::exit(1);
  }
  return s;
}

double BaselineRun(const std::string& root, int n) {
  Prepare(root, n);
  const auto t0 = Clock::now();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root + "/FILES")) names.push_back(e.path().string());
  int records = ::open((root + "/FILES.ZLT").c_str(), O_WRONLY | O_CREAT, 0644);
  int log = ::open((root + "/DOWNLOAD.TXT").c_str(), O_WRONLY | O_APPEND);
  const std::string record(96, 'r'), line(50, 'l');
  off_t at = 0;
  for (const auto& path : names) {
    if (path.find("/U") == std::string::npos) continue;
    int f = ::open(path.c_str(), O_RDONLY);
    ::close(f);
    if (::pwrite(records, record.data(), record.size(), at) < 0) std::exit(2);
    at += static_cast<off_t>(record.size());
    if (::write(log, line.data(), line.size()) < 0) std::exit(2);
    ::fdatasync(log);
  }
  ::close(records);
  ::close(log);
  std::ofstream out(root + "/DIR1.NEW", std::ios::binary);
  const std::string entry(40, 'e');
  for (int i = 0; i < 2 * n; ++i) out << entry << "\r\n";
  out.close();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: adopt_bench DIR N1 [N2 ...]\n");
    return 2;
  }
  const std::string root = fs::absolute(argv[1]).string() + "/area";
  double first_per_file = 0;
  for (int a = 2; a < argc; ++a) {
    const int n = std::atoi(argv[a]);
    const double adopt = AdoptRun(root, n);
    const double base = BaselineRun(root, n);
    const double per_file = adopt / n;
    if (first_per_file == 0) first_per_file = per_file;
    std::printf(
        "adopt %6d files: %7.3f s (%6.1f us/file), baseline %7.3f s, ratio %5.2f, "
        "per-file cost vs first size %4.2f\n",
        n, adopt, per_file * 1e6, base, adopt / base, per_file / first_per_file);
  }
  fs::remove_all(root);
  return 0;
}
