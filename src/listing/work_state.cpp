/*
 * Saves the state of the open area as text, reads it back, and lets a later run take over the work
 * files found on disk. ReadState undoes WriteState with the small parsers at the top, and
 * OfferReuse builds on it to refill a WorkIndex. The second path changes the entry order or tags:
 * a caller adds entries to a FilesTmpWriter in the wanted order, closes it, and RebuildEntryIndex
 * turns that text into a new entry index. Close must come before the rebuild, because the text is
 * written in large blocks.
 */
#include "listing/work_state.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/val.h"
#include "listing/bulk_io.h"
#include "screen/format.h"

namespace listing {
namespace {

// A number as PRINT # writes it: a sign place and a trailing blank.
std::string PrintNumber(std::int64_t v) {
  char buf[32];
  // The blanks on both sides let numbers be joined without a separator: 5 gives " 5 " and -5 gives
  // "-5 ".
  std::snprintf(buf, sizeof buf, v < 0 ? "%lld " : " %lld ", static_cast<long long>(v));
  return buf;
}

// Splits a text into lines by the text-file rules.
std::vector<std::string> SplitLines(std::string_view text) {
  // CR, LF and CR LF each end one line, and Ctrl+Z ends the text. A last line without a line end
  // is kept, and an empty line between two line ends stays as an empty string, so blank header
  // lines survive.
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != '\r' && text[j] != '\n' && text[j] != '\x1A') ++j;
    lines.emplace_back(text.substr(i, j - i));
    if (j >= text.size() || text[j] == '\x1A') break;
    if (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return lines;
}

// Numbers of one line, separated by blanks or commas.
std::vector<std::string> NumberItems(std::string_view line) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == ',')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != ',') ++j;
    if (j > i) items.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return items;
}

bool IsNumber(std::string_view item) {
  // A sign alone is refused, and so is an exponent form such as "1e5".
  std::size_t i = (item.starts_with('-') || item.starts_with('+')) ? 1 : 0;
  if (i >= item.size()) return false;
  for (; i < item.size(); ++i) {
    if ((item[i] < '0' || item[i] > '9') && item[i] != '.') return false;
  }
  return true;
}

std::int64_t ToInt(std::string_view item) {
  return static_cast<std::int64_t>(dos::Val(item));
}

}  // namespace

void WriteState(const dos::Fs& fs, const ListingLayout& layout, const WorkIndex& wi) {
  std::string text = wi.ConfText + "\r\n";
  text += PrintNumber(wi.AreaNumber) + PrintNumber(wi.IndexedSize) +
          PrintNumber(static_cast<std::int64_t>(wi.HeaderLines.size())) + "\r\n";
  for (const std::string& h : wi.HeaderLines) text += h + "\r\n";
  dos::WriteAllBytes(fs, WorkFile(layout, "DIR.ZLT"), text);
}

// All checks come before the first assignment to wi, so a damaged file throws and leaves the old
// state as it was.
void ReadState(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  const std::string path = WorkFile(layout, "DIR.ZLT");
  std::vector<std::string> lines = SplitLines(dos::ReadAllBytes(fs, path));
  if (lines.size() < 2) throw dos::Error(dos::kInputPastEnd, path);
  std::vector<std::string> items = NumberItems(lines[1]);
  if (items.size() < 3) throw dos::Error(dos::kInputPastEnd, path);
  for (std::size_t i = 0; i < 3; ++i) {
    if (!IsNumber(items[i])) throw dos::Error(dos::kTypeMismatch, path);
  }
  const std::int64_t headers = ToInt(items[2]);
  // The range check also keeps a negative count from wrapping to a huge size in the cast below.
  if (headers < 0 || headers > 50) throw dos::Error(dos::kSubscriptOutOfRange, path);
  if (lines.size() < 2 + static_cast<std::size_t>(headers)) {
    throw dos::Error(dos::kInputPastEnd, path);
  }
  wi.ConfText = lines[0];
  wi.AreaNumber = static_cast<int>(ToInt(items[0]));
  wi.IndexedSize = ToInt(items[1]);
  wi.HeaderLines.assign(lines.begin() + 2, lines.begin() + 2 + headers);
}

