// The duplicate checker (D): file names that occur more than once across
// the chosen conferences, by the listings' .IDX files (the description
// check; a listing without one is read itself) and by the download
// directories (the subdirectory check); the report DUPE.PCB, the record
// file DUPE.LST and the remover.
//
// DUPE.LST, 80-byte records, blank padded:
//   group header   "DIR:" or "SUB:" + the name
//   place          column 1 the tag (blank, or character 16 = remove),
//                  from column 2 the listing path or download directory
// Each header is followed by the places of its name.
#pragma once

#include <string>
#include <vector>

#include "reports/report_run.h"
#include "startup/command_line.h"

namespace reports {

inline constexpr std::size_t kDupeRecordLength = 80;
inline constexpr std::size_t kDupeCollectionCap = 500;
inline constexpr char kDupeTag = '\x10';

struct DupeRun {
  std::vector<std::string> Listings;  // DupeListings
  std::vector<std::string> Dirs;      // DupeDirs
  long DupeCount = 0;                 // records written to DUPE.LST
  long Found[2] = {0, 0};             // duplicates per pass
};

// Collects the listings and directories of the selection.
void CollectDupeSources(ReportRun& run, const startup::ConfSelectionResult& selection, DupeRun& d);

// Both passes: DUPE.PCB and DUPE.LST written, the bucket files removed.
void CheckDupes(ReportRun& run, DupeRun& d);

// The remover on DUPE.LST: the group screens, then the removal.
void DupeRemover(ReportRun& run, DupeRun& d);

// The removal of the places tagged in DUPE.LST: entries cut out of the
// listings (through the listing writer), files deleted from the download
// directories (never on a CD-ROM drive). Returns entries + files removed.
long RemoveTaggedDupes(ReportRun& run, const DupeRun& d);

void RunDupeChecker(ReportRun& run);

}  // namespace reports
