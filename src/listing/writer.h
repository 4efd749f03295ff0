// The listing writer: rewrites the open area's listing and its .IDX from the
// work indexes.
//
// Written lines (example layout, marker "| "):
//   GAME.ZIP     123456  03-15-95  A game       first 31 columns, 2 blanks,
//                                | more text    the description to its width
// BbsType 3 sends every line through LineFormat and writes no .IDX.
// The listing and the .IDX are built in temporary files and renamed over
// the old ones only when both are complete, so a crash or a full disk
// leaves the old listing whole and the work files in place.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dos/clock.h"
#include "dos/paths.h"
#include "listing/area_image.h"
#include "listing/layout.h"
#include "listing/work_index.h"

namespace listing {

// The .BAK copy has another size than the listing. detail() is the text
// for the fatal error screen: "ERROR BACKING UP " + listing path.
class BackupFailed : public std::runtime_error {
 public:
  explicit BackupFailed(std::string detail)
      : std::runtime_error(detail), detail_(std::move(detail)) {}
  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

// Screen feedback of the writer; every member may be empty.
struct WriteHooks {
  std::function<void(std::string_view)> status_word;  // " *Wait* ", " *Writing* "
  // The backup is about to be made: listing and backup names (DOS paths).
  std::function<void(const std::string&, const std::string&)> backing_up;
  IndexProgress added_part;  // indexing of what the BBS appended meanwhile
};

enum class WriteResult { kUnchanged, kWritten };

// The .BAK beside the listing, checked by its size. The old listing itself
// becomes the .BAK where it can (a second name, taken before the new
// listing is renamed over the first): nothing is copied. A failed copy
// shows as a wrong size and throws BackupFailed.
void MakeBackup(const dos::Fs& fs, const std::string& path, const WriteHooks& hooks = {});

// Deletes every file of the work directory (the area was left normally).
void ClearWorkDir(const dos::Fs& fs, const ListingLayout& layout);

// Width limit of a description line: FieldWidth(4) - DescReserve, plus 4
// for every "@X" colour code while the limit is below the field width.
std::size_t WidthLimit(const ListingLayout& layout, std::string_view text);

// The listing lines of one entry as the writer writes them (without CR LF):
// the first line from the stored first line, then one line per element of
// `cont` (BlankAfterMultiLine already applied by the caller).
std::string FormatFirstLine(const ListingLayout& layout, std::string_view stored_first_line);
std::string FormatContinuationLine(const ListingLayout& layout, std::string_view text);

// WriteListing(reason): when wi.Changed, rewrites the listing (after the
// .BAK copy when BackupListing; after indexing what the BBS appended) and
// its .IDX. Then, unless reason is kSaveReason, closes and deletes every
// file in WorkDir; with kSaveReason the work files stay, IndexedSize takes
// the new length and DIR.ZLT is rewritten. Throws BackupFailed, or
// dos::Error (61 on a full disk, with the old listing and the work files kept).
WriteResult WriteListing(const dos::Fs& fs, const ListingLayout& layout, const dos::Clock& clock,
                         WorkIndex& wi, int reason, const WriteHooks& hooks = {});

// About how many bytes of sorted entries the write-back holds at a time.
inline constexpr std::size_t kWriteWindow = std::size_t{96} << 20;

// The text an AreaImage was read from: the mapped listing (whose resident
// pages the writer gives back as it goes), or a copy of its lines.
struct ImageText {
  std::string_view text;
  const MappedFile* file = nullptr;  // null for a copy
};

// The lines of text[from..] as the listing's line reader gives them (a
// Ctrl+Z dropped, CR LF, CR or LF ending a line), each ended by CR LF: a
// text ScanEntries reads in place.
std::string NormalizedLines(std::string_view text, std::size_t from = 0);

// The listing at `path` rewritten from an image of it instead of the work
// indexes (a batch pass that wrote none): the .BAK as WriteListing makes it,
// the header lines, the image's entries in `order` (indexes into
// image.Entries), after them the entries of what the BBS appended since
// `indexed_size`, and the .IDX; the new listing and .IDX replace the old ones
// as WriteListing replaces them. No work file is read or written. Returns the
// new listing's length. Throws BackupFailed or dos::Error (the old listing
// then stays). Each entry stands in `order` at most once; about
// `window_bytes` of them are held in memory at a time.
std::int64_t WriteListingFromImage(const dos::Fs& fs, const ListingLayout& layout,
                                   const dos::Clock& clock, const std::string& path,
                                   const ImageText& listing, const AreaImage& image,
                                   const std::vector<std::uint32_t>& order,
                                   std::int64_t indexed_size, const WriteHooks& hooks = {},
                                   std::size_t window_bytes = kWriteWindow);

}  // namespace listing
