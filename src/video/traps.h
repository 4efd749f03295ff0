// Function-key traps, the classic KEY(n) ON / OFF / STOP with ON KEY(n).
//
// Owns the handlers of F1..F10 and their states. A key that is never turned
// on is not trapped and reaches the program as an ordinary key. ON runs the
// handler where input is polled; OFF drops presses; STOP holds one press
// until the key is turned ON again. A handler never runs nested inside
// itself: a press of its own key while it runs is held and runs after it.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace video {

enum class TrapState { kUntrapped, kOn, kOff, kStop };

class KeyTraps {
 public:
  using Handler = std::function<void()>;
  static constexpr int kFirst = 1;
  static constexpr int kLast = 10;

  // ON KEY(n) GOSUB handler (n = 1..10 for F1..F10); the state is unchanged.
  void Bind(int n, Handler handler);
  // KEY(n) ON / OFF / STOP. OFF forgets a held press.
  void On(int n);
  void Off(int n);
  void Stop(int n);
  // Back to untrapped: the key arrives as an ordinary key again.
  void Release(int n);
  TrapState State(int n) const;
  bool Held(int n) const;
  bool Running(int n) const;

  // Called with every key read. Returns true when a trap took the key (its
  // handler ran, or the press was dropped or held); false for any other key.
  bool Offer(std::string_view key);
  // Runs the handlers of held presses whose key is ON again.
  void RunHeld();

 private:
  struct Trap {
    Handler handler;
    TrapState state = TrapState::kUntrapped;
    bool held = false;
    bool running = false;
  };
  void Run(int n);
  static bool Valid(int n) { return n >= kFirst && n <= kLast; }

  std::array<Trap, kLast + 1> traps_{};
};

}  // namespace video
