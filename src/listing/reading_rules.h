// How a listing is read into entries, one line at a time.
//
// A listing is CR LF text: optional header lines, then entries. An entry is
// a first line (name, size, date, first description line at the configured
// columns) and its continuation lines:
//   GAME.ZIP     123456  03-15-95  A game
//                                | second line of the description
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/entry.h"
#include "listing/layout.h"

namespace listing {

enum class LineKind { kHeader, kFirstLine, kContinuation, kDropped };

// Header lines are taken only from the first lines of a listing.
inline constexpr std::int64_t kHeaderLineLimit = 50;
// Lines shorter than this are never entries.
inline constexpr std::size_t kShortLine = 31;

// Classifies one line. line_number counts from 1; entry_started tells
// whether a first line has been seen; incremental is a run over the part
// the BBS appended (no header lines are collected then).
LineKind ClassifyLine(const ListingLayout& layout, std::string_view line, std::int64_t line_number,
                      bool entry_started, bool incremental);

// True when the line passes the first-line test (a date, "OFF-LINE" or
// "DELETED " in the date column).
bool IsFirstLine(const ListingLayout& layout, std::string_view line);

// The description text a continuation line contributes: FieldWidth(4)
// characters from FieldColumn(4), blank-padded to that width.
std::string ContinuationText(const ListingLayout& layout, std::string_view line);

// Fills EntryText(1..FieldCount) from a first line: each field cut at its
// column and width, trailing blanks removed.
void SplitFirstLine(const ListingLayout& layout, std::string_view first_line, CurrentEntry& entry);

}  // namespace listing
