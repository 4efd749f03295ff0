// A headless browser for the tests: a temporary drive C: with a listing
// C:\DIR1.TXT and its download directory C:\FILES\, the console on a
// virtual clock, an App with the demo's browser settings, the work index
// and one Browser over them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/area_table.h"
#include "browser/browser.h"
#include "browser/browser_screen.h"
#include "browser/command_table.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/shell/shell.h"
#include "dos/temp_dir.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/work_index.h"
#include "listing/writer.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "video/headless.h"

namespace browser_test {

inline dos::DriveMap MapOf(const std::string& root) {
  dos::DriveMap m;
  m.drives['C'] = root;
  return m;
}

// A first line of the example layout: name 1-12, size ending in column 21,
// date 24-31, description from 34.
inline std::string Line(const std::string& name, long size, const std::string& date,
                        const std::string& desc) {
  std::string l = name;
  l.resize(12, ' ');
  std::string s = std::to_string(size);
  l += std::string(9 - std::min<std::size_t>(9, s.size()), ' ') + s;
  l.resize(23, ' ');
  l += date;
  l.resize(33, ' ');
  l += desc;
  return l;
}
inline std::string Cont(const std::string& text) {
  return std::string(31, ' ') + "| " + text;
}

// "FILE01.ZIP" ... : n entries of 1024 bytes each with the description "Entry k".
inline std::vector<std::string> NumberedListing(int n) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) {
    std::string name = "FILE" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".ZIP";
    lines.push_back(Line(name, 1024, "03-15-95", "Entry " + std::to_string(k)));
  }
  return lines;
}

struct BrowserSite {
  dos_test::TempDir dir;
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  dos::Fs fs{MapOf(dir.path()), 'C', "\\"};
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  listing::ListingLayout layout = MakeLayout();
  listing::WorkIndex wi;
  areas::ConfState conf;
  areas::AreaTable table;
  browser::BrowserState bs;
  browser::Browser b{app, layout, wi, conf, table, bs};
  browser::CommandTable commands;
  std::vector<std::string> ran;  // command lines of the recorded programs

  BrowserSite() {
    state.SetRows(25);
    console.SetIdleLimitMs(60'000);
    auto& s = app.settings;
    s.ViewHeader[0] = " Filename      Date      Description";
    s.ViewHeader[1] = " Filename      Date     │ Size  St │"_cp.str();
    s.NameFormat = "\\          \\";
    s.DateFormatTemplate = " \\      \\ ";
    s.DescFormat = "\\" + std::string(43, ' ') + "\\";
    s.SizeFormat = "####k";
    s.DescPaneColumn = 80;  // pane off unless a test wants it
    s.NoExitPrompt = "Y";
    s.FirstLineColour = "@X0B";
    s.NextLineColour = "@X03";
    app.start.StatusWords = {"Yes",     "No",    "Xfer", "Online", "Offline",
                             "Xfering", "ERROR", "(0)",  ""};
    table.AreaDirFile = {"", "C:\\DIR1.TXT"};
    table.AreaPath = {"", "C:\\FILES\\"};
    table.AreaName = {"", "Test Files"};
    table.AreaSort = {0, 1};
    table.AreaCount = 1;
    conf.CurrentArea = 1;
    bs.AreaPathOfList = "C:\\FILES\\";
    dir.Mkdir("FILES");
  }

  static listing::ListingLayout MakeLayout() {
    listing::ListingLayout l = listing::ExampleLayout();
    l.WorkDir = "C:\\ZLTWORK\\";
    l.MaxDescLines = 5;
    listing::CopyDescriptionFields(l);
    return l;
  }

  // Registers a built-in that records its command line instead of running.
  void Record(const std::string& name) {
    shell.Register(name, [this, name](dos::CommandContext& c) {
      std::string line = name;
      for (const auto& a : c.args) line += " " + a;
      ran.push_back(line);
      return 0;
    });
  }

  // Writes C:\DIR1.TXT (lines joined with CR LF) and indexes it.
  void Index(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    dir.Write("DIR1.TXT", text);
    wi = listing::WorkIndex{};
    wi.ListingPath = "C:\\DIR1.TXT";
    listing::BuildIndex(fs, layout, wi);
  }

  // Runs the browser over the scripted keys; the last key must leave.
  browser::LeaveKind Run(const std::string& keys) {
    console.Type(keys);
    return browser::RunBrowser(b, commands);
  }

  // Screen text of a row, 1-based, UTF-8.
  std::string Row(int row) const { return console.RowText(row); }
  std::string Listing() const { return dir.Read("DIR1.TXT"); }
  int BeepsAt(double frequency) const {
    int n = 0;
    for (const auto& beep : console.Beeps())
      if (beep.frequency == frequency) ++n;
    return n;
  }
  std::string FirstLineOf(std::int64_t n) {
    return listing::RightTrim(listing::ReadEntryRecord(fs, layout, wi, n).FirstLine);
  }
};

}  // namespace browser_test
