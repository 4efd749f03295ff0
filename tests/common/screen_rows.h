// test_common: whole-row checks on a console's visual page (what the
// terminal would show). A row is compared in full: the expected text is
// padded with blanks to the 80 columns, so a shifted column or a stray
// character anywhere on the row fails, where a search for a fragment would
// still find it. Works for every video::Console (the headless console, the
// step console of the program tests).
//
//   ExpectRow(console, 12, "          EXIT AREA - Are You Sure?");
//   ExpectRows(console, 10, {"row 10", "row 11"});
//   ExpectRowAttrs(console, 3, "1:17 2:4F 80:17");
//
// Attributes are given as runs "column:attribute" (hex), each run lasting
// to the next one; the first starts at column 1. A failure prints the row
// as it is, in the same notation, and the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>

#include "dos/cp437.h"
#include "video/console.h"
#include "video/video.h"

namespace test_common {

// Row `row` of the visual page as UTF-8, all 80 columns.
inline std::string ScreenRow(const video::Console& c, int row) {
  const video::Video& v = c.video();
  std::string s;
  for (int col = 1; col <= video::kColumns; ++col)
    s += dos::Cp437CharToUtf8(v.At(v.VisualPage(), row, col).ch);
  return s;
}

// The attribute runs of a row: "1:07 3:1F 79:07".
inline std::string ScreenRowAttrs(const video::Console& c, int row) {
  const video::Video& v = c.video();
  std::string s;
  int last = -1;
  for (int col = 1; col <= video::kColumns; ++col) {
    const int a = v.At(v.VisualPage(), row, col).attr;
    if (a == last) continue;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%d:%02X", s.empty() ? "" : " ", col, a);
    s += buf;
    last = a;
  }
  return s;
}

namespace detail {

inline std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

inline std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A C++ string literal of s, so a failure can be read (and pasted) exactly.
inline std::string Quoted(std::string_view s) {
  std::string q = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') q += '\\';
    q += ch;
  }
  return q + "\"";
}

inline std::string Screen(const video::Console& c) {
  std::string all;
  for (int r = 1; r <= c.video().Rows(); ++r) {
    all += (r < 10 ? " " : "") + std::to_string(r) + "|" + TrimRight(ScreenRow(c, r)) + "\n";
  }
  return all;
}

}  // namespace detail

// Row `row` is `text` followed by blanks to the right edge.
inline void ExpectRow(const video::Console& c, int row, std::string_view text,
                      std::source_location at = std::source_location::current()) {
  const std::string actual = ScreenRow(c, row);
  const std::size_t width = detail::CodePoints(text);
  std::string expected(text);
  if (width < static_cast<std::size_t>(video::kColumns))
    expected.append(static_cast<std::size_t>(video::kColumns) - width, ' ');
  if (actual == expected && width <= static_cast<std::size_t>(video::kColumns)) return;
  ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
      << "row " << row << " differs (trailing blanks not shown)\n"
      << "  expected: " << detail::Quoted(detail::TrimRight(std::string(text))) << "\n"
      << "    actual: " << detail::Quoted(detail::TrimRight(actual)) << "\n"
      << (width > static_cast<std::size_t>(video::kColumns) ? "  (expected is wider than a row)\n"
                                                            : "")
      << "screen:\n"
      << detail::Screen(c);
}

// Rows first, first + 1, ... are the given texts.
inline void ExpectRows(const video::Console& c, int first,
                       std::initializer_list<std::string_view> rows,
                       std::source_location at = std::source_location::current()) {
  int r = first;
  for (std::string_view text : rows) ExpectRow(c, r++, text, at);
}

// The attribute runs of row `row` are `runs` ("1:07 3:1F 79:07").
inline void ExpectRowAttrs(const video::Console& c, int row, std::string_view runs,
                           std::source_location at = std::source_location::current()) {
  const std::string actual = ScreenRowAttrs(c, row);
  if (actual == runs) return;
  ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
      << "attributes of row " << row << " differ\n"
      << "  expected: " << detail::Quoted(runs) << "\n"
      << "    actual: " << detail::Quoted(actual) << "\n"
      << "  the row: " << detail::Quoted(detail::TrimRight(ScreenRow(c, row))) << "\n";
}

}  // namespace test_common
