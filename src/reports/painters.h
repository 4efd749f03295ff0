// How the pager paints one line of each kind of file: transfer log, caller
// log (four dialects), listing (with search terms highlighted) and report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/report_run.h"

namespace reports {

// Fields of a comma-separated log line, numbered from 1 (element 0 unused):
// only the first nine commas split, so field 10 keeps the rest.
std::vector<std::string> SplitLogFields(std::string_view line);

// `text` cut or blank-padded to n characters.
std::string Fit(std::string_view text, std::size_t n);

void PaintTransferLine(ReportRun& run, int row, const std::string& line);
void PaintCallerLine(ReportRun& run, int row, const std::string& line, int pager_mode);
void PaintListingLine(ReportRun& run, int row, const std::string& line,
                      const std::vector<std::string>& terms);
void PaintReportLine(ReportRun& run, int row, const std::string& line);

// Prints a line at (row, column) in fg on 0: through its colour codes
// (width `limit`) when it holds any, else in a field of `width` characters.
void PrintCoded(ReportRun& run, int row, int column, int fg, const std::string& line, int limit,
                int width);

}  // namespace reports
