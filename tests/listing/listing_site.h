// Fixture pieces for listing tests: a site on drive C: and listing lines in
// the example layout.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "dos/clock.h"
#include "dos/paths.h"
#include "listing/layout.h"
#include "listing/temp_site.h"
#include "listing/work_index.h"

namespace zolt_test {

// A first line as the writer writes it: name 1-12, size right-aligned in
// 14-21, date 24-31, description from 34.
inline std::string L(const std::string& name, const std::string& size, const std::string& date,
                     const std::string& desc) {
  std::string line = name;
  line.resize(13, ' ');
  line += std::string(8 - std::min<std::size_t>(8, size.size()), ' ') + size;
  line += "  " + date + "  " + desc;
  return line;
}

// A continuation line with the "| " marker.
inline std::string C(const std::string& text) {
  return std::string(31, ' ') + "| " + text;
}

inline std::string Text(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

class ListingSite : public ::testing::Test {
 protected:
  ListingSite() : fs(site.MakeFs()) {
    layout = listing::ExampleLayout();
    layout.MaxDescLines = 5;
    listing::CopyDescriptionFields(layout);
    layout.WorkDir = "C:\\ZLTWORK\\";
    wi.ListingPath = "C:\\DIR1";
    wi.ConfText = "2";
    wi.AreaNumber = 7;
    dos::DateTime t;
    t.year = 1996;
    t.month = 5;
    t.day = 17;
    t.hour = 10;
    t.minute = 30;
    clock.SetLocal(t);
  }

  std::string Work(const std::string& name) const { return site.Get("ZLTWORK/" + name); }

  TempSite site;
  dos::Fs fs;
  listing::ListingLayout layout;
  listing::WorkIndex wi;
  dos::VirtualClock clock;
};

}  // namespace zolt_test
