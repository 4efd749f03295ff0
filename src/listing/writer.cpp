#include "listing/writer.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "dos/binary.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/area_image.h"
#include "listing/bulk_io.h"
#include "listing/entry.h"
#include "listing/idx.h"
#include "listing/work_index.h"
#include "listing/work_state.h"
#include "screen/format.h"

namespace listing {
namespace {

std::size_t Col(int c) {
  return c > 0 ? static_cast<std::size_t>(c) : 0;
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

void Finish(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, int reason) {
  if (reason != kSaveReason) {
    CloseWorkFiles(wi);
    ClearWorkDir(fs, layout);
    return;
  }
  // Ctrl+S goes on with the saved state (IndexedSize and DIR.ZLT already
  // follow a write). Without a write the indexed size stays, so text the
  // BBS appended is still picked up later.
}

}  // namespace

void MakeBackup(const dos::Fs& fs, const std::string& path, const WriteHooks& hooks) {
  if (hooks.status_word) hooks.status_word(" *Wait* ");
  const std::string bak = BackupFileName(path);
  if (hooks.backing_up) hooks.backing_up(path, bak);
  try {
    if (fs.Exists(bak)) fs.Delete(bak);
    if (!dos::LinkFile(fs, path, bak)) dos::CopyFile(fs, path, bak);
  } catch (const dos::Error&) {
  }
  std::int64_t bak_size = -1;
  try {
    bak_size = fs.Exists(bak) ? fs.FileSize(bak) : -1;
  } catch (const dos::Error&) {
  }
  if (bak_size != fs.FileSize(path)) throw BackupFailed("ERROR BACKING UP " + path);
}

void ClearWorkDir(const dos::Fs& fs, const ListingLayout& layout) {
  std::vector<dos::DirEntry> files;
  try {
    files = fs.Find(WorkFile(layout, "*.*"));
  } catch (const dos::Error& e) {
    if (e.number() != dos::kFileNotFound && e.number() != dos::kPathNotFound) throw;
  }
  // DIR.ZLT first: a stop half way must not leave the reuse offer an entry
  // index without its descriptions.
  std::stable_partition(files.begin(), files.end(),
                        [](const dos::DirEntry& f) { return f.name == "DIR.ZLT"; });
  for (const dos::DirEntry& f : files) fs.Delete(WorkFile(layout, f.name));
}

std::size_t WidthLimit(const ListingLayout& layout, std::string_view text) {
  const int field = layout.FieldWidth[4];
  int limit = field - layout.DescReserve;
  std::size_t pos = text.find("@X");
  while (pos != std::string_view::npos && field > limit) {
    limit += 4;
    pos = text.find("@X", pos + 4);
  }
  return limit > 0 ? static_cast<std::size_t>(limit) : 0;
}

namespace {

void AppendFirstLine(const ListingLayout& layout, std::string_view stored, std::string& out) {
  if (layout.BbsType == 3) {
    out += screen::FormatUsing(layout.LineFormat, TrimView(stored));
    return;
  }
  out += Mid(stored, 1, Col(layout.FieldColumn[3] + 7));
  out += "  ";
  std::string_view desc = Mid(stored, Col(layout.FieldColumn[4]));
  out += TrimView(desc.substr(0, WidthLimit(layout, desc)));
}

void AppendContinuationLine(const ListingLayout& layout, std::string_view text, std::string& out) {
  if (layout.BbsType == 3) {
    std::string line(Col(layout.FieldColumn[4] - 3), ' ');
    line += layout.ContMarker;
    line += text;
    out += screen::FormatUsing(layout.LineFormat, line);
    return;
  }
  out.append(Col(layout.FieldColumn[4] - 3), ' ');
  out += layout.ContMarker;
  out += text.substr(0, WidthLimit(layout, text));
}

constexpr std::int64_t kSliceEntries = 8192;
constexpr unsigned kMaxWriterThreads = 4;

// A run of entries formatted together: their lines, and (when an .IDX is
// written) their .IDX records with offsets from the start of `text`.
struct Slice {
  std::int64_t first = 0, last = 0;  // records [first, last) of the round
  std::int64_t number = 0;           // entry number of record `first`
  std::string text;
  std::uint16_t newest = 0;
  std::string scratch;
  std::vector<std::string_view> cont;
};

// Only a mapped `blocks` is shared between threads; an unmapped one is read
// by one thread alone.
void FormatSlice(const ListingLayout& layout, std::string_view records, BlockReader* blocks,
                 char* idx, Slice& sl) {
  sl.text.clear();
  sl.newest = 0;
  for (std::int64_t r = sl.first; r < sl.last; ++r) {
    const std::string_view raw =
        records.substr(static_cast<std::size_t>(r) * kEntryRecordLength, kEntryRecordLength);
    const std::string_view first = raw.substr(6, kFirstLineLength);
    if (idx != nullptr) {
      char* rec = idx + static_cast<std::size_t>(sl.number + (r - sl.first)) * kIdxRecordLength;
      sl.newest = std::max(
          sl.newest,
          PutEntryIdxRecord(layout, first, static_cast<std::int64_t>(sl.text.size()), rec));
    }
    AppendFirstLine(layout, first, sl.text);
    sl.text += "\r\n";
    if (blocks) {
      const std::int32_t b = dos::GetI32(raw, 2);
      BlockLines(layout, blocks->mapped() ? blocks->GetMapped(b, sl.scratch) : blocks->Get(b),
                 sl.cont);
    } else {
      sl.cont.clear();
    }
    if (layout.BlankAfterMultiLine && !sl.cont.empty() && !IsBlank(sl.cont.back())) {
      sl.cont.emplace_back();
    }
    for (std::string_view c : sl.cont) {
      AppendContinuationLine(layout, c, sl.text);
      sl.text += "\r\n";
    }
  }
}

// Adds `base` to the 24-bit offsets of a slice's .IDX records.
void MoveIdxOffsets(char* idx, const Slice& sl, std::int64_t base) {
  for (std::int64_t k = 0; k < sl.last - sl.first; ++k) {
    auto* rec = reinterpret_cast<unsigned char*>(idx + static_cast<std::size_t>(sl.number + k) *
                                                           kIdxRecordLength);
    std::uint32_t off = rec[13] | (rec[14] << 8) | (static_cast<std::uint32_t>(rec[15]) << 16);
    off += static_cast<std::uint32_t>(base);
    rec[13] = static_cast<unsigned char>(off & 0xFF);
    rec[14] = static_cast<unsigned char>((off >> 8) & 0xFF);
    rec[15] = static_cast<unsigned char>((off >> 16) & 0xFF);
  }
}

// Writes the .IDX (header record of the listing's `length` and `newest`
// entry date, then the entry records already in `idx`, or none when idx is
// null) and replaces the old listing and .IDX by the new ones.
void CommitListing(const dos::Fs& fs, const ListingLayout& layout, const dos::Clock& clock,
                   const std::string& path, dos::AtomicWriter& listing_file, std::string* idx,
                   std::int64_t length, std::uint16_t newest) {
  std::unique_ptr<dos::AtomicWriter> idx_file;
  if (idx != nullptr) {
    const dos::DateTime now = clock.Now();
    char today[16];
    std::snprintf(today, sizeof today, "%02d-%02d-%02d", now.month % 100, now.day % 100,
                  now.year % 100);
    const std::string pseudo = std::string(23, ' ') + today;
    idx->replace(
        0, kIdxRecordLength,
        HeaderIdxRecord(length, now.hour * 60 + now.minute, LineIdxDate(layout, pseudo), newest));
    idx_file = std::make_unique<dos::AtomicWriter>(fs, IndexFileName(path));
    for (std::size_t off = 0; off < idx->size(); off += kBulkBuffer) {
      idx_file->Write(std::string_view(*idx).substr(off, kBulkBuffer));
    }
  }
  // Both files are complete. Without its old index the new listing is never
  // paired with stale offsets, even if the program stops between the renames.
  if (idx != nullptr) {
    const std::string old_idx = IndexFileName(path);
    if (fs.Exists(old_idx)) fs.Delete(old_idx);
  }
  listing_file.Commit();
  if (idx_file) idx_file->Commit();
}

// What an entry takes at most in the written listing, about: its lines as
// read (the first line as written is at most about a line longer).
std::size_t WrittenSizeBound(const AreaEntry& e) {
  return e.first_len + e.span_len + kFirstLineLength;
}

// Where the sorted positions [0, order.size()) are cut into windows whose
// entries take about `budget` bytes each: the cuts, from 0 to order.size().
std::vector<std::size_t> SortedWindows(const AreaImage& image,
                                       const std::vector<std::uint32_t>& order,
                                       std::size_t budget) {
  std::vector<std::size_t> cuts{0};
  std::size_t bytes = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t size = WrittenSizeBound(image.Entries[order[k]]);
    if (bytes > 0 && bytes + size > budget) {
      cuts.push_back(k);
      bytes = 0;
    }
    bytes += size;
  }
  if (!order.empty()) cuts.push_back(order.size());
  return cuts;
}

// Where one sorted entry's lines stand: in the text of part `part`.
struct Piece {
  std::uint32_t part = 0, size = 0;
  std::size_t at = 0;
};

// The entries [begin, end) of the image (in listing order), formatted by one
// thread: the text of those that fall in the window being written, their
// .IDX records (offsets to come), the newest entry date seen.
struct WindowPart {
  WindowPart(const ListingLayout& layout, char* idx) : layout(layout), idx(idx) {}
  const ListingLayout& layout;
  char* idx;  // null without an .IDX
  std::size_t begin = 0, end = 0;
  std::string text;
  std::uint16_t newest = 0;
  std::vector<std::string_view> cont;
  char first[kFirstLineLength];