bool WorkFilesExist(const dos::Fs& fs, const ListingLayout& layout) {
  try {
    return !fs.FindHost(WorkFile(layout, "DIR.ZLT")).empty();
  } catch (const dos::Error& e) {
    // No work directory, or its drive is not there.
    if (e.number() == dos::kPathNotFound || e.number() == dos::kFileNotFound ||
        e.number() == dos::kDeviceUnavailable || e.number() == dos::kDiskNotReady)
      return false;
    throw;
  }
}

bool OfferReuse(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                const std::function<bool()>& ask) {
  if (!WorkFilesExist(fs, layout)) return false;
  if (ask && !ask()) return false;
  // Handles opened on earlier work files must not serve reads for the state loaded next.
  CloseWorkFiles(wi);
  ReadState(fs, layout, wi);
  const std::string files = WorkFile(layout, "FILES.ZLT");
  // The division drops an incomplete last record: 200 bytes count as 2 entries.
  wi.EntryCount =
      fs.Exists(files) ? fs.FileSize(files) / static_cast<std::int64_t>(kEntryRecordLength) : 0;
  // Needs the new EntryCount, which sets the size of the tag table.
  ResetTags(wi);
  wi.Current = CurrentEntry{};
  // The reused indexes may hold edits that never reached the listing.
  wi.Changed = wi.EntryCount > 0;
  return wi.EntryCount > 0;
}

struct FilesTmpWriter::Impl {
  BulkWriter out;
  explicit Impl(const std::string& host) : out(host, BulkWriter::Mode::kTruncate) {}
};

FilesTmpWriter::FilesTmpWriter(const dos::Fs& fs, const ListingLayout& layout)
    : impl_(std::make_unique<Impl>(fs.HostPath(WorkFile(layout, "FILES.TMP")))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
FilesTmpWriter::~FilesTmpWriter() = default;

void FilesTmpWriter::Add(const EntryRecord& rec, std::int16_t tag) {
  // Cut or blank-padded to exactly kFirstLineLength characters, so the line has a fixed width
  // whatever the record holds.
  std::string line = rec.FirstLine.substr(0, kFirstLineLength);
  line.resize(kFirstLineLength, ' ');
  line += "\r\n";
  // A ContCount of 2, Block 17 and tag 1 are written as " 2  17  1 ".
  line += PrintNumber(rec.ContCount) + PrintNumber(rec.Block) + PrintNumber(tag) + "\r\n";
  impl_->out.Write(line);
}

void FilesTmpWriter::Close() {
  impl_->out.Close();
}

// Block numbers are carried over unchanged, so each entry keeps its description wherever it now
// stands. wi takes the new count and tags only after the commit, so an error before that leaves
// both as they were.
void RebuildEntryIndex(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  CloseWorkFiles(wi);
  // Opened first: without FILES.TMP the old index is better than none.
  BulkLineReader in(fs.HostPath(WorkFile(layout, "FILES.TMP")));
  // A work file: replaced whole, but not worth an fsync.
  dos::AtomicWriter file(fs, WorkFile(layout, "FILES.ZLT"),
                         dos::AtomicWriter::Durability::kScratch);
  ChunkedOutput out(file);
  // Element 0 is a filler, so the tag of entry n lands at index n.
  std::vector<std::int16_t> tags{0};
  std::string first, counts;
  while (in.ReadLine(first) && in.ReadLine(counts)) {
    std::vector<std::string> items = NumberItems(counts);
    if (items.size() < 3 || !IsNumber(items[0]) || !IsNumber(items[1]) || !IsNumber(items[2])) {
      break;  // a damaged pair ends the rebuild with what was read
    }
    EntryRecord rec;
    rec.FirstLine = std::move(first);
    rec.ContCount = static_cast<std::int16_t>(ToInt(items[0]));
    rec.Block = static_cast<std::int32_t>(ToInt(items[1]));
    out.Write(EncodeEntryRecord(rec));
    tags.push_back(static_cast<std::int16_t>(ToInt(items[2])));
  }
  // Buffered records must reach the file before the commit puts it in place.
  out.Flush();
  file.Commit();
  wi.EntryCount = static_cast<std::int64_t>(tags.size()) - 1;
  // The closing zero gives the table EntryCount + 2 elements: two entries end as 0, t1, t2, 0.
  tags.push_back(0);
  wi.EntryTags = std::move(tags);
}

}  // namespace listing
