// test_common::HeadlessSite: a headless program over one listing in the
// example layout. Drive C: is a fresh temporary directory; the console runs
// on a virtual clock; the App, the example layout (work directory
// C:\ZLTWORK\, five description lines) and a work index are ready. With the
// first and continuation lines of that layout.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/drive_c.h"
#include "common/temp_dir.h"
#include "dos/clock.h"
#include "dos/paths.h"
#include "dos/shell/shell.h"
#include "listing/entry.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "video/headless.h"

namespace test_common {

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

struct HeadlessSite {
  TempDir dir;
  dos::VirtualClock clock;
  video::HeadlessConsole console{clock};
  dos::Fs fs = DriveC(dir.path());
  dos::Shell shell{fs, clock};
  screen::ScreenState state;
  screen::Ui ui{console, fs, shell, state};
  startup::App app{ui};
  listing::ListingLayout layout = MakeLayout();
  listing::WorkIndex wi;

  HeadlessSite() {
    state.SetRows(25);
    console.SetIdleLimitMs(60'000);
  }

  static listing::ListingLayout MakeLayout() {
    listing::ListingLayout l = listing::ExampleLayout();
    l.WorkDir = "C:\\ZLTWORK\\";
    l.MaxDescLines = 5;
    listing::CopyDescriptionFields(l);
    return l;
  }

  // Writes the listing C:\<name> (lines joined with CR LF) and indexes it.
  void Index(const std::vector<std::string>& lines, const std::string& name = "DIR1.TXT") {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    dir.Write(name, text);
    wi = listing::WorkIndex{};
    wi.ListingPath = "C:\\" + name;
    listing::BuildIndex(fs, layout, wi);
  }
};

}  // namespace test_common
