// Wall clock and waits. The program reads the time and waits only through a
// Clock, so tests run whole screens on a virtual clock that never sleeps.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace dos {

// Local date and time as the program sees it (DATE$, TIME$, TIMER).
struct DateTime {
  int year = 1980;  // four digits
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the Unix epoch, local wall time base.
  virtual std::int64_t NowMs() const = 0;
  // Waits; a virtual clock advances at once instead.
  virtual void Sleep(std::int64_t ms) = 0;

  DateTime Now() const;
  // Seconds since local midnight (TIMER).
  double Timer() const;
  // "MM-DD-YYYY" (DATE$) and "HH:MM:SS" (TIME$).
  std::string DateText() const;
  std::string TimeText() const;
};

class RealClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
  void Sleep(std::int64_t ms) override;
};

// Starts at a fixed moment; Sleep and Advance move it forward instantly.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t start_ms = 788918400000)  // 1995-01-01
      : now_ms_(start_ms) {}
  std::int64_t NowMs() const override { return now_ms_; }
  void Sleep(std::int64_t ms) override { now_ms_ += ms > 0 ? ms : 0; }
  void Advance(std::int64_t ms) { Sleep(ms); }
  void Set(std::int64_t ms) { now_ms_ = ms; }
  // Sets the clock to a local date and time.
  void SetLocal(const DateTime& t);

 private:
  std::int64_t now_ms_;
};

}  // namespace dos
