// A headless program for the command tests: a temporary drive C:, the
// console on a virtual clock, the shell with a test sorter, an App and the
// example listing layout with the work directory C:\ZLTWORK\.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/sort_listing.h"
#include "commands/test_sorter.h"
#include "dos/clock.h"
#include "dos/shell/shell.h"
#include "dos/temp_dir.h"
#include "listing/entry.h"
#include "listing/work_index.h"
#include "listing/writer.h"
#include "screen/ui.h"
#include "startup/app.h"
#include "video/headless.h"

namespace commands_test {

inline dos::DriveMap MapOf(const std::string& root) {
  dos::DriveMap m;
  m.drives['C'] = root;
  return m;
}

struct CommandsSite {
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
  SorterCalls sorter;

  CommandsSite() {
    state.SetRows(25);
    state.StatusRow = 24;
    state.LastRow = 25;
    console.SetIdleLimitMs(60'000);
  }

  static listing::ListingLayout MakeLayout() {
    listing::ListingLayout l = listing::ExampleLayout();
    l.WorkDir = "C:\\ZLTWORK\\";
    l.MaxDescLines = 5;
    listing::CopyDescriptionFields(l);
    return l;
  }

  void UseTestSorter() { RegisterTestSorter(shell, sorter); }

  // Writes the listing (lines joined with CR LF) as C:\DIR1.TXT and indexes it.
  void Index(const std::vector<std::string>& lines, const std::string& name = "DIR1.TXT") {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    dir.Write(name, text);
    wi = listing::WorkIndex{};
    wi.ListingPath = "C:\\" + name;
    listing::BuildIndex(fs, layout, wi);
  }

  void Sort(int order) {
    commands::SortEnv env{app, layout, wi, 1, nullptr};
    commands::SortListing(env, order);
  }

  // The first lines of FILES.ZLT in index order, right-trimmed.
  std::vector<std::string> FirstLines() {
    std::vector<std::string> out;
    for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
      out.push_back(listing::RightTrim(listing::ReadEntryRecord(fs, layout, wi, n).FirstLine));
    }
    return out;
  }
  // The file names of the index in order.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& l : FirstLines()) out.push_back(listing::RightTrim(l.substr(0, 12)));
    return out;
  }

  std::string WriteAndRead(const std::string& name = "DIR1.TXT") {
    listing::WriteListing(fs, layout, clock, wi, 0);
    return dir.Read(name);
  }
};

// A first line of the example layout.
inline std::string Line(const std::string& name, long size, const std::string& date,
                        const std::string& desc) {
  std::string l = name;
  l.resize(12, ' ');
  std::string s = std::to_string(size);
  l += std::string(9 - std::min<std::size_t>(9, s.size()), ' ') + s;  // size ends in column 21
  l.resize(23, ' ');
  l += date;
  l.resize(33, ' ');
  l += desc;
  return l;
}
inline std::string Cont(const std::string& text) {
  return std::string(31, ' ') + "| " + text;
}

}  // namespace commands_test
