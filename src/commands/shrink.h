// The shrink: an entry followed by a newer version of the same file keeps
// only one description line.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos/paths.h"
#include "listing/layout.h"
#include "listing/work_index.h"

namespace commands {

// 0: b is not a newer version of a; 1: the names differ by one step (code
// sums equal or b one above); 2: the differing parts are numbers and b's is
// a's plus one (GAME19 -> GAME20). Only the first 12 characters of each
// text count, right-trimmed and upper-cased.
int CompareVersionNames(std::string_view a, std::string_view b);

// Shrinks entry n (1-based) when entry n + 1 is a newer version of it: the
// description is cut to its first line, or, with version_step, to the line
// PickVersionLine chooses, which becomes the first description line. The
// last entry is never shrunk. Returns true when the entry was shrunk.
bool ShrinkEntry(const dos::Fs& fs, const listing::ListingLayout& layout, listing::WorkIndex& wi,
                 std::int64_t n, bool version_step);

// ShrinkEntry over every entry of the index in one pass (the batch and the
// area loop's shrink); returns the number of entries shrunk.
std::int64_t ShrinkAll(const dos::Fs& fs, const listing::ListingLayout& layout,
                       listing::WorkIndex& wi, bool version_step);

}  // namespace commands
