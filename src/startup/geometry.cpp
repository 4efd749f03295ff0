#include "startup/geometry.h"

namespace startup {

void ComputeGeometry(screen::ScreenState& s) {
  s.PromptRowOffset = (s.ScreenRows - 25) / 2;
  s.ListRows = s.ScreenRows - s.RemoteMode - 3;
  s.StatusRow = s.ScreenRows - s.RemoteMode - 1;
  s.LastRow = s.ScreenRows - s.RemoteMode;
}

void ApplyRows(screen::Ui& ui, int rows) {
  if (!ui.video().SetRows(rows)) {
    ui.video().SetRows(25);
  }
  ui.state.ScreenRows = ui.video().Rows();
  ComputeGeometry(ui.state);
}

void ApplyConfiguredRows(screen::Ui& ui, int configured_rows) {
  ApplyRows(ui, ui.state.RemoteMode == 1 ? 25 : configured_rows);
}

}  // namespace startup
