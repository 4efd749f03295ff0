// RewriteListing: a listing copied line by line while a caller keeps,
// drops or edits each entry. Lines the caller does not touch (the header
// block, every line of an entry it keeps unchanged) are written exactly as
// they were read: a report run never re-lays a listing. The old listing
// becomes the .BAK, the new listing and its .IDX replace the old ones
// atomically, and a listing nothing changed in is not written.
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
  std::string first_line;         // the entry line as read
  std::vector<std::string> cont;  // the lines up to the next entry line, as read
  bool keep = true;
  bool changed = false;  // cont was edited
};

using RewriteDecision = std::function<void(RewriteEntry&)>;

struct RewriteResult {
  long entries = 0;
  long dropped = 0;
  long changed = 0;
  bool written = false;
};

// The listing's lines (CR LF, CR or LF ends, a Ctrl+Z ends the text) are
// entry lines by the reports' entry-line test (IsEntryLine); the lines
// before the first entry line are copied as they stand. Throws
// listing::BackupFailed when the .BAK cannot be made, dos::Error otherwise
// (the old listing then stays).
RewriteResult RewriteListing(const dos::Fs& fs, const listing::ListingLayout& layout,
                             const dos::Clock& clock, std::string_view listing_path,
                             const RewriteDecision& decide);

}  // namespace reports
