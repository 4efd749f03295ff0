/*
 * Sorts listing lines into headers, first lines, continuations and lines to drop, and cuts the
 * text out of them. The decision rests on the line's length, its date column, its number and
 * whether an entry is already open, so the caller must keep that state and pass lines in order.
 */
#include "listing/reading_rules.h"

#include <algorithm>

namespace listing {
namespace {

std::size_t Col(int c) {
  // Column 0 makes Mid return an empty view, so an unset field reads as blank.
  return c > 0 ? static_cast<std::size_t>(c) : 0;
}

bool HeaderAllowed(std::int64_t line_number, bool incremental) {
  return !incremental && line_number >= 1 && line_number <= kHeaderLineLimit;
}

}  // namespace

bool IsFirstLine(const ListingLayout& layout, std::string_view line) {
  const int date = layout.FieldColumn[3];
  if (date < 2) return false;
  std::string_view before = Mid(line, Col(date - 1), 1);
  // The third character tells the cases apart: "-" in "03-15-95", "F" in "OFF-LINE", "L" in
  // "DELETED".
  std::string_view third = Mid(line, Col(date + 2), 1);
  if (before != " " || third.empty()) return false;
  const char c = third[0];
  return c == '/' || c == '-' || c == 'F' || c == 'L';
}

LineKind ClassifyLine(const ListingLayout& layout, std::string_view line, std::int64_t line_number,
                      bool entry_started, bool incremental) {
  // Length is tested before anything else, so a short line inside an open entry is dropped and
  // does not continue the description.
  if (line.size() < kShortLine) {
    return HeaderAllowed(line_number, incremental) ? LineKind::kHeader : LineKind::kDropped;
  }
  if (IsFirstLine(layout, line)) return LineKind::kFirstLine;
  if (!entry_started) {
    // A stray continuation line before the first file is not a header.
    if (Mid(line, 32, 2) == layout.ContMarker) return LineKind::kDropped;
    return HeaderAllowed(line_number, incremental) ? LineKind::kHeader : LineKind::kDropped;
  }
  return LineKind::kContinuation;
}

std::string ContinuationText(const ListingLayout& layout, std::string_view line) {
  const std::size_t width = Col(layout.FieldWidth[4]);
  std::string text(Mid(line, Col(layout.FieldColumn[4]), width));
  text.resize(width, ' ');
  return text;
}

void SplitFirstLine(const ListingLayout& layout, std::string_view first_line, CurrentEntry& entry) {
  const int count = std::min(layout.FieldCount, kMaxField);
  for (int i = 1; i <= count; ++i) {
    entry.EntryText[static_cast<std::size_t>(i)] =
        RightTrim(Mid(first_line, Col(layout.FieldColumn[i]), Col(layout.FieldWidth[i])));
  }
}

}  // namespace listing
