/*
 * After the first draw, Count checks the clock every 256th call and redraws once 40 ms have
 * passed.
 */
#include "screen/progress_counter.h"

namespace screen {

void ProgressCounter::Count(std::int64_t n) {
  if (drawn_ && ++calls_ % kCallsPerLook != 0) return;
  const std::int64_t now = ui_.clock().NowMs();
  if (drawn_ && now < next_ms_) return;
  drawn_ = true;
  next_ms_ = now + 1000 / kDrawsPerSecond;
  draw_(n);
  ui_.console.Present();
}

}  // namespace screen
