// ScanAreas: the walk over the conferences and areas a report covers, the
// listing of each area read line by line. Shared by Zippy Scan, New
// Uploads Scan, the master list, the download counter and the statistics.
//
// Conferences come in number order; one whose area list is the previous
// conference's is skipped (its areas were just walked). For BbsType 1 the
// public upload area ("New Uploads") and, except for the master list, the
// private one ("Private Uploads") follow the numbered areas. A conference
// whose area list is missing, and an area whose listing is missing, are
// reported (handler, screen, progress line) and skipped; the walk goes on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reports/report_run.h"
#include "startup/command_line.h"

namespace reports {

struct ScanConf {
  int number = 0;
  std::string name;
  std::string heading;  // "Conference 3: name"
};

struct ScanArea {
  int conf = 0;
  std::string conf_name;
  int number = 0;  // 1..ListedAreas, then ListedAreas + 1 and + 2 for the upload areas
  std::string name;
  std::string listing;
  std::string download_dir;
};

struct ScanHandlers {
  std::function<void(const ScanConf&)> conference_start;
  // Before the listing is read; false: the handler did the area's work
  // itself and its lines are not handed over.
  std::function<bool(const ScanArea&)> area_start;
  // Every line of the listing; entry_line: the first line of an entry.
  std::function<void(const std::string& line, bool entry_line)> line;
  // After the listing; the text is added to the area's progress line.
  std::function<std::string(const ScanArea&)> area_end;
  // After the conference; `areas` counts the areas whose listing was found
  // (a missing listing is skipped: it says so on the screen and in the
  // progress line, never in the report).
  std::function<void(const ScanConf&, int areas)> conference_end;
};

// True for the first line of an entry: a "-" or "/" two places after the
// date column, or "OFF-LINE" / "DELETED" there.
bool IsEntryLine(const listing::ListingLayout& layout, std::string_view line);

// The walk. `selection` is the conference selection of the master list,
// the counter and the statistics (nullptr: every conference). Returns
// false when the area prompt of a run from the area screen ended it.
bool ScanAreas(ReportRun& run, const ScanHandlers& h,
               const startup::ConfSelectionResult* selection);

// Screen lines of the walk: printed in the scrolling region below the
// current area's line.
void ScanPrint(ReportRun& run, int colour, std::string_view text);
// The row of the area being walked (for the counters at its columns).
int ScanAreaRow(const ReportRun& run);

}  // namespace reports
