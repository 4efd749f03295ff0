// Timed pauses of the message boxes: the screen is shown first, then the
// console's clock waits (a virtual clock in tests returns at once).
#pragma once

#include <cstdint>

#include "screen/ui.h"

namespace screen {

inline void WaitSeconds(Ui& ui, double seconds) {
  ui.console.Present();
  ui.clock().Sleep(static_cast<std::int64_t>(seconds * 1000));
}

}  // namespace screen
