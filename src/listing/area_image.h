// A listing read in place for one pass of batch work (sort, shrink, write
// back): the file mapped read-only, its header lines, and for each entry
// where its first line and the lines after it stand in the mapping. Nothing
// is copied out and no work file is written, so a pass that stops leaves
// nothing behind that could be taken for the area's work indexes.
//
//   text   ...GAME.ZIP     123456  03-15-95  A game\r\n
//              ^first, first_len (no line end)
//                                | more text\r\n     <- span, span_len: the
//   OTHER.ZIP ...                                        lines up to the next entry
//
// The continuation lines of an entry are the lines of its span with at
// least 31 characters, at most MaxDescLines - 1 of them, as the reading
// rules take them (shorter lines there are header or dropped lines).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/entry.h"
#include "listing/layout.h"

namespace listing {

// Up to this size a mapped listing stays mapped whole while it is read; a
// larger one gives its pages back as a pass goes.
inline constexpr std::size_t kKeepMapped = std::size_t{32} << 20;

// A file mapped read-only for the life of the object (an empty file maps to
// an empty text). dos::Error when it cannot be opened or mapped.
class MappedFile {
 public:
  explicit MappedFile(const std::string& host_path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const { return {data_, size_}; }
  // Gives the resident pages of [begin, end) back (the file stays mapped
  // and reads on as before): a pass over a large listing keeps the
  // process's memory small, the bytes stay in the page cache.
  void Release(std::size_t begin, std::size_t end) const;

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// The lines of text[from, end) as the listing's line reader gives them:
// ended by CR LF, CR alone or LF alone; a last line without an end still
// counts when it holds anything; a line longer than dos::kMaxLineLength
// comes in pieces of that length. (A Ctrl+Z, which the reader drops, is
// not looked for: see CanScanInPlace.)
class LineScanner {
 public:
  LineScanner(std::string_view text, std::size_t from, std::size_t end)
      : p_(text.data()), pos_(from), end_(end) {}
  // The next line (without its end) and where it starts; false at the end.
  bool Next(std::string_view& line, std::size_t& at);
  std::size_t pos() const { return pos_; }
  // Whether the line last read ended in CR LF.
  bool crlf() const { return ended_; }

 private:
  const char* p_;
  std::size_t pos_, end_;
  bool ended_ = false;
};

struct AreaEntry {
  std::uint64_t first = 0;  // offset of the first line
  std::uint64_t span = 0;   // offset of the lines after it
  std::uint32_t first_len = 0;
  std::uint32_t span_len = 0;  // 0 also when the description was emptied
  // 1 + index into AreaImage::FirstLines of a first line that replaces the
  // listing's (a changed description field); 0: the listing's own.
  std::uint32_t replaced = 0;
  // The span is exactly the continuation lines as the listing writer writes
  // them, each ended by CR LF (the usual case): it is copied whole.
  bool verbatim = false;
};

struct AreaImage {
  std::vector<std::string> HeaderLines;  // at most 50
  std::vector<AreaEntry> Entries;
  std::vector<std::string> FirstLines;  // replacements, kFirstLineLength each
};

// Whether the text can be read in place: a Ctrl+Z byte (which the line
// reader drops from inside a line) needs the line-by-line reading instead.
// `file` (may be null): the mapping the text is, given back as it goes.
bool CanScanInPlace(std::string_view text, const MappedFile* file = nullptr);

// What a scan reports as it goes; either may be empty.
struct ScanHooks {
  std::function<void(std::int64_t)> on_count;      // each new entry's number
  std::function<void(std::string_view)> on_first;  // its first line, cut to 90
  // The mapping the text is, whose pages behind the scan are given back
  // as it goes (null: none).
  const MappedFile* file = nullptr;
};

// Appends the entries of text[start, end) by the reading rules, as BuildIndex
// reads a whole listing (start 0: header lines collected, lines counted
// from 1), or as IndexAddedPart reads what the BBS appended (incremental:
// from the last old byte, no header lines, lines before the first new first
// line dropped).
void ScanEntries(const ListingLayout& layout, std::string_view text, std::size_t start,
                 bool incremental, AreaImage& image, const ScanHooks& hooks = {});

// The entry's stored first line (as a FILES.ZLT record holds it: the first
// 90 characters, blank-padded) in `buf`.
std::string_view StoredFirstLine(const AreaImage& image, std::string_view text, const AreaEntry& e,
                                 char (&buf)[kFirstLineLength]);

// The entry's description lines after the first, as LoadDescription gives
// them (each FieldWidth(4) characters from FieldColumn(4), trailing blanks
// removed): views into text.
void ContinuationTexts(const ListingLayout& layout, std::string_view text, const AreaEntry& e,
                       std::vector<std::string_view>& out);

}  // namespace listing
