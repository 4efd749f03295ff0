// RewriteListing: a listing rewritten entry by entry while a caller keeps,
// drops or edits each entry, through the listing writer: the listing is
// indexed into work files of the reports' own (WorkDir + "REPORTS\"),
// changed there, and written back by WriteListing, which makes the .BAK
// copy, replaces listing and .IDX atomically and picks up what the BBS
// appended meanwhile. A listing nothing changed in is not written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/clock.h"
#include "dos/paths.h"
#include "listing/layout.h"

namespace reports {

struct RewriteEntry {
  std::string first_line;         // the entry's first listing line (trailing blanks removed)
  std::vector<std::string> cont;  // description lines after the first (text from the marker on)
  bool keep = true;
  bool changed = false;  // cont was edited
};

using RewriteDecision = std::function<void(RewriteEntry&)>;

struct RewriteResult {
  long entries = 0;
  long dropped = 0;
  long changed = 0;
  long cut = 0;  // edited entries whose lines did not all fit MaxDescLines
  bool written = false;
};

// The layout of the reports' rewrites: WorkDir + "REPORTS\", .BAK always.
listing::ListingLayout RewriteLayout(const listing::ListingLayout& layout);

RewriteResult RewriteListing(const dos::Fs& fs, const listing::ListingLayout& layout,
                             const dos::Clock& clock, std::string_view listing_path,
                             const RewriteDecision& decide);

}  // namespace reports
