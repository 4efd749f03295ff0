// The frame every report function draws: a title bar on rows 1-3 and a
// status bar on rows ScreenRows-2 .. ScreenRows, the content between them.
#pragma once

#include <string_view>

#include "reports/report_run.h"

namespace reports {

// Clears the screen (15 on 0) and draws the frame with the run's title
// "« ZΩLT " + version + " " + title + " »".
void DrawReportFrame(ReportRun& run);
// The same frame drawn over what is on the screen.
void RedrawReportFrame(ReportRun& run);

// The status row blanked in 15 on 7 and `text` at column 2 in 31 on 5
// (" ** SEARCHING ** ", " *** WORKING *** ").
void ShowBusy(ReportRun& run, std::string_view text);

inline constexpr std::string_view kSearching = " ** SEARCHING ** ";
inline constexpr std::string_view kWorking = " *** WORKING *** ";

// The status row (ScreenRows - 1) blanked in 1 on 7, then text at `column`.
void StatusText(ReportRun& run, int column, std::string_view text);

// The tone of the module: 960 x SoundOn Hz for `ticks` clock ticks.
void ReportTone(ReportRun& run, double ticks);

}  // namespace reports
