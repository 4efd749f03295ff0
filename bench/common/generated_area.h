// The generated area of the benchmarks: entries with unique random names
// (a letter, the entry's id in six base-36 digits, a letter, ".ZIP"), a
// size, a date, a description of at most the field's 45 characters and 0-18
// continuation lines, every line already in the form the listing writer
// writes (so a listing written back is the same bytes, reordered).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct GeneratedEntry {
  std::string name;
  std::string text;  // the first line and the continuation lines, CR LF ended
};

inline const std::string kGeneratedHeader = "Files of the benchmark area\r\n\r\n";

// The entries in listing order (deterministic for a seed).
inline std::vector<GeneratedEntry> GenerateEntries(long entries, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> ids(static_cast<std::size_t>(entries));
  std::iota(ids.begin(), ids.end(), 0u);
  std::shuffle(ids.begin(), ids.end(), rng);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static const char* const kWords[] = {"utility", "game",      "the",     "best", "DOS", "archive",
                                       "for",     "shareware", "version", "with", "new", "text"};
  const auto words = [&](std::size_t most) {
    std::string s;
    const std::size_t want = 8 + rng() % (most - 8);
    while (s.size() < want) {
      if (!s.empty()) s += ' ';
      s += kWords[rng() % 12];
    }
    s.resize(std::min(s.size(), most));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  std::vector<GeneratedEntry> all;
  all.reserve(ids.size());
  char line[128];
  for (std::uint32_t id : ids) {
    GeneratedEntry e;
    e.name = kLetters[rng() % 26];
    for (std::uint32_t v = id, k = 0; k < 6; ++k, v /= 36) e.name += kLetters[v % 36];
    e.name += kLetters[rng() % 36];
    e.name += ".ZIP";
    std::snprintf(line, sizeof line, "%-12s %8u  %02u-%02u-%02u  ", e.name.c_str(),
                  static_cast<unsigned>(rng() % 9000000), static_cast<unsigned>(1 + rng() % 12),
                  static_cast<unsigned>(1 + rng() % 28), static_cast<unsigned>(rng() % 100));
    e.text = line + words(45) + "\r\n";
    for (unsigned c = 0, n = rng() % 19; c < n; ++c) {
      e.text += std::string(31, ' ') + "| " + words(45) + "\r\n";
    }
    all.push_back(std::move(e));
  }
  return all;
}

}  // namespace bench
