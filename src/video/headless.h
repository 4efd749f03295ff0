// The headless console of the tests: no terminal, a scripted key queue and
// the virtual clock, the screen read back as text and attributes.
//
// Script notation: plain characters are typed as they stand (UTF-8, turned
// into CP437); braces name keys: {Enter} {Esc} {Tab} {Bksp} {Up} {Down}
// {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F12}
// {S+F5} {C+F5} {A+F5} {Alt+X} {Ctrl+S} {Alt+1} {S+Tab} {{} (a brace) and
// {Chr 200} (any byte). A malformed name throws std::invalid_argument.
//
// Waiting with an empty script: every empty poll advances the virtual clock
// by kIdleStepMs (so "wait n seconds or a key" loops finish); once a wait
// has idled longer than the idle limit (default ten virtual minutes),
// ScriptExhausted is thrown, so a test waiting for a key it never scripted
// fails with a clear message instead of hanging.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/clock.h"
#include "video/console.h"

namespace video {

// Parses the script notation into DOS key strings.
std::vector<std::string> ParseKeyScript(std::string_view script);

struct BeepRecord {
  double frequency = 0;
  double ticks = 0;
};

class HeadlessConsole final : public Console {
 public:
  static constexpr std::int64_t kIdleStepMs = 10;

  explicit HeadlessConsole(dos::VirtualClock& clock, int rows = 25, bool colour = true,
                           bool remote = false);

  // Appends keys in the script notation; Keys appends DOS key strings.
  void Type(std::string_view script);
  void Keys(const std::vector<std::string>& keys);
  std::size_t PendingKeys() const { return script_.size(); }
  void SetIdleLimitMs(std::int64_t ms) { idle_limit_ms_ = ms; }
  // Refuses the listed row counts from now on (a display without 43/50).
  void RefuseRows(std::vector<int> rows) { refused_ = std::move(rows); }

  // The screen is read from the video's visual page itself (what Present
  // would show), so no Present is needed before an assertion.
  // The visual page as UTF-8 text, one string per row (80 characters each,
  // trailing blanks kept), and the whole screen joined with '\n' with
  // trailing blanks removed from each row.
  std::vector<std::string> TextRows() const;
  std::string RowText(int row) const;
  std::string Text() const;
  // Row text (UTF-8) from column col, n characters.
  std::string TextAt(int row, int col, int n) const;
  // Attribute of a cell of the visual page; AttrRow gives a row as
  // two hex digits per cell ("1F1F07...").
  int AttrAt(int row, int col) const;
  std::string AttrRow(int row) const;

  const std::vector<BeepRecord>& Beeps() const { return beeps_; }
  void ClearBeeps() { beeps_.clear(); }
  int Suspends() const { return suspends_; }
  int Presents() const { return presents_; }
  bool Finished() const { return finished_; }
  const std::string& LastMessage() const { return last_message_; }
  // Makes the console report a hang-up, as a remote line that went away.
  void HangUp() { SetHungUp(); }

 protected:
  void ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) override;
  void Render(const Video& video, bool full) override;
  void Bell(double frequency, double ticks) override;
  void Suspend() override { ++suspends_; }
  void Shutdown(std::string_view last_message) override;

 private:
  dos::VirtualClock& vclock_;
  std::deque<std::string> script_;
  std::vector<BeepRecord> beeps_;
  std::vector<int> refused_;
  std::int64_t idle_limit_ms_ = std::int64_t{10} * 60 * 1000;
  std::int64_t idle_ms_ = 0;
  int suspends_ = 0;
  int presents_ = 0;
  bool finished_ = false;
  std::string last_message_;
};

}  // namespace video
