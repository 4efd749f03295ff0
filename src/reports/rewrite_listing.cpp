#include "reports/rewrite_listing.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "dos/error.h"
#include "dos/files.h"
#include "listing/idx.h"
#include "listing/reading_rules.h"
#include "listing/writer.h"
#include "reports/scan_areas.h"

namespace reports {
namespace {

// The lines of a listing's text: CR LF, CR or LF end a line, a Ctrl+Z is
// dropped (DOS editors leave one at the end), a last line without an end
// still counts.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\x1A') continue;
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
    open = true;
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

struct Copy {
  std::string text;  // the new listing
  std::string idx;   // its .IDX entry records from record 2 on
  std::uint16_t newest = 0;
  RewriteResult result;
};

void PutLine(Copy& c, std::string_view line) {
  c.text += line;
  c.text += "\r\n";
}

// An entry line gets an .IDX record when it is a first line by the listing
// rules (a banner of dashes that passes the reports' test gets none).
void PutEntryLine(const listing::ListingLayout& layout, Copy& c, std::string_view line) {
  if (layout.BbsType != 3 && listing::IsFirstLine(layout, line)) {
    const auto offset = static_cast<std::int64_t>(c.text.size());
    char rec[listing::kIdxRecordLength];
    c.newest = std::max(c.newest, listing::PutEntryIdxRecord(layout, line, offset, rec));
    c.idx.append(rec, sizeof rec);
  }
  PutLine(c, line);
}

// Lines copied without a decision (what the BBS appended meanwhile).
void AppendAsRead(const listing::ListingLayout& layout, std::string_view text, Copy& c) {
  for (const std::string& line : SplitLines(text)) {
    if (IsEntryLine(layout, line)) {
      PutEntryLine(layout, c, line);
    } else {
      PutLine(c, line);
    }
  }
}

Copy CopyListing(const listing::ListingLayout& layout, std::string_view old_text,
                 const RewriteDecision& decide) {
  const std::vector<std::string> lines = SplitLines(old_text);
  Copy c;
  c.text.reserve(old_text.size() + 4096);
  std::size_t i = 0;
  while (i < lines.size() && !IsEntryLine(layout, lines[i])) PutLine(c, lines[i++]);
  while (i < lines.size()) {
    RewriteEntry e;
    e.first_line = lines[i++];
    while (i < lines.size() && !IsEntryLine(layout, lines[i])) e.cont.push_back(lines[i++]);
    decide(e);
    ++c.result.entries;
    if (!e.keep) {
      ++c.result.dropped;
      continue;
    }
    if (e.changed) ++c.result.changed;
    PutEntryLine(layout, c, e.first_line);
    for (const std::string& l : e.cont) PutLine(c, l);
  }
  return c;
}

// The .IDX header record as the listing writer makes it: the new length,
// the time and date of writing and the newest entry date.
std::string HeaderRecord(const listing::ListingLayout& layout, const dos::Clock& clock,
                         std::int64_t length, std::uint16_t newest) {
  const dos::DateTime now = clock.Now();
  char today[16];
  std::snprintf(today, sizeof today, "%02d-%02d-%02d", now.month % 100, now.day % 100,
                now.year % 100);
  const std::string pseudo = std::string(23, ' ') + today;
  return listing::HeaderIdxRecord(length, now.hour * 60 + now.minute,
                                  listing::LineIdxDate(layout, pseudo), newest);
}

}  // namespace

RewriteResult RewriteListing(const dos::Fs& fs, const listing::ListingLayout& layout,
                             const dos::Clock& clock, std::string_view listing_path,
                             const RewriteDecision& decide) {
  const std::string path(listing_path);
  const std::string old_text = dos::ReadAllBytes(fs, path);
  Copy c = CopyListing(layout, old_text, decide);
  if (c.result.dropped == 0 && c.result.changed == 0) return c.result;

  listing::MakeBackup(fs, path);
  // What the BBS appended since the listing was read (an upload) follows
  // the copy as it stands; any other change is not overwritten.
  if (fs.FileSize(path) != static_cast<std::int64_t>(old_text.size())) {
    const std::string now = dos::ReadAllBytes(fs, path);
    const bool whole_lines = old_text.empty() || old_text.back() == '\n' || old_text.back() == '\r';
    if (!now.starts_with(old_text) || !whole_lines) {
      throw dos::Error(dos::kPathFileAccessError, path + " changed while it was rewritten");
    }
    std::size_t from = old_text.size();
    if (!old_text.empty() && old_text.back() == '\r' && from < now.size() && now[from] == '\n') {
      ++from;
    }
    AppendAsRead(layout, std::string_view(now).substr(from), c);
  }

  const auto length = static_cast<std::int64_t>(c.text.size());
  dos::AtomicWriter listing_file(fs, path);
  listing_file.Write(c.text);
  std::unique_ptr<dos::AtomicWriter> idx_file;
  if (layout.BbsType != 3) {
    idx_file = std::make_unique<dos::AtomicWriter>(fs, listing::IndexFileName(path));
    idx_file->Write(HeaderRecord(layout, clock, length, c.newest));
    idx_file->Write(c.idx);
    // The new listing is never paired with the old offsets, even when the
    // program stops between the two renames.
    const std::string old_idx = listing::IndexFileName(path);
    if (fs.Exists(old_idx)) fs.Delete(old_idx);
  }
  listing_file.Commit();
  if (idx_file) idx_file->Commit();
  c.result.written = true;
  return c.result;
}

}  // namespace reports
