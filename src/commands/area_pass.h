// Sorting (and in shrink mode shrinking) one area of the area loop in one
// pass over its listing, read in place (listing/area_image.h): the loop never
// shows or edits a description, so no FILES.ZLT, DESCS.ZLT or DIR.ZLT is
// built. The listing, its .BAK and its .IDX come out byte for byte as
// BuildIndex, SortListing, ShrinkAll and WriteListing make them, and an
// entry's continuation lines are copied from the mapped listing.
//
// The pass leaves no work files: the old *.ZLT go first, as BuildIndex
// deletes them, and none are written. A pass that stops part-way (killed,
// a full disk) leaves nothing the reuse offer could take up, and the
// listing on disk is the old one or the new one, whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "commands/sort_listing.h"
#include "listing/work_index.h"

namespace commands {

struct AreaPassResult {
  std::int64_t entries = 0;
  std::int64_t shrunk = 0;
};

// Sorts the listing of env.index.ListingPath in `order`, shrinks it when
// `shrink` (CompareVersionNames neighbours, PickVersionLine with
// version_step), and writes it back. The screen shows what BuildIndex and
// SortListing show ("Indexing:", the count, "*** SORTING ***", the area
// line). env.index ends with the entry count, header lines and indexed
// size of the listing written, its work files closed. Errors propagate as
// BackupFailed and dos::Error.
// `indexed` (may be empty) gets the entry count once the listing is read.
AreaPassResult SortArea(SortEnv& env, int order, bool shrink, bool version_step,
                        const listing::IndexProgress& progress,
                        const std::function<void(std::int64_t)>& indexed = {});

}  // namespace commands