  // Appends the entry's lines to text; its .IDX record goes to `record`.
  void Put(const AreaImage& im, std::string_view src, const AreaEntry& e, std::size_t record) {
    const std::string_view stored = StoredFirstLine(im, src, e, first);
    if (idx != nullptr) {
      newest =
          std::max(newest, PutEntryIdxRecord(layout, stored, 0, idx + record * kIdxRecordLength));
    }
    AppendFirstLine(layout, stored, text);
    text += "\r\n";
    if (e.verbatim) {
      text.append(src.substr(e.span, e.span_len));
      return;
    }
    ContinuationTexts(layout, src, e, cont);
    if (layout.BlankAfterMultiLine && !cont.empty() && !IsBlank(cont.back())) cont.emplace_back();
    for (std::string_view c : cont) {
      AppendContinuationLine(layout, c, text);
      text += "\r\n";
    }
  }

  // The part's entries whose sorted position is in [from, to): formatted,
  // each placed in `pieces` (indexed by position - from). The pages of the
  // mapped listing behind are given back (release: the mapping, or null).
  void Format(const AreaImage& im, std::string_view src, const std::vector<std::uint32_t>& position,
              std::size_t from, std::size_t to, unsigned self, std::vector<Piece>& pieces,
              const MappedFile* release) {
    text.clear();
    constexpr std::size_t kReleaseStep = std::size_t{4} << 20;
    std::size_t released = begin < end ? im.Entries[begin].first : 0;
    for (std::size_t i = begin; i < end; ++i) {
      const std::uint32_t k = position[i];
      if (k < from || k >= to) continue;
      const AreaEntry& e = im.Entries[i];
      const std::size_t at = text.size();
      Put(im, src, e, k + 1);
      pieces[k - from] = Piece{self, static_cast<std::uint32_t>(text.size() - at), at};
      if (release != nullptr && e.first > released + kReleaseStep) {
        release->Release(released, e.first);
        released = e.first;
      }
    }
    if (release != nullptr && begin < end) {
      const AreaEntry& last = im.Entries[end - 1];
      release->Release(released, last.span + last.span_len);
    }
  }
};

}  // namespace

std::string FormatFirstLine(const ListingLayout& layout, std::string_view stored) {
  std::string line;
  AppendFirstLine(layout, stored, line);
  return line;
}

std::string FormatContinuationLine(const ListingLayout& layout, std::string_view text) {
  std::string line;
  AppendContinuationLine(layout, text, line);
  return line;
}

WriteResult WriteListing(const dos::Fs& fs, const ListingLayout& layout, const dos::Clock& clock,
                         WorkIndex& wi, int reason, const WriteHooks& hooks) {
  if (!wi.Changed) {
    Finish(fs, layout, wi, reason);
    return WriteResult::kUnchanged;
  }
  const std::string& path = wi.ListingPath;
  if (layout.BackupListing) MakeBackup(fs, path, hooks);
  if (hooks.status_word) hooks.status_word(" *Writing* ");
  if (fs.FileSize(path) > wi.IndexedSize) IndexAddedPart(fs, layout, wi, hooks.added_part);

  CloseWorkFiles(wi);
  const bool with_idx = layout.BbsType != 3;
  dos::AtomicWriter listing_file(fs, path);
  ChunkedOutput out(listing_file);
  for (const std::string& h : wi.HeaderLines) out.WriteLine(h);

  std::string idx;
  if (with_idx) idx.assign(static_cast<std::size_t>(wi.EntryCount + 1) * kIdxRecordLength, '\0');
  std::uint16_t newest = 0;

  BulkRecordReader entries(fs.HostPath(WorkFile(layout, "FILES.ZLT")), kEntryRecordLength);
  std::unique_ptr<BlockReader> blocks;
  if (layout.BlockSize() > 0) {
    blocks = std::make_unique<BlockReader>(fs.HostPath(WorkFile(layout, "DESCS.ZLT")),
                                           layout.BlockSize());
  }
  // Entries are formatted in rounds of slices, the slices of a round on
  // threads of their own when the blocks are mapped (safe to share), then
  // written in order; .IDX offsets are taken relative to a slice and moved
  // by where the slice lands.
  const unsigned threads =
      blocks && blocks->mapped() && wi.EntryCount >= 4 * kSliceEntries
          ? std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWriterThreads)
          : 1u;
  std::vector<Slice> slices(threads);
  std::string records;
  for (std::int64_t n = 1; n <= wi.EntryCount;) {
    // Read the records of this round.
    records.clear();
    const std::int64_t first_n = n;
    const std::int64_t want = std::min<std::int64_t>(
        wi.EntryCount - n + 1, static_cast<std::int64_t>(threads) * kSliceEntries);
    for (std::int64_t k = 0; k < want; ++k) {
      std::string_view raw = entries.Next();
      if (raw.empty()) break;  // FILES.ZLT shorter than the count: nothing more to write
      records.append(raw);
    }
    const auto got = static_cast<std::int64_t>(records.size() / kEntryRecordLength);
    if (got == 0) break;
    const std::int64_t per = (got + threads - 1) / threads;
    std::vector<std::future<void>> running;
    for (unsigned t = 0; t < threads; ++t) {
      Slice& sl = slices[t];
      sl.first = std::min(got, per * t);
      sl.last = std::min(got, per * (t + 1));
      sl.number = first_n + sl.first;
      const auto job = [&layout, &records, &sl, &blocks, &idx, with_idx] {
        FormatSlice(layout, records, blocks.get(), with_idx ? idx.data() : nullptr, sl);
      };
      if (t + 1 < threads) {
        running.push_back(std::async(std::launch::async, job));
      } else {
        job();
      }
    }
    for (auto& r : running) r.get();
    for (Slice& sl : slices) {
      if (with_idx) {
        MoveIdxOffsets(idx.data(), sl, out.written());
        newest = std::max(newest, sl.newest);
      }
      out.Write(sl.text);
    }
    n += got;
    if (got < want) break;
  }
  out.Flush();
  const std::int64_t length = out.written();

