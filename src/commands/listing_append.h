// Adding one entry to another area's listing while the BBS may be using it:
// the entry's lines go to the end of the listing in one write, O_APPEND
// under an fcntl lock of the listing (the nodes append uploads the same
// way), and its .IDX record follows (BbsType 3 has no .IDX). A write that
// fails part-way is cut off again, so the listing never ends in half an
// entry. A listing that ends in Ctrl+Z loses the mark first, a listing
// whose last line has no line end gets one.
#pragma once

#include <string>
#include <vector>

#include "dos/paths.h"
#include "listing/entry.h"
#include "listing/layout.h"

namespace commands {

// The listing lines of the entry: the stored first line and the
// continuation lines (EntryText 5 .. EntryLast).
std::vector<std::string> EntryListingLines(const listing::ListingLayout& layout,
                                           const listing::CurrentEntry& entry);

// Appends the lines; dos::Error on failure (the listing is then as it was).
// The .IDX record is written only when the .IDX exists.
void AppendEntryToListing(const dos::Fs& fs, const listing::ListingLayout& layout,
                          const std::string& listing_path, const std::vector<std::string>& lines);

// PlaceTapeNote: the note replaces the first of the last three elements
// that starts with "■ TAPE"; otherwise it goes after the last line (never
// as the first description line), within MaxDescLines.
void PlaceTapeNote(listing::CurrentEntry& entry, const std::string& note, int max_desc_lines);

}  // namespace commands
