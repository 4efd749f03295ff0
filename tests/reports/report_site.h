// A report run on a small BBS of one BbsType (tests/fixtures): the site,
// a headless console on a virtual clock, the shell with the outside
// commands (the duplicate checker's sorter), and an App configured from
// the site's ZOLT.CFG and Vevorev.cfg as start-up configures it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/headless_site.h"
#include "dos/clock.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "fixtures/site.h"
#include "listing/idx.h"
#include "outside/commands.h"
#include "reports/report_run.h"
#include "reports/run_report.h"
#include "screen/screen_state.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "startup/config.h"
#include "startup/lab_config.h"
#include "video/headless.h"

namespace reports_test {

using test_common::Cont;
using test_common::Line;

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

struct ReportSite {
  zolt::fixtures::Site site;
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  dos::Fs fs;
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  reports::ReportHooks hooks;
  std::vector<std::string> progress;

  explicit ReportSite(zolt::fixtures::SiteSpec spec)
      : site(std::move(spec)), fs(test_common::DriveC(site.root())) {
    outside::RegisterCommands(shell);
    state.SetRows(25);
    console.SetIdleLimitMs(60'000);
    // 2026-12-21 12:00 local.
    clock.SetLocal({2026, 12, 21, 12, 0, 0, 0});
    EXPECT_EQ(startup::ReadConfig(fs, app.settings, app.layout), 0);
    EXPECT_TRUE(startup::ReadLabConfig(fs, app.start.LabConfig));
    const startup::LabDerived lab = startup::DeriveFromLabConfig(app.start.LabConfig);
    app.start.MaxDescLines = lab.MaxDescLines;
    app.start.BlankAfterMultiLine = lab.BlankAfterMultiLine;
    app.start.WorkDir = "C:\\ZLTWORK\\";
    // Sounds on, so the tones a function gives can be counted.
    state.SoundOn = 1;
  }

  // A run without a terminal: progress lines are collected.
  void Unattended() {
    hooks.Progress = [this](const std::string& l) { progress.push_back(l); };
  }

  // A function from the conference screen (caller 1) or the area screen (2).
  void Run(const std::string& letter, int caller = 1, int conf = 0, int area = 1) {
    reports::ReportRequest r;
    r.NodeCount = app.settings.NodeCount;
    r.ReportKey = letter;
    r.CurrentConf = conf;
    r.CurrentArea = area;
    r.ReportCaller = caller;
    reports::RunReport(app, hooks, r);
  }
  // A command-line run: mode "T", "F" or "LIST" of a command line.
  void Batch(const std::string& mode, const std::string& command_line) {
    reports::RunCommandLineReport(app, hooks, command_line + " ", mode, 0, 1);
  }

  std::string Read(const std::string& dos) const { return site.ReadFile(dos); }
  bool Has(const std::string& dos) const { return !fs.FindHost(dos).empty(); }
  void Write(const std::string& dos, const std::string& bytes) const {
    dos::WriteAllBytes(fs, dos, bytes);
  }
  void Append(const std::string& dos, const std::string& bytes) const {
    Write(dos, (Has(dos) ? Read(dos) : std::string()) + bytes);
  }

  // The .IDX of a listing as the listing writer lays it out (the fixture
  // writes listings only).
  void WriteIdx(const std::string& listing) const {
    const listing::ListingLayout layout = listing::ExampleLayout();
    const std::string text = Read(listing);
    std::string idx = listing::HeaderIdxRecord(static_cast<std::int64_t>(text.size()), 0, 0, 0);
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      if (line.size() > 25 && (line[25] == '-' || line[25] == '/')) {
        idx += listing::EntryIdxRecord(layout, line, static_cast<std::int64_t>(at));
      }
      at = end + 2;
    }
    Write(listing::IndexFileName(listing), idx);
  }
};

// Rows of the headless screen from..to, as text.
inline std::vector<std::string> Rows(const video::HeadlessConsole& c, int from, int to) {
  std::vector<std::string> r;
  for (int i = from; i <= to; ++i) r.push_back(c.RowText(i));
  return r;
}

}  // namespace reports_test
