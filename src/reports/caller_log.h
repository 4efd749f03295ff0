// The caller logs of one node: Call Log Viewer (C), Last Callers (L) and
// BBS Node Stats (B), in the four dialects of BbsType 1-4.
#pragma once

#include <string>

#include "reports/report_run.h"

namespace reports {

// The caller log of a node: prefix + node (BbsType 1-3), prefix + "LOG" +
// node + ".TXT" (BbsType 4).
std::string CallerLogName(const ReportRun& run, const std::string& node);

void RunCallLogViewer(ReportRun& run);
void RunLastCallers(ReportRun& run);
void RunNodeStats(ReportRun& run);

// Last Callers' extract: the logon lines of the last 15000 bytes of `log`
// written to `out`; returns the lines written.
long ExtractLastCallers(const ReportRun& run, std::string_view log, std::string_view out);

// One row of the node statistics.
struct DayStats {
  std::string Date;
  long Calls = 0, Posts = 0, Uploads = 0, Downloads = 0, NewUsers = 0, Minutes = 0;
  bool CreditsSeen = false;
};

}  // namespace reports
