// VIVOZIDO: the line sorter the program runs as
//   VIVOZIDO in out [number] [first-last[:a|:d] ...] [-q]
//
// The leading number is the caller's key-line width plus one; it is
// accepted as given and does not change the order. Without ranges lines
// are ordered ascending by the whole line; with ranges, by each range in
// the order given (":d" descending, ":a" or nothing ascending), columns
// counted from 1. Bytes compare as unsigned values (CP437 order). Lines
// equal in every sorted column keep their input order. The output holds
// exactly the input lines, each ending in CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outside {

struct SortRange {
  std::size_t first = 1;  // 1-based, inclusive
  std::size_t last = 0;   // 0 = to the end of the line
  bool descending = false;
};

struct SortRequest {
  std::string input, output;
  int width = 0;  // the leading number, 0 when absent
  std::vector<SortRange> ranges;
  bool quiet = false;
};

// Parses the words after the command name; false with `error` set when a
// word is not understood.
bool ParseSortArgs(const std::vector<std::string>& args, SortRequest& request, std::string& error);

// Sorts the text lines of `input` (CR LF, LF or CR line ends; a Ctrl+Z
// ends the text) and returns them joined with CR LF.
std::string SortText(std::string_view input, const std::vector<SortRange>& ranges);

// The same order as positions: element i is the 0-based input line that
// SortText puts i-th (for a caller that sorts lines it holds itself).
std::vector<std::uint32_t> SortOrder(std::string_view input, const std::vector<SortRange>& ranges);

}  // namespace outside
