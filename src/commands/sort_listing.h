// Sorting the open area's work index through the line sorter VIVOZIDO.
//
// The entries are never compared here: one key line per entry goes into
// SORT.TXT (see sort_keys.h), "VIVOZIDO SORT.TXT SORTED.TXT" + arguments runs
// through the command shell in the current directory, and the record
// numbers read back from SORTED.TXT give the new order, in which the
// records are written to a new FILES.ZLT; DESCS.ZLT is never touched, since
// every entry keeps its description block.
#pragma once

#include <cstdint>
#include <string>

#include "commands/sort_keys.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "startup/app.h"

namespace commands {

// What a sort works on.
struct SortEnv {
  startup::App& app;  // screen, files, shell; ErrorCode/ErrorDetail on a missing sorter
  const listing::ListingLayout& layout;
  listing::WorkIndex& index;
  int area_number = 1;
  bool* expert_move = nullptr;  // the browser's expert-move mode, when there is one
};

// The text of the missing-sorter exit.
inline constexpr const char* kSorterMissing = "VIVOZIDO.EXE not found";

// Prints "Area #n - count Files" in the prompt window and returns the
// command of the order.
SortCommand PrepareSortCommand(SortEnv& env, int order);

// Sorts the work index in `order` (1..5). A sorter that leaves no
// SORTED.TXT sets ErrorCode 53 and the detail kSorterMissing and takes the
// exit path (startup::EndWithRecordedError). A SORTED.TXT with too few lines is
// dos::Error 62; a line whose record number is out of range or repeats an
// entry already placed is dos::Error 63 (bad record number), so entries
// are never lost or doubled by a faulty sorter. The work files then stay
// as they were for reuse.
void SortListing(SortEnv& env, int order);

}  // namespace commands
