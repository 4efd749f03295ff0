// DIR.ZLT, FILES.TMP and the reuse of an interrupted run's work files.
//
// DIR.ZLT (text):
//   line 1   conference number as text
//   line 2   area number, listing size when indexed, header count
//            (blank-separated numbers; commas are read too)
//   line 3.. the header lines, one whole line each
// FILES.TMP (text), two lines per entry:
//   the 90-character first line
//   continuation count, description block number, tag value
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dos/paths.h"
#include "listing/entry.h"
#include "listing/layout.h"
#include "listing/work_index.h"

namespace listing {

// Writes DIR.ZLT from wi (ConfText, AreaNumber, IndexedSize, HeaderLines).
void WriteState(const dos::Fs& fs, const ListingLayout& layout, const WorkIndex& wi);
// Reads DIR.ZLT into wi; a missing or damaged file is dos::Error (53, 62).
void ReadState(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);

// True when DIR.ZLT exists in WorkDir (the reuse question is worth asking).
bool WorkFilesExist(const dos::Fs& fs, const ListingLayout& layout);

// The data side of the start-up question: when DIR.ZLT exists and ask()
// says yes, reads DIR.ZLT, sets EntryCount from FILES.ZLT and the tags, and
// returns true when at least one entry is there to reuse.
bool OfferReuse(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi,
                const std::function<bool()>& ask);

// Writes FILES.TMP in large blocks; Close() reports a full disk.
class FilesTmpWriter {
 public:
  FilesTmpWriter(const dos::Fs& fs, const ListingLayout& layout);  // creates FILES.TMP
  ~FilesTmpWriter();
  FilesTmpWriter(const FilesTmpWriter&) = delete;
  FilesTmpWriter& operator=(const FilesTmpWriter&) = delete;

  void Add(const EntryRecord& rec, std::int16_t tag);
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Recreates FILES.ZLT from FILES.TMP: EntryCount = entries read, EntryTags
// from their tag values. A damaged entry ends the rebuild quietly with the
// entries read so far.
void RebuildEntryIndex(const dos::Fs& fs, const ListingLayout& layout, WorkIndex& wi);

}  // namespace listing
