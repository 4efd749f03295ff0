// The conference prompt of the master list and the duplicate checker, and
// the selection it gives: "0,3,5-15" or "1(1,3-18,20-22),3-5".
#pragma once

#include <optional>

#include "reports/report_run.h"
#include "startup/command_line.h"

namespace reports {

// The prompt; nullopt after Esc. <Enter> alone selects every conference.
std::optional<startup::ConfSelectionResult> AskConferences(ReportRun& run);

// The selection of an answer (or of a command line: the text after its
// first blank).
startup::ConfSelectionResult ParseConfSelection(const ReportRun& run, std::string_view text);

}  // namespace reports
