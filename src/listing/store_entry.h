// Storing the current entry's fields back into its FILES.ZLT record: the
// one place the first line of an entry is rebuilt from EntryText.
#pragma once

#include <string>
#include <string_view>

#include "dos/paths.h"
#include "listing/layout.h"
#include "listing/work_index.h"

namespace listing {

// The 90-character first line with field k set to `text` as StoreField
// puts it (the line unchanged, padded, when field k lies beyond it).
std::string FirstLineWithField(const ListingLayout& layout, std::string_view first_line, int k,
                               std::string_view text);

// EntryText(k) (1..kMaxField) goes into the current record's first line at
// FieldColumn(k): fields 1 and 3 blank-padded or cut to FieldWidth(k), the
// size (2) right-aligned in it; the
// description line (4 and above) replaces the rest of the 90-character
// line, so that its colour codes are kept. The record is written
// back and the listing marked as changed. A record number outside
// 1..EntryCount (a record left from another area) is never written.
void StoreField(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, int k);

// The record's continuation count set to its description's (EntryLast -
// 4) and written when it changed.
void StoreContinuationCount(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);

// Both of the above in one record write: the entry's first line and count
// after its description changed.
void StoreFirstLine(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);

}  // namespace listing