  CommitListing(fs, layout, clock, path, listing_file, with_idx ? &idx : nullptr, length, newest);
  // DIR.ZLT follows at once: work files reused after a stop here must not
  // take the new listing's tail for uploads the BBS added.
  wi.IndexedSize = length;
  wi.WorkStateNote.clear();
  try {
    WriteState(fs, layout, wi);
  } catch (const dos::Error& e) {
    // The new listing is complete; only its work state is not. A stale
    // DIR.ZLT must not stay for a reuse, so it goes.
    try {
      fs.Delete(WorkFile(layout, "DIR.ZLT"));
    } catch (const dos::Error&) {
    }
    wi.WorkStateNote = "new listing " + path + " written, work file DIR.ZLT not (" +
                       (e.number() == dos::kDiskFull ? std::string("disk full")
                                                     : "error " + std::to_string(e.number())) +
                       ")";
    // Kept work files need it: that is an error. Left ones are removed anyway.
    if (reason == kSaveReason) throw dos::Error(e.number(), wi.WorkStateNote);
  }
  wi.Changed = false;
  Finish(fs, layout, wi, reason);
  return WriteResult::kWritten;
}

std::string NormalizedLines(std::string_view text, std::size_t from) {
  std::string out;
  out.reserve(text.size() - std::min(from, text.size()));
  std::string line;
  bool any = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\x1A') continue;  // dropped, as the line reader drops it
    if (c == '\r' || c == '\n') {
      out += line;
      out += "\r\n";
      line.clear();
      any = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (line.size() == dos::kMaxLineLength) {  // a piece, as the line reader cuts it
      out += line;
      out += "\r\n";
      line.clear();
    }
    line += c;
    any = true;
  }
  if (any) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::int64_t WriteListingFromImage(const dos::Fs& fs, const ListingLayout& layout,
                                   const dos::Clock& clock, const std::string& path,
                                   const ImageText& listing, const AreaImage& image,
                                   const std::vector<std::uint32_t>& order,
                                   std::int64_t indexed_size, const WriteHooks& hooks,
                                   std::size_t window_bytes) {
  if (layout.BackupListing) MakeBackup(fs, path, hooks);
  if (hooks.status_word) hooks.status_word(" *Writing* ");
  // What the BBS appended meanwhile: its lines (a few uploads) read as the
  // line reader reads them, and their entries written after the others.
  AreaImage added;
  std::string added_text;
  if (fs.FileSize(path) > indexed_size) {
    MappedFile now(fs.HostPath(path));
    const std::size_t from = indexed_size > 0 ? static_cast<std::size_t>(indexed_size - 1) : 0;
    added_text = NormalizedLines(now.text(), from);
    ScanEntries(layout, added_text, 0, true, added, ScanHooks{hooks.added_part.on_count, {}});
  }

  const bool with_idx = layout.BbsType != 3;
  const std::size_t count = order.size() + added.Entries.size();
  std::string idx;
  if (with_idx) idx.assign((count + 1) * kIdxRecordLength, '\0');
  std::uint16_t newest = 0;
  dos::AtomicWriter listing_file(fs, path);
  ChunkedOutput out(listing_file);
  for (const std::string& h : image.HeaderLines) out.WriteLine(h);

  const auto set_offset = [&](std::size_t record) {
    if (!with_idx) return;
    auto* rec = reinterpret_cast<unsigned char*>(idx.data() + record * kIdxRecordLength);
    const auto off = static_cast<std::uint32_t>(out.written());
    rec[13] = static_cast<unsigned char>(off & 0xFF);
    rec[14] = static_cast<unsigned char>((off >> 8) & 0xFF);
    rec[15] = static_cast<unsigned char>((off >> 16) & 0xFF);
  };

  // The sorted entries are written a window of positions at a time: a pass
  // over the listing in its own order formats the window's entries into
  // memory (the listing's pages given back behind the pass), then they go
  // out in sorted order. Memory stays near the window's size whatever the
  // listing's, and the listing is only read front to back. A large listing
  // is cut into parts formatted on threads of their own.
  const std::size_t n = image.Entries.size();
  const std::vector<std::size_t> windows = SortedWindows(image, order, window_bytes);
  constexpr std::uint32_t kUnplaced = UINT32_MAX;
  std::vector<std::uint32_t> position(n, kUnplaced);
  for (std::size_t k = 0; k < order.size(); ++k) position[order[k]] = static_cast<std::uint32_t>(k);
  const unsigned threads = n >= 8 * kSliceEntries ? std::clamp(std::thread::hardware_concurrency(),
                                                               1u, kMaxWriterThreads)
                                                  : 1u;
  std::vector<WindowPart> parts(threads, WindowPart(layout, with_idx ? idx.data() : nullptr));
  for (unsigned t = 0; t < threads; ++t) {
    parts[t].begin = n * t / threads;
    parts[t].end = n * (t + 1) / threads;
  }
  // Each part's text is taken once, as large as its largest window needs,
  // so no window allocates (or touches fresh memory) again.
  {
    std::vector<std::size_t> need(static_cast<std::size_t>(threads) * windows.size(), 0);
    for (unsigned t = 0; t < threads; ++t) {
      for (std::size_t i = parts[t].begin; i < parts[t].end; ++i) {
        if (position[i] == kUnplaced) continue;
        const auto w = static_cast<std::size_t>(
            std::upper_bound(windows.begin(), windows.end(), position[i]) - windows.begin() - 1);
        need[t * windows.size() + w] += WrittenSizeBound(image.Entries[i]);
      }
      parts[t].text.reserve(*std::max_element(need.begin() + t * windows.size(),
                                              need.begin() + (t + 1) * windows.size()));
    }
  }
  std::vector<Piece> pieces;
  const MappedFile* release = listing.text.size() > kKeepMapped ? listing.file : nullptr;
  for (std::size_t w = 0; w + 1 < windows.size(); ++w) {
    const std::size_t from = windows[w], to = windows[w + 1];
    pieces.assign(to - from, Piece{});
    std::vector<std::future<void>> running;
    for (unsigned t = 0; t < threads; ++t) {
      const auto job = [&, t] {
        parts[t].Format(image, listing.text, position, from, to, t, pieces, release);
      };
      if (t + 1 < threads) {
        running.push_back(std::async(std::launch::async, job));
      } else {
        job();
      }
    }
    for (auto& r : running) r.get();
    for (std::size_t k = from; k < to; ++k) {
      const Piece& p = pieces[k - from];
      set_offset(k + 1);
      out.Write(std::string_view(parts[p.part].text).substr(p.at, p.size));
    }
  }
  for (WindowPart& part : parts) newest = std::max(newest, part.newest);
  for (WindowPart& part : parts) std::string().swap(part.text);
  std::size_t record = order.size() + 1;
  for (const AreaEntry& e : added.Entries) {
    WindowPart& part = parts[0];
    part.text.clear();
    part.Put(added, added_text, e, record);
    newest = std::max(newest, part.newest);
    set_offset(record++);
    out.Write(part.text);
  }
  out.Flush();
  const std::int64_t length = out.written();
  CommitListing(fs, layout, clock, path, listing_file, with_idx ? &idx : nullptr, length, newest);
  return length;
}

}  // namespace listing
