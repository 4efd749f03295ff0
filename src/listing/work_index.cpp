#include "listing/work_index.h"

#include <algorithm>

#include "dos/binary.h"
#include "dos/error.h"
#include "listing/area_image.h"
#include "listing/bulk_io.h"
#include "listing/reading_rules.h"
#include "listing/work_state.h"

namespace listing {
namespace {

constexpr std::string_view kSlotMarker = "| ";

dos::RecordFile& EntriesFile(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  if (!wi.Files.Entries) {
    wi.Files.Entries =
        std::make_unique<dos::RecordFile>(fs, WorkFile(layout, "FILES.ZLT"), kEntryRecordLength);
  }
  return *wi.Files.Entries;
}

dos::RecordFile& DescriptionsFile(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  if (!wi.Files.Descriptions) {
    wi.Files.Descriptions =
        std::make_unique<dos::RecordFile>(fs, WorkFile(layout, "DESCS.ZLT"), layout.BlockSize());
  }
  return *wi.Files.Descriptions;
}

// DESCS.ZLT blocks built in place in large blank buffers and written out
// whole, one buffer in the background while the other fills; after a write
// only the slots that were used are blanked again, so the unused slots
// (most of the file) cost no copying.
class BlockOutput {
 public:
  BlockOutput(BulkWriter& out, std::size_t block_size)
      : out_(out),
        size_(block_size),
        per_chunk_(block_size == 0 ? 0 : std::max<std::size_t>(1, kBulkBuffer / block_size)) {
    for (Chunk& c : chunks_) {
      c.bytes.assign(per_chunk_ * block_size, ' ');
      c.used.assign(per_chunk_, 0);
    }
  }
  // The writer may still be writing from a buffer of ours.
  ~BlockOutput() {
    try {
      out_.Wait();
    } catch (...) {
    }
  }
  BlockOutput(const BlockOutput&) = delete;
  BlockOutput& operator=(const BlockOutput&) = delete;

  // The block being filled (blank but for what was put in since the last
  // Commit); null when blocks have no slots.
  char* Current() { return size_ == 0 ? nullptr : chunks_[filling_].bytes.data() + held_ * size_; }
  // Ends the current block; `used` bytes from its start may be non-blank.
  void Commit(std::size_t used) {
    if (size_ == 0) return;
    chunks_[filling_].used[held_++] = used;
    if (held_ == per_chunk_) Flush();
  }
  // Hands the filled blocks to the writer and goes on in the other buffer
  // once the writer is done with it.
  void Flush() {
    if (held_ == 0) return;
    Chunk& full = chunks_[filling_];
    full.held = held_;
    out_.WriteBehind(std::string_view(full.bytes.data(), held_ * size_));
    filling_ ^= 1;
    held_ = 0;
    Chunk& next = chunks_[filling_];  // written out by now
    for (std::size_t b = 0; b < next.held; ++b) {
      std::fill_n(next.bytes.data() + b * size_, next.used[b], ' ');
    }
    next.held = 0;
  }

 private:
  struct Chunk {
    std::string bytes;
    std::vector<std::size_t> used;
    std::size_t held = 0;  // blocks in it when last handed over
  };
  BulkWriter& out_;
  std::size_t size_;
  std::size_t per_chunk_;
  Chunk chunks_[2];
  std::size_t filling_ = 0;
  std::size_t held_ = 0;
};

// Collects one entry at a time from listing lines and appends finished
// entries to FILES.ZLT and DESCS.ZLT. The block buffer is its own, so an
// indexing run never touches the browser's record buffer.
class Indexer {
 public:
  Indexer(const ListingLayout& layout, BulkWriter& entries, BulkWriter& descs,
          std::int64_t next_entry, std::int32_t next_block, const IndexProgress& progress)
      : layout_(layout),
        entries_(entries),
        descs_(descs, layout.BlockSize()),
        next_entry_(next_entry),
        next_block_(next_block),
        progress_(progress) {}

