// Transfer Log Viewer (X) and File Xfer Activity (A): the BBS's transfer
// log in the pager, whole or only the lines that name a file or a user.
#pragma once

#include "reports/report_run.h"

namespace reports {

void RunTransferLogViewer(ReportRun& run);
void RunXferActivity(ReportRun& run);

// Copies the lines of `log` whose upper-cased text holds `upper_text` to
// `out` (DOS paths); returns the lines copied.
long CopyMatchingLines(const dos::Fs& fs, std::string_view log, std::string_view upper_text,
                       std::string_view out);

}  // namespace reports
