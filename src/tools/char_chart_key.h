// The F3 handler: the extended-character chart, whose choice goes to the
// field being edited.
#pragma once

#include "screen/ui.h"

namespace tools {

// Shows the chart; with into_field the chosen character becomes the key
// buffer that the open field reads next (the editor's F3). Without it the
// choice is dropped, so no stray key reaches a later prompt.
void ExtendedCharKey(screen::Ui& ui, bool into_field);

}  // namespace tools
