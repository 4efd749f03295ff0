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
#include "common/headless_site.h"
#include "dos/cp437.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/work_index.h"
#include "listing/writer.h"
#include "tools/tools_state.h"

namespace browser_test {

using test_common::Cont;
using test_common::Line;
using test_common::MapOf;

// "FILE01.ZIP" ... : n entries of 1024 bytes each with the description "Entry k".
inline std::vector<std::string> NumberedListing(int n) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) {
    std::string name = "FILE" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".ZIP";
    lines.push_back(Line(name, 1024, "03-15-95", "Entry " + std::to_string(k)));
  }
  return lines;
}

struct BrowserSite : test_common::HeadlessSite {
  areas::ConfState conf;
  areas::AreaTable table;
  browser::BrowserState bs;
  browser::Browser b{app, layout, wi, conf, table, bs};
  browser::CommandTable commands;
  tools::ToolsState tools;       // the tool keys' drive table
  std::vector<std::string> ran;  // command lines of the recorded programs

  BrowserSite() {
    auto& s = app.settings;
    s.ViewHeader[0] = " Filename      Date      Description";
    s.ViewHeader[1] = " Filename      Date     │ Size  St │"_cp.str();
    s.NameFormat = "\\          \\";
    s.DateFormatTemplate = " \\      \\ ";
    s.DescFormat = "\\" + std::string(43, ' ') + "\\";
    s.SizeFormat = "####k";
    s.DescPaneColumn = 80;  // pane off unless a test wants it
    s.NoExitPrompt = true;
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

  // Registers a built-in that records its command line instead of running.
  void Record(const std::string& name) {
    shell.Register(name, [this, name](dos::CommandContext& c) {
      std::string line = name;
      for (const auto& a : c.args) line += " " + a;
      ran.push_back(line);
      return 0;
    });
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
