// The download counter (T, and the TIMESDL run) and the file statistics
// report (F, and the STATS run).
//
// TIMESDL.DAT (text, current directory), rewritten by every counter run:
//   line 1  size of the transfer log at that run (" 12345")
//   line 2  date of the run, MM-DD-YYYY
//   line 3  time of the run, HH:MM
// TIMESDL.IDX (BbsType 1, 12-byte records): one file name per new download.
// A count line in a description: DownloadCountLabel + " n ".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reports/report_run.h"

namespace reports {

struct CounterResult {
  bool ran = false;        // false: no transfer log, no label, or nothing new
  long new_downloads = 0;  // download records since the last run
  long counted = 0;        // downloads written into listings
  long listings_written = 0;
};

CounterResult RunDownloadCounter(ReportRun& run);
void RunFileStats(ReportRun& run);

// The statistics written to FILESTAT.PCB and FILESTAT.TXT; returns the
// report's name.
std::string WriteFileStats(ReportRun& run);

}  // namespace reports
