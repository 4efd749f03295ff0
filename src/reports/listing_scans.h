// The listing scans: Zippy Scan (Z) for search terms, New Uploads Scan (U)
// from a date, File Listing (V) of the current area, and the master file
// list (M, and the LIST run) FILES.LST / ALLFILES.LST.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/report_run.h"
#include "startup/command_line.h"

namespace reports {

// Search terms of a Zippy Scan: upper case, joined by AND ("&") or OR ("|").
struct SearchTerms {
  std::vector<std::string> terms;
  bool any = false;  // OR
};

// Splits an answer at "&" / "|"; false when it holds both symbols.
bool ParseSearchTerms(std::string_view answer, SearchTerms& out);

void RunZippyScan(ReportRun& run);
void RunNewUploadsScan(ReportRun& run);
void RunFileListing(ReportRun& run);
void RunMasterList(ReportRun& run);

// The scans without their prompts and pager (the benchmarks and tests run
// these): the result file TEMP.TXT (Z, U) with the number of entries
// found, -1 when the area prompt ended the function; the master list (M).
long ZippyScanTo(ReportRun& run, const SearchTerms& terms, std::string_view out);
long NewUploadsTo(ReportRun& run, std::string_view date, std::string_view out);
// Returns the name of the list written.
std::string MasterListTo(ReportRun& run, const startup::ConfSelectionResult* selection);

// FILES.LST, or ALLFILES.LST for BbsType 3.
std::string MasterListName(const ReportRun& run);

}  // namespace reports
