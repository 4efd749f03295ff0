// Key reading of the hub screens (conference and area screens): the F1 and
// F7 traps are re-armed on every pass, and a monochrome screen that a
// handler drew over while the screen waited is drawn again.
#pragma once

#include <functional>
#include <string>

#include "screen/ui.h"
#include "video/keys.h"

namespace areas {

// Turns the F1 and F7 traps off and on again (a press made while they were
// off is dropped); keys that are not trapped are left alone.
void RearmHubTraps(screen::Ui& ui);

// Waits for a key (ordinary keys upper-cased). While waiting, trapped keys
// run their handlers; on a monochrome display a screen they changed is
// drawn again with `redraw`.
std::string WaitHubKey(screen::Ui& ui, const std::function<void()>& redraw);

using video::UpperKey;

}  // namespace areas
