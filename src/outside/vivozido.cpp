#include "outside/vivozido.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>

namespace outside {

namespace {

// Bytes of the sort key held in a line's key words.
constexpr int kKeyBytes = 16;

struct Line {
  std::uint64_t key[2];  // the first 16 bytes of the sort key, big-endian
  const char* text;
  std::uint32_t size;
  std::uint32_t index;  // input position: equal keys keep their order
};

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool ParseRange(std::string_view word, SortRange& r) {
  std::size_t dash = word.find('-');
  if (dash == std::string_view::npos || dash == 0) return false;
  std::string_view first = word.substr(0, dash);
  std::string_view rest = word.substr(dash + 1);
  std::string_view last = rest;
  r.descending = false;
  std::size_t colon = rest.find(':');
  if (colon != std::string_view::npos) {
    last = rest.substr(0, colon);
    std::string dir = Lower(rest.substr(colon + 1));
    if (dir == "d") {
      r.descending = true;
    } else if (dir != "a") {
      return false;
    }
  }
  if (!AllDigits(first) || !AllDigits(last) || first.size() > 9 || last.size() > 9) return false;
  r.first = std::stoul(std::string(first));
  r.last = std::stoul(std::string(last));
  return r.first >= 1 && r.last >= r.first;
}

std::string_view Cut(const Line& l, const SortRange& r) {
  std::size_t from = r.first - 1;
  if (from >= l.size) return {};
  std::size_t n = r.last == 0 ? l.size - from : std::min<std::size_t>(r.last - from, l.size - from);
  return {l.text + from, n};
}

// Where the first 16 bytes of the key the ranges make come from: each
// range fills its full width, descending ranges with inverted bytes; a line
// too short for a range is padded with the byte that sorts the shorter text
// first (an open range, always the last one used, pads with 0). Equal keys
// are then settled by the full comparison.
struct KeyMap {
  std::size_t pos[kKeyBytes] = {};
  unsigned char flip[kKeyBytes] = {};  // 0xFF: descending
  unsigned char pad[kKeyBytes] = {};
  int bytes = 0;
  bool whole_line = false;  // one open ascending range from column 1
};

KeyMap MakeKeyMap(const std::vector<SortRange>& ranges) {
  KeyMap m;
  m.whole_line =
      ranges.size() == 1 && ranges[0].first == 1 && ranges[0].last == 0 && !ranges[0].descending;
  for (const auto& r : ranges) {
    std::size_t end = r.last == 0 ? std::numeric_limits<std::size_t>::max() : r.last;
    for (std::size_t pos = r.first - 1; pos < end && m.bytes < kKeyBytes; ++pos) {
      m.pos[m.bytes] = pos;
      m.flip[m.bytes] = r.descending ? 0xFF : 0;
      m.pad[m.bytes] = r.last == 0 ? 0 : (r.descending ? 0xFF : 0);
      ++m.bytes;
    }
    if (m.bytes == kKeyBytes || r.last == 0) break;
  }
  return m;
}

std::uint64_t BigEndian64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

void MakeKey(const char* p, std::size_t len, const KeyMap& m, Line& line) {
  if (m.whole_line && len >= kKeyBytes) {
    line.key[0] = BigEndian64(p);
    line.key[1] = BigEndian64(p + 8);
    return;
  }
  unsigned char k[kKeyBytes] = {};
  for (int i = 0; i < m.bytes; ++i) {
    const std::size_t pos = m.pos[i];
    k[i] = pos < len ? static_cast<unsigned char>(static_cast<unsigned char>(p[pos]) ^ m.flip[i])
                     : m.pad[i];
  }
  line.key[0] = BigEndian64(reinterpret_cast<const char*>(k));
  line.key[1] = BigEndian64(reinterpret_cast<const char*>(k) + 8);
}

unsigned KeyByte(const Line& l, int i) {
  return static_cast<unsigned>(l.key[0] >> (8 * (7 - i))) & 0xFF;
}

// Stable LSD radix sort on the first key word; a byte that is the same in
// every line costs no pass.
void RadixSort(std::vector<Line>& lines) {
  const std::size_t n = lines.size();
  if (n < 2) return;
  std::array<std::array<std::uint32_t, 256>, 8> count{};
  for (const Line& l : lines) {
    for (int i = 0; i < 8; ++i) ++count[static_cast<std::size_t>(i)][KeyByte(l, i)];
  }
  std::vector<Line> other(n);
  for (int i = 7; i >= 0; --i) {
    auto& c = count[static_cast<std::size_t>(i)];
    if (c[KeyByte(lines[0], i)] == n) continue;
    std::uint32_t sum = 0;
    for (auto& v : c) {
      const std::uint32_t here = v;
      v = sum;
      sum += here;
    }
    for (const Line& l : lines) other[c[KeyByte(l, i)]++] = l;
    lines.swap(other);
  }
}

// End of the line starting at `from`: the next CR or LF, or `n`.
class LineEnds {
 public:
  LineEnds(const char* p, std::size_t n) : p_(p), n_(n), cr_(Find('\r', 0)), lf_(Find('\n', 0)) {}
  std::size_t Next(std::size_t from) {
    if (cr_ < from) cr_ = Find('\r', from);
    if (lf_ < from) lf_ = Find('\n', from);
    return std::min(cr_, lf_);
  }

