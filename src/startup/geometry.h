// The screen mode: 80 columns by 25, 43 or 50 rows, and the geometry that
// follows from the row count.
#pragma once

#include <functional>

#include "screen/ui.h"

namespace startup {

// Recomputes ListRows, PromptRowOffset, StatusRow and LastRow.
void ComputeGeometry(screen::ScreenState& s);
// ApplyRows: sets the text mode; a refused mode falls back to 25 rows.
void ApplyRows(screen::Ui& ui, int rows);
// ApplyConfiguredRows: the configured rows, or 25 for a remote sysop.
void ApplyConfiguredRows(screen::Ui& ui, int configured_rows);

// ResetTextScreen: page 0 both shown and written, the whole screen the
// print region, 7 on 0, cleared.
void ResetTextScreen(screen::Ui& ui);

// ChooseScreenMode: `menu` lets the sysop pick (the tools' screen-mode
// menu) and returns 25, 43 or 50, anything else for no change.
void ChooseScreenMode(screen::Ui& ui, const std::function<int()>& menu);

}  // namespace startup
