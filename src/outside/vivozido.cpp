#include "outside/vivozido.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace outside {

namespace {

struct Line {
  std::uint64_t prefix;  // the first 8 bytes of the sort key, big-endian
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

// The first 8 bytes of the key the ranges make: each range fills its full
// width, descending ranges with inverted bytes; a line too short for a
// range is padded with the byte that sorts the shorter text first. Equal
// prefixes are then settled by the full comparison.
std::uint64_t Prefix(const char* p, std::size_t len, const std::vector<SortRange>& ranges) {
  std::uint64_t k = 0;
  int filled = 0;
  for (const auto& r : ranges) {
    std::size_t end = r.last == 0 ? std::numeric_limits<std::size_t>::max() : r.last;
    for (std::size_t pos = r.first - 1; pos < end && filled < 8; ++pos) {
      unsigned b;
      if (pos < len) {
        b = static_cast<unsigned char>(p[pos]);
        if (r.descending) b = 255 - b;
      } else {
        if (r.last == 0) return filled == 0 ? 0 : k << (8 * (8 - filled));  // open range: last

        b = r.descending ? 255 : 0;
      }
      k = (k << 8) | b;
      ++filled;
    }
    if (filled == 8) return k;
  }
  return filled == 0 ? 0 : k << (8 * (8 - filled));
}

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

std::string SortText(std::string_view input, const std::vector<SortRange>& given) {
  std::vector<SortRange> ranges = given;
  if (ranges.empty()) ranges.push_back(SortRange{1, 0, false});  // the whole line
  std::size_t eof = input.find('\x1a');
  if (eof != std::string_view::npos) input = input.substr(0, eof);

  std::vector<Line> lines;
  lines.reserve(input.size() / 16 + 1);
  const char* p = input.data();
  const std::size_t n = input.size();
  std::size_t start = 0;
  std::size_t total = 0;
  for (std::size_t i = 0; i < n;) {
    char c = p[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    std::size_t len = i - start;
    lines.push_back({Prefix(p + start, len, ranges), p + start, static_cast<std::uint32_t>(len),
                     static_cast<std::uint32_t>(lines.size())});
    total += len;
    i += (c == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < n) {
    std::size_t len = n - start;
    lines.push_back({Prefix(p + start, len, ranges), p + start, static_cast<std::uint32_t>(len),
                     static_cast<std::uint32_t>(lines.size())});
    total += len;
  }

  auto less = [&ranges](const Line& a, const Line& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    for (const auto& r : ranges) {
      int c = Cut(a, r).compare(Cut(b, r));
      if (c != 0) return r.descending ? c > 0 : c < 0;
    }
    return a.index < b.index;
  };
  std::sort(lines.begin(), lines.end(), less);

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

}  // namespace outside