 private:
  std::size_t Find(char c, std::size_t from) const {
    if (from >= n_) return n_;
    const void* hit = std::memchr(p_ + from, c, n_ - from);
    return hit == nullptr ? n_ : static_cast<std::size_t>(static_cast<const char*>(hit) - p_);
  }
  const char* p_;
  std::size_t n_;
  std::size_t cr_, lf_;
};

}  // namespace

bool ParseSortArgs(const std::vector<std::string>& args, SortRequest& request, std::string& error) {
  if (args.size() < 2) {
    error = "Required parameter missing";
    return false;
  }
  request = SortRequest{};
  request.input = args[0];
  request.output = args[1];
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& w = args[i];
    std::string lw = Lower(w);
    if (lw == "-q" || lw == "/q") {
      request.quiet = true;
    } else if (AllDigits(w) && request.ranges.empty() && request.width == 0 && w.size() < 9) {
      request.width = std::stoi(w);
    } else {
      SortRange r;
      if (!ParseRange(w, r)) {
        error = "Invalid parameter - " + w;
        return false;
      }
      request.ranges.push_back(r);
    }
  }
  return true;
}

namespace {

// The lines of `input` in sorted order (views into it).
std::vector<Line> SortedLines(std::string_view input, const std::vector<SortRange>& given,
                              std::size_t& total) {
  std::vector<SortRange> ranges = given;
  if (ranges.empty()) ranges.push_back(SortRange{1, 0, false});  // the whole line
  std::size_t eof = input.find('\x1a');
  if (eof != std::string_view::npos) input = input.substr(0, eof);

  std::vector<Line> lines;
  lines.reserve(input.size() / 16 + 1);
  const char* p = input.data();
  const std::size_t n = input.size();
  total = 0;
  const KeyMap key_map = MakeKeyMap(ranges);
  const auto add = [&](std::size_t start, std::size_t len) {
    Line l{{0, 0},
           p + start,
           static_cast<std::uint32_t>(len),
           static_cast<std::uint32_t>(lines.size())};
    MakeKey(l.text, len, key_map, l);
    lines.push_back(l);
    total += len;
  };
  LineEnds ends(p, n);
  std::size_t start = 0;
  while (start < n) {
    const std::size_t i = ends.Next(start);
    if (i == n) {
      add(start, n - start);  // a last line without an end
      break;
    }
    add(start, i - start);
    start = i + ((p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1);
  }

  // Radix passes order the lines by their first 8 key bytes, equal ones in
  // input order; only runs of equal first words need comparing.
  RadixSort(lines);
  auto less = [&ranges](const Line& a, const Line& b) {
    if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
    for (const auto& r : ranges) {
      int c = Cut(a, r).compare(Cut(b, r));
      if (c != 0) return r.descending ? c > 0 : c < 0;
    }
    return a.index < b.index;
  };
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j].key[0] == lines[i].key[0]) ++j;
    if (j - i > 1) {
      std::sort(lines.begin() + static_cast<std::ptrdiff_t>(i),
                lines.begin() + static_cast<std::ptrdiff_t>(j), less);
    }
    i = j;
  }
  return lines;
}

}  // namespace

std::string SortText(std::string_view input, const std::vector<SortRange>& ranges) {
  std::size_t total = 0;
  const std::vector<Line> lines = SortedLines(input, ranges, total);
  std::string out;
  out.resize(total + 2 * lines.size());
  char* o = out.data();
  for (const auto& l : lines) {
    std::copy(l.text, l.text + l.size, o);
    o += l.size;
    *o++ = '\r';
    *o++ = '\n';
  }
  return out;
}

std::vector<std::uint32_t> SortOrder(std::string_view input, const std::vector<SortRange>& ranges) {
  std::size_t total = 0;
  const std::vector<Line> lines = SortedLines(input, ranges, total);
  std::vector<std::uint32_t> order(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) order[i] = lines[i].index;
  return order;
}

}  // namespace outside
