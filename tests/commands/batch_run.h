// A batch run in process: start-up's batch path (startup::Main with the
// command line's tail) on a fixture site, with the real VIVOZIDO unless
// told otherwise, a virtual clock and the progress lines collected.
#pragma once

#include <string>
#include <vector>

#include "commands/batch.h"
#include "commands/batch_console.h"
#include "commands/batch_entries.h"
#include "commands/commands_site.h"
#include "fixtures/site.h"
#include "outside/commands.h"
#include "startup/main_sequence.h"

namespace commands_test {

class BatchRun {
 public:
  explicit BatchRun(zolt::fixtures::SiteSpec spec, bool with_sorter = true)
      : site(std::move(spec)), fs(test_common::DriveC(site.root())), shell(fs, clock) {
    if (with_sorter) outside::RegisterCommands(shell);
    app.hooks.BatchConference = [this](startup::App& a, int conf) {
      commands::RunBatchConference(a, batch, conf);
    };
    app.hooks.LoadedRecords = [this](startup::App&) {
      return static_cast<double>(batch.Index.EntryCount);
    };
    batch.Progress = [this](const std::string& line) { progress.push_back(line); };
  }
  int Run(const std::string& tail) {
    startup::MainOutcome out = startup::Main(app, tail);
    return out.status;
  }
  std::string Listing(int conf, int area) { return site.ReadFile(site.ListingPath(conf, area)); }
  bool Sorted(int conf, int area, const std::vector<Entry>& order) {
    return Listing(conf, area) == ListingText(order);
  }
  bool Untouched(int conf, int area) { return Listing(conf, area) == ListingText(kUnsorted); }

  zolt::fixtures::Site site;
  dos::VirtualClock clock;
  commands::BatchConsole console{clock, nullptr};
  dos::Fs fs;
  dos::Shell shell;
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  commands::BatchState batch;
  std::vector<std::string> progress;
};

}  // namespace commands_test
