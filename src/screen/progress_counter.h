// A running count on the screen (entries indexed so far): drawn and shown at
// most kDrawsPerSecond times a second however often it is told, so a pass
// over a million entries spends its time on the entries, not on printing
// their numbers, and the figure still moves while the sysop waits. Done
// always draws, so the final count stands on the screen.
#pragma once

#include <cstdint>
#include <functional>

#include "screen/ui.h"

namespace screen {

class ProgressCounter {
 public:
  static constexpr std::int64_t kDrawsPerSecond = 25;

  // draw: prints the count (position and colour its own business).
  ProgressCounter(Ui& ui, std::function<void(std::int64_t)> draw)
      : ui_(ui), draw_(std::move(draw)) {}

  // The count has moved on to n: drawn and presented when the last draw is
  // long enough ago (the clock is read only every kCallsPerLook calls).
  void Count(std::int64_t n);
  // The final count: always drawn (shown with the next screen update).
  void Done(std::int64_t n) { draw_(n); }

 private:
  static constexpr unsigned kCallsPerLook = 256;
  Ui& ui_;
  std::function<void(std::int64_t)> draw_;
  unsigned calls_ = 0;
  bool drawn_ = false;
  std::int64_t next_ms_ = 0;
};

}  // namespace screen
