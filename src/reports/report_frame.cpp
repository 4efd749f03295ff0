/*
 * Draws the title bar and status bar around a report and writes on the status row. DrawReportFrame
 * wipes the screen first, while RedrawReportFrame keeps what is there and puts the cursor back;
 * both go through DrawFrame. ShowBusy and StatusText overwrite the row between the two lower
 * half-block rows, which follows the screen height.
 */
#include "reports/report_frame.h"

#include <string>

#include "dos/cp437.h"
#include "screen/sound.h"
#include "screen/ui.h"

namespace reports {
namespace {

std::string FrameTitle(const ReportRun& run) {
  // Trailing blanks go so that one space separates version and title: "3.10 " with "- Dupe
  // Checker" gives "3.10 - Dupe Checker".
  std::string version = run.cfg.ProgramVersion.substr(0, 5);
  while (!version.empty() && version.back() == ' ') version.pop_back();
  return "« ZΩLT "_cp.str() + version + " " + run.Title + " »"_cp.str();
}

void DrawFrame(ReportRun& run) {
  screen::Ui& ui = run.ui();
  video::Video& v = ui.video();
  const int rows = run.Rows();
  const std::string lower(80, '\xDC');
  const std::string upper(80, '\xDF');
  screen::AtPrint(ui, 1, 1, 15, 0, lower);
  screen::AtPrint(ui, 2, 1, 0, 7, std::string(80, ' '));
  const std::string title = FrameTitle(run);
  // Centres the title: 40 characters start at column 20, and 80 or more give 0 or less, raised to
  // 1 below.
  const int col = 40 - static_cast<int>(title.size()) / 2;
  screen::AtPrint(ui, 2, col < 1 ? 1 : col, 1, 7, title.substr(0, 80));
  screen::AtPrint(ui, 3, 1, 8, 0, upper);
  screen::AtPrint(ui, rows - 2, 1, 15, 0, lower);
  screen::AtPrint(ui, rows - 1, 1, 0, 7, std::string(80, ' '));
  screen::AtPrint(ui, rows, 1, 8, 0, upper);
  v.Colour(15, 0);
  v.Locate(4, 1);
}

}  // namespace

void DrawReportFrame(ReportRun& run) {
  video::Video& v = run.ui().video();
  v.ResetPrintRegion();
  v.Colour(15, 0);
  v.ClsScreen();
  DrawFrame(run);
}

void RedrawReportFrame(ReportRun& run) {
  // DrawFrame leaves the cursor at row 4, column 1, so the position is saved first; the colour is
  // not restored.
  const int row = run.ui().video().CursorRow();
  const int col = run.ui().video().CursorColumn();
  DrawFrame(run);
  run.ui().video().Locate(row, col);
}

void ShowBusy(ReportRun& run, std::string_view text) {
  screen::Ui& ui = run.ui();
  screen::AtPrint(ui, run.StatusRow(), 1, 15, 7, std::string(80, ' '));
  screen::AtPrint(ui, run.StatusRow(), 2, 31, 5, text);
  ui.console.Present();
}

void StatusText(ReportRun& run, int column, std::string_view text) {
  screen::Ui& ui = run.ui();
  screen::AtPrint(ui, run.StatusRow(), 1, 1, 7, std::string(79, ' '));
  screen::AtPrint(ui, run.StatusRow(), column, 1, 7, text);
}

void ReportTone(ReportRun& run, double ticks) {
  screen::Ui& ui = run.ui();
  ui.console.Beep(960.0 * ui.state.SoundOn, ticks);
}

}  // namespace reports
