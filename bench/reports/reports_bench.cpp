// reports_bench: the site of the report benchmarks and the runs timed on it.
//   reports_bench gen DIR [AREAS] [ENTRIES]  writes a BBS of one conference
//       with AREAS areas of ENTRIES entries each (500 x 2000 by default),
//       their .IDX files, empty download directories, LISTINGS.TXT (the
//       listing paths, one a line), NAMES.TXT (every entry's name; one name
//       in a hundred is given again) and TERMS.TXT (two words to search for)
//   reports_bench zippy DIR TERM1 TERM2      Zippy Scan for either term
//   reports_bench dupes DIR                  the duplicate checker, all conferences
// A run prints the entries or duplicates it found on stdout.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "demo/bbs_records.h"
#include "demo/host_files.h"
#include "demo/lab_config.h"
#include "demo/zolt_cfg_writer.h"
#include "dos/clock.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "listing/idx.h"
#include "listing/layout.h"
#include "outside/commands.h"
#include "reports/dupe_checker.h"
#include "reports/listing_scans.h"
#include "reports/run_report.h"
#include "screen/screen_state.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "startup/config.h"
#include "startup/lab_config.h"
#include "video/headless.h"

namespace {

namespace fs = std::filesystem;

// A pseudo-word of 5 to 8 letters, the same for the same seed.
std::string Word(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> len(5, 8), letter(0, 25);
  std::string w;
  for (int i = len(rng); i > 0; --i) w += static_cast<char>('a' + letter(rng));
  w[0] = static_cast<char>(w[0] - 32);
  return w;
}

// Descriptions of two words: one of 200 common words, one of 5000 rarer
// ones, as real listings spread their words.
struct Vocabulary {
  std::vector<std::string> common, rare;
  explicit Vocabulary(std::mt19937_64& rng) {
    for (int i = 0; i < 200; ++i) common.push_back(Word(rng));
    for (int i = 0; i < 5000; ++i) rare.push_back(Word(rng));
  }
};

std::string EntryLine(const std::string& name, long size, int n, const std::string& a,
                      const std::string& b) {
  std::string l = name;
  l.resize(12, ' ');
  const std::string s = std::to_string(size);
  l += std::string(9 - s.size(), ' ') + s + "  ";
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", 1 + n % 12, 1 + n % 28, 90 + n % 10);
  l += date;
  l += "  ";
  l += a + " for DOS, version " + std::to_string(n % 97) + " " + b;
  return l;
}

int Generate(const std::string& root, int areas, int entries) {
  fs::create_directories(root);
  zolt::demo::ZoltCfg cfg;
  cfg.ConfMax = 0;
  cfg.BbsHome = "C:\\BBS\\";
  cfg.ConfFlags = "Y";
  auto host = [&root](const std::string& rel) { return root + "/" + rel; };
  zolt::demo::WriteHostFile(host("ZOLT.CFG"), zolt::demo::CrLfText(zolt::demo::ZoltCfgLines(cfg)));
  zolt::demo::WriteHostFile(host("Vevorev.cfg"),
                            zolt::demo::LabConfigText(zolt::demo::DefaultLabLines()));
  zolt::demo::WriteHostFile(host("VEVOREV.OPT"),
                            zolt::demo::CrLfText({zolt::demo::LabOptionsLine()}));
  zolt::demo::WriteHostFile(host("ZOLT.INI"), "[drives]\r\nC=" + root + "\r\n");
  zolt::demo::WriteHostFile(host("Confs.dat"),
                            zolt::demo::ConfsDatRecord("Main", "C:\\BBS\\AREAS.LST"));
  std::mt19937_64 rng(20261221);
  const Vocabulary words(rng);
  std::uniform_int_distribution<int> pick_common(0, 199), pick_rare(0, 4999), percent(0, 99);
  std::vector<std::string> given;  // names so far; one in a hundred is given again
  const listing::ListingLayout layout = listing::ExampleLayout();
  std::string list, names, listings;
  for (int a = 1; a <= areas; ++a) {
    const std::string n = std::to_string(a);
    const std::string listing = "C:\\BBS\\DIR" + n;
    list += zolt::demo::AreaRecord(cfg, {listing, "C:\\BBS\\A" + n + "\\", "Area " + n, 0});
    zolt::demo::MakeDirs(host("BBS/A" + n));
    std::string text = "Area " + n + " of the benchmark\r\n\r\n";
    std::string idx = listing::HeaderIdxRecord(0, 0, 0, 0);
    for (int e = 0; e < entries; ++e) {
      std::string name;
      if (!given.empty() && percent(rng) == 0) {
        name = given[std::uniform_int_distribution<std::size_t>(0, given.size() - 1)(rng)];
      } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "F%07zu.ZIP", given.size());
        name = buf;
        given.push_back(name);
      }
      const std::string line =
          EntryLine(name, 1000 + e, e + a, words.common[static_cast<std::size_t>(pick_common(rng))],
                    words.rare[static_cast<std::size_t>(pick_rare(rng))]);
      idx += listing::EntryIdxRecord(layout, line, static_cast<std::int64_t>(text.size()));
      text += line + "\r\n";
      if (e % 4 == 0) text += std::string(31, ' ') + "| Works with " + n + " nodes\r\n";
      names += name + "\n";
    }
    zolt::demo::WriteHostFile(host("BBS/DIR" + n), text);
    zolt::demo::WriteHostFile(host("BBS/DIR" + n + ".IDX"), idx);
    listings += root + "/BBS/DIR" + n + "\n";
  }
  zolt::demo::WriteHostFile(host("BBS/AREAS.LST"), list);
  zolt::demo::WriteHostFile(host("NAMES.TXT"), names);
  zolt::demo::WriteHostFile(host("LISTINGS.TXT"), listings);
  // Two search terms a sysop might type: a common word and a rare one.
  zolt::demo::WriteHostFile(host("TERMS.TXT"), words.common[17] + "\n" + words.rare[4242] + "\n");
  return 0;
}

