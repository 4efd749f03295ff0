// The work indexes of the open area, in WorkDir:
//
// FILES.ZLT  96-byte records, record n = entry n in its current order
//            (see entry.h). Entries = file size / 96.
// DESCS.ZLT  blocks of (MaxDescLines - 1) slots of S = FieldWidth(4) + 2
//            bytes; block b starts at (b - 1) * block size. A used slot is
//            "| " + the line, blank-padded to S; an unused slot is S blanks;
//            used slots come first. Block numbers never change when
//            FILES.ZLT is reordered.
// DIR.ZLT    line 1 conference; line 2 area, indexed size, header count;
//            then the header lines (see work_state.h).
//
// `WorkIndex` is the index state of the open area. It owns the open
// handles of FILES.ZLT and DESCS.ZLT (opened on first use, closed by
// CloseWorkFiles), so a browser can fetch any entry with one record read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/files.h"
#include "dos/paths.h"
#include "listing/entry.h"
#include "listing/layout.h"

namespace listing {

// Open handles of the two record files; empty until used.
struct WorkFiles {
  std::unique_ptr<dos::RecordFile> Entries;       // FILES.ZLT
  std::unique_ptr<dos::RecordFile> Descriptions;  // DESCS.ZLT
};

struct WorkIndex {
  std::string ListingPath;  // DOS path of the listing being worked on
  std::int64_t EntryCount = 0;
  std::int64_t IndexedSize = 0;          // listing size when last indexed or written
  std::vector<std::string> HeaderLines;  // at most 50; HeaderCount = size()
  std::vector<std::int16_t> EntryTags;   // 0..EntryCount + 1; 1 = tagged
  double TaggedBytes = 0;
  bool Changed = false;  // the listing must be rewritten on leaving
  // Set by WriteListing when the new listing is in place but its work
  // state (DIR.ZLT) could not be written; empty otherwise.
  std::string WorkStateNote;
  std::string ConfText;  // conference number as text (DIR.ZLT line 1)
  int AreaNumber = 0;    // DIR.ZLT line 2
  CurrentEntry Current;  // the record buffer of the browser
  WorkFiles Files;
};

// Screen feedback of an indexing run; every member may be empty.
struct IndexProgress {
  std::function<void()> on_start;              // "Indexing:" notice
  std::function<void(std::int64_t)> on_count;  // EntryCount after each new entry
};

// Work file paths: WorkDir + name.
std::string WorkFile(const ListingLayout& layout, std::string_view name);

// Full indexing of wi.ListingPath into fresh FILES.ZLT, DESCS.ZLT and
// DIR.ZLT. Creates WorkDir; deletes old *.ZLT; a missing listing is created
// holding one empty line. Tags and TaggedBytes are reset, IndexedSize is
// the listing's size, Changed is cleared. Errors other than those of
// creating WorkDir and deleting old files propagate (dos::Error).
// (Where the browser's cursor goes afterwards is the caller's business.)
void BuildIndex(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                const IndexProgress& progress = {});
// BuildIndex's first steps: WorkDir created, its *.ZLT deleted (errors of
// both ignored), a missing listing created holding one empty line.
void PrepareWorkDir(const dos::Fs& fs, const ListingLayout& layout,
                    const std::string& listing_path);

// Indexes the text the BBS appended since IndexedSize: reading resumes at
// the last old byte; new entries get the next entry numbers and fresh
// block numbers; existing entries and header lines are not touched. Tags
// are reset, IndexedSize is the new size and DIR.ZLT is rewritten.
void IndexAddedPart(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                    const IndexProgress& progress = {});

// Reads record n (1-based) of FILES.ZLT into wi.Current.Record.
void ReadEntry(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, std::int64_t n);
// Reads record n without touching the current entry.
EntryRecord ReadEntryRecord(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                            std::int64_t n);
// Writes record n of FILES.ZLT (a direct record write; n may be EntryCount + 1
// to append, which the caller then counts).
void WriteEntryRecord(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi, std::int64_t n,
                      const EntryRecord& rec);

// Reads the current entry's block into EntryText(5..) and sets EntryLast;
// elements after the last line read are emptied.
void LoadDescription(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);
// The description lines of a DESCS.ZLT block, trailing blanks removed
// (views into `block`): the used slots in order, at most kMaxField - 4.
void BlockLines(const ListingLayout& layout, std::string_view block,
                std::vector<std::string_view>& lines);
// Writes EntryText(5..EntryLast) into the current entry's block and marks
// the listing as changed.
void StoreDescription(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);

// The lowest block number that no entry uses yet: the highest in FILES.ZLT + 1.
std::int32_t NextFreeBlock(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);

// Resets EntryTags (EntryCount + 2 zeros) and TaggedBytes.
void ResetTags(WorkIndex& wi);

// Closes the open FILES.ZLT and DESCS.ZLT handles (before files are
// replaced or deleted).
void CloseWorkFiles(WorkIndex& wi);

}  // namespace listing
