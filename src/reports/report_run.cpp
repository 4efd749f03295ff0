/*
 * Translates report letters into function numbers and those into titles, and holds the pause that
 * unattended runs skip.
 */
#include "reports/report_run.h"

#include <array>

#include "screen/wait.h"

namespace reports {

std::string TitleEntry(int function) {
  // The index is the function number, so the empty entries keep later titles in place.
  static constexpr std::array<const char*, 15> kTitles = {
      "",
      "Transfer Log Viewer",
      "Call Log Viewer",
      "Last Callers",
      "Zippy Scan",
      "New Uploads Scan",
      "File Listing",
      "Create Master File List",
      "Dupe Checker",
      "",
      "",
      "BBS Node Stats",
      "File Xfer Activity",
      "Download Counter",
      "File Statistics Report",
  };
  if (function < 0 || function >= static_cast<int>(kTitles.size())) return {};
  return kTitles[static_cast<std::size_t>(function)];
}

int FunctionOf(std::string_view letter) {
  if (letter == "LIST") return kMasterList;
  if (letter.size() != 1) return kNone;
  // Case matters: "D" at index 7 gives 8, "d" gives kNone; "-" gives 9, which has no title.
  const std::size_t at = kReportLetters.find(letter[0]);
  return at == std::string_view::npos ? kNone : static_cast<int>(at) + 1;
}

void ReportRun::Pause(double seconds) {
  if (Unattended()) return;
  screen::WaitSeconds(app.ui, seconds);
}

}  // namespace reports
