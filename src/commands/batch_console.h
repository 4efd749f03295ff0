// The console of a batch run without a terminal (from cron, output to a
// file or a pipe): it draws on the video pages only, has no keyboard, and
// on finishing writes the last screen (the fatal error screen, when there
// is one) to an error stream as UTF-8 text.
//
// Batch maintenance asks nothing, so a wait for a key can only mean that
// something wants the sysop: after kIdleLimitMs of waiting without input
// the console reports a hang-up, and the program takes its exit path
// instead of hanging unattended.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dos/clock.h"
#include "video/console.h"

namespace commands {

class BatchConsole final : public video::Console {
 public:
  static constexpr std::int64_t kIdleLimitMs = 30'000;

  // err: where the last screen goes (stderr in the program); may be null.
  BatchConsole(dos::Clock& clock, std::FILE* err, int rows = 25)
      : video::Console(clock, rows, true, false), clock_(clock), err_(err) {}

  std::int64_t idle_ms() const { return idle_ms_; }

 protected:
  void ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) override;
  void Render(const video::Video&, bool) override {}
  void Bell(double, double) override {}
  void Shutdown(std::string_view last_message) override;

 private:
  dos::Clock& clock_;
  std::FILE* err_;
  std::int64_t idle_ms_ = 0;
};

}  // namespace commands
