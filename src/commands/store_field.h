// Writing one field of the current entry back into its first line and its
// FILES.ZLT record.
#pragma once

#include <string>
#include <string_view>

#include "dos/paths.h"
#include "listing/layout.h"
#include "listing/work_index.h"

namespace commands {

// The 90-character first line with EntryText(k) = text put in as StoreField
// puts it (the line unchanged when field k lies beyond it).
std::string FirstLineWithField(const listing::ListingLayout& layout, std::string_view first_line,
                               int k, std::string_view text);

// EntryText(k) (1..FieldCount) goes into the current record's first line at
// FieldColumn(k): fields 1 and 3 blank-padded or cut to FieldWidth(k), the
// size (2) right-aligned in it, the
// description line (4) to the end of the 90-character line, so that its
// colour codes are kept. The record is written back and the listing marked
// as changed.
void StoreField(const dos::Fs& fs, const listing::ListingLayout& layout, listing::WorkIndex& wi,
                int k);

}  // namespace commands
