// A headless program for the command tests: a temporary drive C:, the
// console on a virtual clock, the shell with a test sorter, an App and the
// example listing layout with the work directory C:\ZLTWORK\.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/sort_listing.h"
#include "commands/test_sorter.h"
#include "common/headless_site.h"
#include "listing/entry.h"
#include "listing/work_index.h"
#include "listing/writer.h"

namespace commands_test {

using test_common::Cont;
using test_common::Line;
using test_common::MapOf;

struct CommandsSite : test_common::HeadlessSite {
  SorterCalls sorter;

  CommandsSite() {
    state.StatusRow = 24;
    state.LastRow = 25;
  }

  void UseTestSorter() { RegisterTestSorter(shell, sorter); }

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

}  // namespace commands_test