struct Run {
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  dos::Fs fs;
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};

  explicit Run(const std::string& root) : fs(dos::DriveMap::Load(root), 'C', "\\") {
    outside::RegisterCommands(shell);
    if (startup::ReadConfig(fs, app.settings, app.layout) != 0 ||
        !startup::ReadLabConfig(fs, app.start.LabConfig)) {
      std::fprintf(stderr, "reports_bench: %s is no generated site\n", root.c_str());
      std::exit(1);
    }
    app.start.MaxDescLines = startup::DeriveFromLabConfig(app.start.LabConfig).MaxDescLines;
    app.start.WorkDir = "C:\\ZLTWORK\\";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: reports_bench gen|zippy|dupes DIR ...\n", stderr);
    return 2;
  }
  const std::string what = argv[1];
  const std::string root = fs::absolute(argv[2]).string();
  if (what == "gen") {
    return Generate(root, argc > 3 ? std::atoi(argv[3]) : 500,
                    argc > 4 ? std::atoi(argv[4]) : 2000);
  }
  fs::current_path(root);
  Run r(root);
  reports::ReportRun run(r.app);
  reports::ReportRequest req;
  run.layout = listing::ExampleLayout();
  run.layout.WorkDir = "C:\\ZLTWORK\\";
  listing::CopyDescriptionFields(run.layout);
  run.area_settings.BbsType = r.app.settings.BbsType;
  run.area_settings.AreaRecLength = r.app.settings.AreaRecLength;
  run.area_settings.AreaDirFilePos = r.app.settings.AreaDirFilePos;
  run.area_settings.AreaDirFileLen = r.app.settings.AreaDirFileLen;
  run.area_settings.AreaPathPos = r.app.settings.AreaPathPos;
  run.area_settings.AreaPathLen = r.app.settings.AreaPathLen;
  run.area_settings.AreaNamePos = r.app.settings.AreaNamePos;
  run.area_settings.AreaNameLen = r.app.settings.AreaNameLen;
  run.area_settings.BbsHome = r.app.settings.BbsHome;
  run.NodeCount = "1";
  run.hooks.Progress = [](const std::string&) {};  // unattended: no pauses
  if (what == "zippy" && argc == 5) {
    run.Function = reports::kZippyScan;
    reports::SearchTerms terms;
    reports::ParseSearchTerms(std::string(argv[3]) + "|" + argv[4], terms);
    std::printf("%ld\n", reports::ZippyScanTo(run, terms, "TEMP.TXT"));
    return 0;
  }
  if (what == "dupes") {
    run.Function = reports::kDupeChecker;
    reports::DupeRun d;
    reports::CollectDupeSources(run, startup::BuildConfSelection("D", r.app.settings.ConfMax), d);
    reports::CheckDupes(run, d);
    std::printf("%ld\n", d.Found[0]);
    return 0;
  }
  std::fputs("usage: reports_bench gen|zippy|dupes DIR ...\n", stderr);
  return 2;
}