  // Feeds one line; header lines go to `headers`.
  void Line(std::string_view line, std::int64_t line_number, bool incremental,
            std::vector<std::string>& headers) {
    switch (ClassifyLine(layout_, line, line_number, open_, incremental)) {
      case LineKind::kHeader:
        if (headers.size() < static_cast<std::size_t>(kHeaderLineLimit)) {
          headers.emplace_back(line);
        }
        break;
      case LineKind::kFirstLine:
        Finish();
        Start(line);
        break;
      case LineKind::kContinuation:
        if (static_cast<std::size_t>(cont_) < layout_.BlockSlots()) {
          // The slot is blank: "| " and the description field go over it.
          const std::size_t s = layout_.SlotWidth();
          char* slot = descs_.Current() + static_cast<std::size_t>(cont_) * s;
          std::copy(kSlotMarker.begin(), kSlotMarker.end(), slot);
          const std::size_t col = layout_.FieldColumn[4] > 0 ? layout_.FieldColumn[4] : 1;
          std::string_view text = Mid(line, col, s - 2);
          std::copy(text.begin(), text.end(), slot + 2);
          ++cont_;
        }
        break;
      case LineKind::kDropped:
        break;
    }
  }

  // Writes the entry being read, if any.
  void Finish() {
    if (!open_) return;
    dos::PutU16(record_, 0, static_cast<std::uint16_t>(cont_));
    dos::PutU32(record_, 2, static_cast<std::uint32_t>(next_block_++));
    entries_.Write(record_);
    descs_.Commit(static_cast<std::size_t>(cont_) * layout_.SlotWidth());
    cont_ = 0;  // the next block starts blank
    open_ = false;
  }

  // Writes the blocks still held (after Finish, before the files close).
  void Flush() { descs_.Flush(); }

  std::int64_t entries_written() const { return next_entry_ - 1; }

 private:
  void Start(std::string_view line) {
    open_ = true;
    std::string_view first = line.substr(0, kFirstLineLength);
    std::fill(record_.begin() + 6, record_.end(), ' ');
    std::copy(first.begin(), first.end(), record_.begin() + 6);
    // Lines taken before any entry was open are no part of this block.
    if (cont_ > 0) {
      std::fill_n(descs_.Current(), static_cast<std::size_t>(cont_) * layout_.SlotWidth(), ' ');
    }
    cont_ = 0;
    if (progress_.on_count) progress_.on_count(next_entry_);
    ++next_entry_;
  }

