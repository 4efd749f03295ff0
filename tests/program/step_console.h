// A headless console that plays a session in steps: each step types its
// keys, and once the program has waited long enough without a key (so the
// screen has settled after the keys and any timed pause), the step's check
// runs on the visual page, before the next step's keys are typed. A whole
// session then runs in one call of Main and is inspected between its keys.
//
// The clock is virtual: every empty poll advances it, so timed waits end
// without real time passing. When the last step has been checked and the
// program still waits, ScriptExhausted is thrown (the general error trap
// of the program takes it), or, after HangUpAtEnd, the line is dropped as
// a remote caller's line would be, which interrupts the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dos/clock.h"
#include "dos/cp437.h"
#include "video/console.h"
#include "video/headless.h"

namespace program_test {

class StepConsole final : public video::Console {
 public:
  // Virtual time without a key after which the screen counts as settled;
  // longer than every timed pause of the program (at most 3 s).
  static constexpr std::int64_t kSettleMs = 5'000;
  static constexpr std::int64_t kStepMs = 10;

  explicit StepConsole(dos::VirtualClock& clock, int rows = 25, bool colour = true,
                       bool remote = false)
      : Console(clock, rows, colour, remote), clock_(clock) {}

  // Adds a step: `keys` in the headless script notation, then `check`.
  void Step(const std::string& name, const std::string& keys, std::function<void()> check) {
    steps_.push_back(StepSpec{name, video::ParseKeyScript(keys), std::move(check)});
  }
  // After the last step the line drops instead (an interrupted run).
  void HangUpAtEnd() { hang_up_at_end_ = true; }
  // Names of the steps whose checks ran, in order.
  const std::vector<std::string>& Checked() const { return checked_; }

  std::string TextAt(int row, int col, int n) const {
    std::string s;
    const video::Video& v = video();
    for (int c = col; c < col + n && c <= video::kColumns; ++c)
      s += dos::Cp437CharToUtf8(v.At(v.VisualPage(), row, c).ch);
    return s;
  }
  std::string Row(int row) const { return TextAt(row, 1, video::kColumns); }
  int AttrAt(int row, int col) const {
    const video::Video& v = video();
    return v.At(v.VisualPage(), row, col).attr;
  }
  std::string Text() const {
    std::string all;
    for (int r = 1; r <= video().Rows(); ++r) {
      std::string row = Row(r);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      all += row + "\n";
    }
    return all;
  }
  int Beeps() const { return beeps_; }

 protected:
  void ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) override {
    if (!keys_.empty()) {
      out.push_back(std::move(keys_.front()));
      keys_.pop_front();
      idle_ms_ = 0;
      return;
    }
    const std::int64_t step = timeout_ms > kStepMs ? timeout_ms : kStepMs;
    clock_.Advance(step);
    idle_ms_ += step;
    if (idle_ms_ < kSettleMs) return;
    idle_ms_ = 0;
    if (started_ && next_ > 0) RunCheck(next_ - 1);
    if (next_ >= steps_.size() && started_) {
      if (hang_up_at_end_) {
        SetHungUp();
        return;
      }
      throw video::ScriptExhausted("step console: the program waits after the last step:\n" +
                                   Text());
    }
    started_ = true;
    // The first settle is the start screen; the first step's keys follow.
    if (next_ < steps_.size()) {
      for (auto& k : steps_[next_].keys) keys_.push_back(std::move(k));
      ++next_;
    }
  }
  void Render(const video::Video&, bool) override {}
  void Bell(double, double) override { ++beeps_; }

 private:
  struct StepSpec {
    std::string name;
    std::vector<std::string> keys;
    std::function<void()> check;
    bool done = false;
  };
  void RunCheck(std::size_t i) {
    if (steps_[i].done) return;
    steps_[i].done = true;
    checked_.push_back(steps_[i].name);
    if (steps_[i].check) steps_[i].check();
  }

  dos::VirtualClock& clock_;
  std::vector<StepSpec> steps_;
  std::size_t next_ = 0;
  bool started_ = false;
  bool hang_up_at_end_ = false;
  std::deque<std::string> keys_;
  std::vector<std::string> checked_;
  std::int64_t idle_ms_ = 0;
  int beeps_ = 0;
};

}  // namespace program_test
