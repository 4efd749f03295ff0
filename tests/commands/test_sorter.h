// A stand-in for the VIVOZIDO built-in in unit tests: sorts the input file's
// lines by the column ranges of its arguments (":d" descending), stably, and
// records how it was called. Sorting itself is the sorter's business; these
// tests hold the key file, the arguments and the read-back.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dos/files.h"
#include "dos/shell/shell.h"

namespace commands_test {

struct SorterCalls {
  std::vector<std::vector<std::string>> args;  // words after the command name, per call
  std::vector<std::string> inputs;             // the input file's bytes, per call
  // Tampering for failure tests: drop the last line, repeat the first one.
  bool drop_last = false;
  bool repeat_first = false;
};

struct Range {
  std::size_t first = 1, last = 0;
  bool desc = false;
};

inline std::vector<Range> ParseRanges(const std::vector<std::string>& args) {
  std::vector<Range> out;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& w = args[i];
    auto dash = w.find('-');
    if (dash == std::string::npos || dash == 0) continue;  // the width number, -q
    Range r;
    r.first = std::stoul(w.substr(0, dash));
    r.last = std::stoul(w.substr(dash + 1));
    r.desc = w.find(":d") != std::string::npos;
    out.push_back(r);
  }
  return out;
}

inline void RegisterTestSorter(dos::Shell& shell, SorterCalls& calls) {
  shell.Register("VIVOZIDO", [&calls](dos::CommandContext& ctx) {
    calls.args.push_back(ctx.args);
    calls.inputs.push_back(dos::ReadAllBytes(ctx.fs, ctx.args.at(0)));
    std::vector<std::string> lines = dos::ReadAllLines(ctx.fs, ctx.args.at(0));
    std::vector<Range> ranges = ParseRanges(ctx.args);
    if (ranges.empty()) ranges.push_back(Range{});
    auto cut = [](const std::string& s, const Range& r) {
      if (r.first > s.size()) return std::string();
      std::size_t n = r.last == 0 ? std::string::npos : r.last - r.first + 1;
      return s.substr(r.first - 1, n);
    };
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
      for (const Range& r : ranges) {
        std::string ka = cut(a, r), kb = cut(b, r);
        int c = ka.compare(kb);  // std::string compares bytes as unsigned char
        if (c != 0) return r.desc ? c > 0 : c < 0;
      }
      return false;
    });
    if (calls.drop_last && !lines.empty()) lines.pop_back();
    if (calls.repeat_first && lines.size() > 1) lines.back() = lines.front();
    dos::TextWriter out(ctx.fs, ctx.args.at(1));
    for (const auto& l : lines) out.WriteLine(l);
    out.Close();
    return 0;
  });
}

}  // namespace commands_test
