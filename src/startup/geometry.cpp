/*
 * Sets the text mode and keeps the row count in step between the video, the screen state and the
 * shell.
 */
#include "startup/geometry.h"

#include "dos/shell/shell.h"

namespace startup {

void ComputeGeometry(screen::ScreenState& s) {
  s.UpdateGeometry();
}

void ResetTextScreen(screen::Ui& ui) {
  video::Video& v = ui.video();
  v.SetActivePage(0);
  v.SetVisualPage(0);
  v.ResetPrintRegion();
  v.Colour(7, 0);
  v.ClsScreen();
}

void ApplyRows(screen::Ui& ui, int rows) {
  if (!ui.video().SetRows(rows)) {
    ui.video().SetRows(25);
  }
  // Read back from the video, because a refused 43 has been replaced by a request for 25.
  ui.state.ScreenRows = ui.video().Rows();
  ComputeGeometry(ui.state);
  ui.shell.SetScreenRows(ui.state.ScreenRows);  // MORE pages by the screen's rows
}

void ApplyConfiguredRows(screen::Ui& ui, int configured_rows) {
  ApplyRows(ui, ui.state.RemoteMode == 1 ? 25 : configured_rows);
}

void ChooseScreenMode(screen::Ui& ui, const std::function<int()>& menu) {
  int rows = menu ? menu() : 0;
  // Without a menu, rows is 0 and nothing changes.
  if (rows == 25 || rows == 43 || rows == 50) ApplyRows(ui, rows);
}

}  // namespace startup
