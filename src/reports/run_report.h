// RunReport: the entry of the log and report module. The caller passes one
// function letter; the module runs that function and returns with the
// screen reset and its work files (DUPE.LST, TIMESDL.IDX) deleted.
#pragma once

#include <string>

#include "reports/report_run.h"

namespace reports {

struct ReportRequest {
  std::string NodeCount;  // the node count; a command-line run: CommandLine + " "
  std::string ReportKey;  // the letter ("LIST" for the master list run)
  int CurrentConf = 0;
  int CurrentArea = 1;
  int ReportCaller = 1;   // 1 conference screen, 2 area screen
  bool BatchRun = false;  // a command-line run (TIMESDL, STATS, LIST)
};

// Runs the function. A DOS error inside it ends the function (shown on the
// status row); in a command-line run it goes on to the general error trap,
// so the run ends with status 1.
void RunReport(startup::App& app, const ReportHooks& hooks, const ReportRequest& request);

// The command-line run of start-up's log report path: mode "T", "F" or
// "LIST" with the report text.
void RunCommandLineReport(startup::App& app, const ReportHooks& hooks, const std::string& text,
                          const std::string& mode, int conf, int area);

}  // namespace reports
