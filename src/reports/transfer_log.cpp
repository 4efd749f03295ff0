/*
 * Shows the transfer log in the pager, whole or cut down to the lines that hold a typed text. The
 * filtered route copies the matching lines to Temp.txt, commits that copy and then opens it with
 * the same reader, pager and line painter the whole log uses. Both routes beep and return before
 * drawing when no log is set or its size cannot be read.
 */
#include "reports/transfer_log.h"

#include "dos/files.h"
#include "reports/hub_commands.h"
#include "reports/log_reader.h"
#include "reports/pager.h"
#include "reports/painters.h"
#include "reports/report_frame.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/sound.h"
#include "screen/text_case.h"

namespace reports {

long CopyMatchingLines(const dos::Fs& fs, std::string_view log, std::string_view upper_text,
                       std::string_view out) {
  LogReader in(fs, log);
  dos::AtomicWriter w(fs, out, dos::AtomicWriter::Durability::kScratch);
  std::string line;
  long n = 0;
  while (in.ReadLine(line)) {
    // Only the text compared is upper-cased; the line is written in its own case. A lower-case
    // letter in upper_text would never match, so callers upper-case it first.
    if (screen::UpperCase(line).find(upper_text) == std::string::npos) continue;
    w.WriteLine(line);
    ++n;
  }
  w.Commit();
  return n;
}

void RunTransferLogViewer(ReportRun& run) {
  screen::Ui& ui = run.ui();
  const std::string& log = run.cfg.TransferLog;
  if (log.empty() || screen::GetFileSize(ui.fs, log).missing != 0) {
    screen::Beep(ui);
    return;
  }
  PagerState st;
  st.PagerMode = 1;
  st.StartDate = ui.clock().DateText();
  st.DateInField3 = true;
  DrawReportFrame(run);
  LogReader file(ui.fs, log);
  Pager pager(run, file, st,
              [&run](int row, const std::string& line) { PaintTransferLine(run, row, line); });
  pager.Show();
}

void RunXferActivity(ReportRun& run) {
  screen::Ui& ui = run.ui();
  const std::string& log = run.cfg.TransferLog;
  if (log.empty() || screen::GetFileSize(ui.fs, log).missing != 0) {
    screen::Beep(ui);
    return;
  }
  DrawReportFrame(run);
  StatusText(run, 4, "Activity for >");
  screen::AtPrint(ui, run.StatusRow(), 50, 1, 7, "(Enter Filename or User)");
  screen::Field f;
  // Field columns are 0-based: the 14-character label starts at 4 and ends at 17, so 17 here puts
  // the first typed character at screen column 18.
  f.column = 3 + 14;
  f.row = run.StatusRow();
  f.max_length = 30;
  f.style = 0;
  f.insert = -1;
  screen::EditField(ui, f);
  // EditField has right-trimmed the text, so an entry of blanks counts as empty. Endings such as
  // Tab or Down go on to search, as Enter does.
  if (f.result == screen::kFieldEsc || f.text.empty()) return;
  ShowBusy(run, kSearching);
  CopyMatchingLines(ui.fs, log, screen::UpperCase(f.text), "Temp.txt");
  PagerState st;
  st.PagerMode = 0;
  st.SearchText = screen::UpperCase(f.text);
  st.ActivityPrompt = true;
  LogReader file(ui.fs, "Temp.txt");
  Pager pager(run, file, st,
              [&run](int row, const std::string& line) { PaintTransferLine(run, row, line); });
  pager.Show();
}

// X and A on the conference screen.
void RegisterTransferLogCommands(areas::HubTables& t, const ReportHooks& hooks) {
  RegisterReportLetter(t, hooks, 'X', true, false);
  RegisterReportLetter(t, hooks, 'A', true, false);
}

}  // namespace reports
