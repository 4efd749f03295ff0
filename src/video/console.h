// The console the program draws on and reads keys through: a Video, the
// function-key traps, the clock, and a backend (a terminal, or the headless
// one of the tests) behind a few virtual hooks.
//
// Owns the Video, the traps and the type-ahead queue of decoded keys.
// Every key read goes through the traps first, so a trapped key runs its
// handler at the place input is polled (between statements) and never
// reaches the caller.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dos/clock.h"
#include "video/traps.h"
#include "video/video.h"

namespace video {

// How CP437 cells reach the terminal.
enum class Charset { kUtf8, kCp437, kAscii };

// Thrown by the headless backend when a test waits for a key that its
// script does not hold (so a test fails with a message instead of hanging).
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by InKey and WaitKey once the remote line is gone (EOF, I/O error,
// SIGHUP) or a terminating signal came, after the keys already read were
// taken: the general error trap then takes the program's exit path.
class LineDropped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Console {
 public:
  Console(dos::Clock& clock, int rows, bool colour, bool remote);
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Video& video() { return video_; }
  const Video& video() const { return video_; }
  dos::Clock& clock() { return clock_; }
  KeyTraps& traps() { return traps_; }

  // INKEY$: shows the visual page, reads what input is there without
  // waiting, runs traps, and returns the next key or "". Throws LineDropped
  // when the line is gone and no key is left.
  std::string InKey();
  // The key InKey would return next, left for it: "" when none is there.
  // (A long pass looks for Esc without eating keys typed ahead for its
  // next question.)
  std::string PeekKey();
  // Waits for a key (traps run meanwhile). A negative timeout waits for
  // ever; otherwise "" after timeout_ms of the console's clock.
  std::string WaitKey(std::int64_t timeout_ms = -1);
  // A statement boundary without reading: takes pending input into the
  // type-ahead queue and runs the traps of trapped keys in it.
  void Poll();
  // Throws away type-ahead (keys read but not yet taken).
  void FlushKeys() { queue_.clear(); }
  // Throws away the type-ahead and whatever arrives until the line has
  // been quiet for quiet_ms (at most limit_ms): what the other side of a
  // file transfer sent after the transfer program's last read (the rest of
  // a closing header: hex digits, CR, XON) is no key of the sysop's. Each
  // time the dropped bytes hold `when` (not empty), `reply` is sent back,
  // so that a peer still waiting for the transfer's last word gets it.
  void DiscardInput(std::int64_t quiet_ms, std::int64_t limit_ms, std::string_view when = {},
                    std::string_view reply = {}) {
    queue_.clear();
    DropInput(quiet_ms, limit_ms, when, reply);
  }

  // Shows the visual page on the backend (only what changed).
  void Present();
  // Sounds a tone; the caller applies SoundOn (frequency 0 = silent).
  // ticks are clock ticks of 1/18.2 s.
  void Beep(double frequency, double ticks);

  // Gives the terminal back for a host program and takes it again; the
  // whole screen is redrawn on Resume.
  void SuspendForShell();
  void Resume();
  // Forgets what the terminal is believed to show: the next Present
  // clears it and draws every cell (after something else wrote on it).
  void Repaint() { Invalidate(); }
  // Leaves the screen for good (restoring the terminal) and shows a last
  // line of CP437 text on the normal screen (may be empty).
  void Finish(std::string_view last_message = {});
  // Leaves the screen for good and keeps what it showed last readable: the
  // visual page is shown again on the normal screen (in its colours where
  // the backend has them; a remote caller's screen simply stays).
  void FinishShowingScreen();

  // Display type: colour unless MONO or NO_COLOR (ColourFlag).
  bool ColourDisplay() const { return colour_; }
  // Running for a remote sysop (REMOTE): keys and screen over stdin/stdout.
  bool Remote() const { return remote_; }
  // The remote side went away (EOF, I/O error, SIGHUP) or a terminating
  // signal arrived: the program should take its exit path.
  bool HungUp() const { return hung_up_; }
  // The signal (SIGTERM, SIGHUP ...) that ended the run, or 0.
  virtual int EndingSignal() const { return 0; }

 protected:
  // Appends the keys that arrive within timeout_ms (0 = only what is
  // there now) to out; may return early with none.
  virtual void ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) = 0;
  virtual void Render(const Video& video, bool full) = 0;
  virtual void Bell(double frequency, double ticks) = 0;
  virtual void Suspend() {}
  // Suspend for a program that writes on the terminal: the backend may put
  // the program's screen back first, so that the program (a DOS shell with
  // its banner, say) goes on below it as it would on DOS.
  virtual void SuspendShowingScreen(const Video& /*video*/) { Suspend(); }
  virtual void Restore() {}
  // DiscardInput's part of the backend: reads and drops input (none in a
  // backend without a line).
  virtual void DropInput(std::int64_t /*quiet_ms*/, std::int64_t /*limit_ms*/,
                         std::string_view /*when*/, std::string_view /*reply*/) {}
  virtual void Shutdown(std::string_view /*last_message*/) {}
  // FinishShowingScreen's ending; by default the page's text as the last
  // message.
  virtual void ShutdownShowingScreen(const Video& video);
  void SetHungUp() { hung_up_ = true; }
  // Forces the next Present to redraw the whole screen.
  void Invalidate() { full_ = true; }

 private:
  // Moves backend keys into the queue, running traps; false when none came.
  bool Fill(std::int64_t timeout_ms);

  dos::Clock& clock_;
  Video video_;
  KeyTraps traps_;
  std::deque<std::string> queue_;
  bool colour_;
  bool remote_;
  bool hung_up_ = false;
  bool full_ = true;
  bool finished_ = false;
  std::uint64_t presented_ = 0;
};

// The text (CP437) of the visual page: rows joined by CR LF, trailing
// blanks and the blank rows at the bottom dropped.
std::string PageText(const Video& video);

}  // namespace video
