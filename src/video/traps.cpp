/*
 * Turns function-key presses into handler calls by the state of each key. A press enters through
 * Offer, which hands it back, drops it, marks it held or calls Run; RunHeld later starts held
 * presses whose key is on again. Both work on the state, held and running flags in traps_. A key
 * number outside 1 to 10 is ignored or answered as an untrapped, idle key.
 */
#include "video/traps.h"

#include "video/keys.h"

namespace video {

void KeyTraps::Bind(int n, Handler handler) {
  if (Valid(n)) traps_[static_cast<std::size_t>(n)].handler = std::move(handler);
}

// Starts nothing itself: a press held under STOP waits for the next RunHeld.
void KeyTraps::On(int n) {
  if (Valid(n)) traps_[static_cast<std::size_t>(n)].state = TrapState::kOn;
}

void KeyTraps::Off(int n) {
  if (!Valid(n)) return;
  auto& t = traps_[static_cast<std::size_t>(n)];
  t.state = TrapState::kOff;
  // Without this, a press from STOP would fire after a later ON.
  t.held = false;
}

void KeyTraps::Stop(int n) {
  if (Valid(n)) traps_[static_cast<std::size_t>(n)].state = TrapState::kStop;
}

void KeyTraps::Release(int n) {
  if (!Valid(n)) return;
  auto& t = traps_[static_cast<std::size_t>(n)];
  t.state = TrapState::kUntrapped;
  t.held = false;
}

TrapState KeyTraps::State(int n) const {
  return Valid(n) ? traps_[static_cast<std::size_t>(n)].state : TrapState::kUntrapped;
}

bool KeyTraps::Held(int n) const {
  return Valid(n) && traps_[static_cast<std::size_t>(n)].held;
}

bool KeyTraps::Running(int n) const {
  return Valid(n) && traps_[static_cast<std::size_t>(n)].running;
}

bool KeyTraps::Offer(std::string_view key) {
  int n = FunctionKeyNumber(key);
  if (n == 0) return false;
  auto& t = traps_[static_cast<std::size_t>(n)];
  switch (t.state) {
    case TrapState::kUntrapped:
      return false;
    case TrapState::kOff:
      return true;
    case TrapState::kStop:
      t.held = true;
      return true;
    case TrapState::kOn:
      if (t.running) {
        t.held = true;  // runs again once the current run returns
      } else {
        Run(n);
      }
      return true;
  }
  return false;
}

void KeyTraps::RunHeld() {
  for (int n = kFirst; n <= kLast; ++n) {
    auto& t = traps_[static_cast<std::size_t>(n)];
    if (t.held && t.state == TrapState::kOn && !t.running) Run(n);
  }
}

void KeyTraps::Run(int n) {
  auto& t = traps_[static_cast<std::size_t>(n)];
  // Repeats while presses were held during the run, one at a time.
  do {
    t.held = false;
    // Without a handler the press is used up, as Offer still returns true.
    if (!t.handler) return;
    t.running = true;
    // Clears the flag even when the handler throws; otherwise the key would only collect held
    // presses.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{t.running};
    Handler h = t.handler;  // the handler may rebind itself
    h();
  } while (t.held && t.state == TrapState::kOn);
}

}  // namespace video