  const ListingLayout& layout_;
  BulkWriter& entries_;
  BlockOutput descs_;
  std::int64_t next_entry_;
  std::int32_t next_block_;
  const IndexProgress& progress_;
  std::string record_ = std::string(kEntryRecordLength, ' ');
  int cont_ = 0;
  bool open_ = false;
};

std::string WorkDirWithoutSlash(const ListingLayout& layout) {
  std::string dir = layout.WorkDir;
  if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  return dir;
}

// The end of every indexing run: the last entry written, the files closed,
// tags reset, the indexed size taken and DIR.ZLT written.
void FinishIndexing(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, Indexer& indexer,
                    std::int64_t listing_size, BulkWriter& entries, BulkWriter& descs) {
  indexer.Finish();
  indexer.Flush();
  entries.Close();
  descs.Close();
  wi.EntryCount = indexer.entries_written();
  ResetTags(wi);
  wi.IndexedSize = listing_size;
  WriteState(fs, layout, wi);
}

}  // namespace

std::string WorkFile(const ListingLayout& layout, std::string_view name) {
  std::string path = layout.WorkDir;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += name;
  return path;
}

void ResetTags(WorkIndex& wi) {
  wi.EntryTags.assign(static_cast<std::size_t>(wi.EntryCount + 2), 0);
  wi.TaggedBytes = 0;
}

void CloseWorkFiles(WorkIndex& wi) {
  wi.Files.Entries.reset();
  wi.Files.Descriptions.reset();
}

void PrepareWorkDir(const dos::Fs& fs, const ListingLayout& layout,
                    const std::string& listing_path) {
  // The work directory may exist (75) and old indexes may be gone already
  // (53) or be held by another program (70, 75). Anything else, a full disk
  // above all, goes to the general error trap.
  dos::IgnoreErrors({dos::kPathFileAccessError}, [&] { fs.MkDir(WorkDirWithoutSlash(layout)); });
  // DIR.ZLT first: without it nothing is offered for reuse, so a stop half
  // way never leaves an entry index whose descriptions are already gone.
  std::vector<dos::DirEntry> old;
  dos::IgnoreErrors({dos::kFileNotFound, dos::kPathNotFound},
                    [&] { old = fs.Find(WorkFile(layout, "*.ZLT")); });
  std::stable_partition(old.begin(), old.end(),
                        [](const dos::DirEntry& e) { return e.name == "DIR.ZLT"; });
  for (const dos::DirEntry& e : old) {
    dos::IgnoreErrors({dos::kFileNotFound, dos::kPermissionDenied, dos::kPathFileAccessError},
                      [&] { fs.Delete(WorkFile(layout, e.name)); });
  }
  if (!fs.Exists(listing_path)) dos::WriteAllBytes(fs, listing_path, "\r\n");
}

void BuildIndex(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                const IndexProgress& progress) {
  if (progress.on_start) progress.on_start();
  CloseWorkFiles(wi);
  PrepareWorkDir(fs, layout, wi.ListingPath);

  wi.EntryCount = 0;
  wi.HeaderLines.clear();
  wi.Current = CurrentEntry{};

  // The listing is read in place (its pages given back behind on a large
  // one); one holding a Ctrl+Z goes through the line reader, which drops it.
  const MappedFile map(fs.HostPath(wi.ListingPath));
  const std::string_view text = map.text();
  const bool in_place = CanScanInPlace(text, &map);
  BulkWriter entries(fs.HostPath(WorkFile(layout, "FILES.ZLT")), BulkWriter::Mode::kTruncate);
  BulkWriter descs(fs.HostPath(WorkFile(layout, "DESCS.ZLT")), BulkWriter::Mode::kTruncate);
  Indexer indexer(layout, entries, descs, 1, 1, progress);
  std::int64_t line_number = 0;
  if (in_place) {
    LineScanner lines(text, 0, text.size());
    std::string_view line;
    std::size_t at = 0, released = 0;
    constexpr std::size_t kReleaseStep = std::size_t{4} << 20;
    const bool release = text.size() > kKeepMapped;
    while (lines.Next(line, at)) {
      indexer.Line(line, ++line_number, false, wi.HeaderLines);
      if (release && at > released + kReleaseStep) {
        map.Release(released, at);
        released = at;
      }
    }
  } else {
    BulkLineReader in(fs.HostPath(wi.ListingPath));
    std::string line;
    while (in.ReadLine(line)) indexer.Line(line, ++line_number, false, wi.HeaderLines);
  }
  wi.Changed = false;
  FinishIndexing(fs, layout, wi, indexer, static_cast<std::int64_t>(text.size()), entries, descs);
}

void IndexAddedPart(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                    const IndexProgress& progress) {
  if (progress.on_start) progress.on_start();
  CloseWorkFiles(wi);
  // New entries take fresh block numbers: after deletions EntryCount + 1
  // may still be the block of a kept entry.
  const std::int32_t next_block = NextFreeBlock(fs, layout, wi);
  const std::int64_t start = wi.IndexedSize > 0 ? wi.IndexedSize - 1 : 0;

  BulkLineReader in(fs.HostPath(wi.ListingPath), start);
  BulkWriter entries(fs.HostPath(WorkFile(layout, "FILES.ZLT")), BulkWriter::Mode::kUpdate,
                     wi.EntryCount * static_cast<std::int64_t>(kEntryRecordLength));
  BulkWriter descs(
      fs.HostPath(WorkFile(layout, "DESCS.ZLT")), BulkWriter::Mode::kUpdate,
      static_cast<std::int64_t>(next_block - 1) * static_cast<std::int64_t>(layout.BlockSize()));
  Indexer indexer(layout, entries, descs, wi.EntryCount + 1, next_block, progress);
  std::vector<std::string> no_headers;
  std::string line;
  while (in.ReadLine(line)) indexer.Line(line, 0, true, no_headers);
  FinishIndexing(fs, layout, wi, indexer, in.Size(), entries, descs);
}

EntryRecord ReadEntryRecord(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                            std::int64_t n) {
  return DecodeEntryRecord(EntriesFile(fs, layout, wi).Get(n));
}

void ReadEntry(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, std::int64_t n) {
  wi.Current.Record = ReadEntryRecord(fs, layout, wi, n);
  wi.Current.RecordNumber = n;
}

void WriteEntryRecord(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, std::int64_t n,
                      const EntryRecord& rec) {
  EntriesFile(fs, layout, wi).Put(n, EncodeEntryRecord(rec));
}

void BlockLines(const ListingLayout& layout, std::string_view block,
                std::vector<std::string_view>& lines) {
  lines.clear();
  const std::size_t s = layout.SlotWidth();
  // Used slots come first, without gaps: the first unused one ends the
  // description, and the blank rest of the block (most of it) is not read.
  for (std::size_t j = 0; j < layout.BlockSlots() && lines.size() < kMaxField - 4; ++j) {
    std::string_view slot = block.substr(std::min(block.size(), j * s), s);
    if (slot.empty() || slot[0] != '|') break;
    slot.remove_prefix(std::min<std::size_t>(2, slot.size()));
    while (!slot.empty() && slot.back() == ' ') slot.remove_suffix(1);
    lines.push_back(slot);
  }
}

void LoadDescription(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  CurrentEntry& cur = wi.Current;
  std::size_t next = 5;
  if (layout.BlockSize() > 0) {
    const std::string block = DescriptionsFile(fs, layout, wi).Get(cur.Record.Block);
    std::vector<std::string_view> lines;
    BlockLines(layout, block, lines);
    for (std::string_view line : lines) cur.EntryText[next++] = std::string(line);
  }
  cur.EntryLast = static_cast<int>(next) - 1;
  for (std::size_t i = next; i <= kMaxField; ++i) cur.EntryText[i].clear();
}

void StoreDescription(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  const CurrentEntry& cur = wi.Current;
  if (layout.BlockSize() > 0) {
    const std::size_t s = layout.SlotWidth();
    std::string block(layout.BlockSize(), ' ');
    for (std::size_t j = 1; j <= layout.BlockSlots(); ++j) {
      const std::size_t i = 4 + j;
      if (i > kMaxField || static_cast<int>(i) > cur.EntryLast) break;
      std::string slot(kSlotMarker);
      slot += cur.EntryText[i];
      slot.resize(s, ' ');
      block.replace((j - 1) * s, s, slot);
    }
    DescriptionsFile(fs, layout, wi).Put(cur.Record.Block, block);
  }
  wi.Changed = true;
}

std::int32_t NextFreeBlock(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi) {
  const std::string host = fs.FindHost(WorkFile(layout, "FILES.ZLT"));
  if (host.empty()) return 1;
  BulkRecordReader in(host, kEntryRecordLength);
  std::int32_t highest = 0;
  std::int64_t n = 0;
  for (std::string_view rec = in.Next(); !rec.empty() && n < wi.EntryCount; rec = in.Next()) {
    highest = std::max(highest, dos::GetI32(rec, 2));
    ++n;
  }
  return highest + 1;
}

}  // namespace listing
