/*
 * Carries keys from the backend to the caller and the screen page the other way. Fill offers each
 * key that arrives to the traps and queues those they leave; InKey, PeekKey and WaitKey serve that
 * queue. When it is empty they present the page before reading, so the screen is current while a
 * key is awaited.
 */
#include "video/console.h"

#include <algorithm>
#include <string>
#include <vector>

namespace video {

Console::Console(dos::Clock& clock, int rows, bool colour, bool remote)
    : clock_(clock), video_(rows), colour_(colour), remote_(remote) {}

bool Console::Fill(std::int64_t timeout_ms) {
  std::deque<std::string> keys;
  ReadKeys(keys, timeout_ms);
  bool any = false;
  for (auto& k : keys) {
    // A key the traps take does not count as arrived, so the result can be false although the
    // backend delivered one.
    if (traps_.Offer(k)) continue;
    queue_.push_back(std::move(k));
    any = true;
  }
  return any;
}

void Console::Poll() {
  traps_.RunHeld();
  Present();
  Fill(0);
  traps_.RunHeld();
}

std::string Console::InKey() {
  traps_.RunHeld();
  if (queue_.empty()) {
    Present();
    Fill(0);
    // The read may just have given the traps a key, so held handlers run again before the queue is
    // judged empty.
    traps_.RunHeld();
  }
  if (queue_.empty()) {
    if (hung_up_) throw LineDropped("the terminal line was closed");
    return {};
  }
  std::string k = std::move(queue_.front());
  queue_.pop_front();
  return k;
}

std::string Console::PeekKey() {
  traps_.RunHeld();
  if (queue_.empty()) {
    Present();
    Fill(0);
    traps_.RunHeld();
  }
  if (queue_.empty()) {
    if (hung_up_) throw LineDropped("the terminal line was closed");
    return {};
  }
  return queue_.front();
}

std::string Console::WaitKey(std::int64_t timeout_ms) {
  const std::int64_t start = clock_.NowMs();
  for (;;) {
    std::string k = InKey();
    if (!k.empty()) return k;
    // Slices of at most 100 ms let InKey run traps and present in between; with 30 ms left the
    // slice is 30.
    std::int64_t wait = 100;
    if (timeout_ms >= 0) {
      std::int64_t left = timeout_ms - (clock_.NowMs() - start);
      if (left <= 0) return {};
      wait = std::min(wait, left);
    }
    Fill(wait);
  }
}

void Console::Present() {
  if (finished_) return;
  if (!full_ && video_.Generation() == presented_) return;
  Render(video_, full_);
  // Cleared after Render returns, so a throw there leaves the full redraw due.
  full_ = false;
  presented_ = video_.Generation();
}

void Console::Beep(double frequency, double ticks) {
  if (frequency > 0) Bell(frequency, ticks);
}

void Console::SuspendForShell() {
  Present();
  SuspendShowingScreen(video_);
}

void Console::Resume() {
  Restore();
  // Without this, Present would skip the redraw when the page is unchanged since the suspend.
  Invalidate();
  Present();
}

void Console::Finish(std::string_view last_message) {
  if (finished_) return;
  // Must precede setting finished_, after which Present does nothing.
  Present();
  finished_ = true;
  Shutdown(last_message);
}

void Console::FinishShowingScreen() {
  if (finished_) return;
  Present();
  finished_ = true;
  ShutdownShowingScreen(video_);
}

void Console::ShutdownShowingScreen(const Video& video) {
  Shutdown(PageText(video));
}

std::string PageText(const Video& video) {
  std::vector<std::string> rows;
  for (int r = 1; r <= video.Rows(); ++r) {
    std::string row;
    for (int c = 1; c <= kColumns; ++c)
      row += static_cast<char>(video.At(video.VisualPage(), r, c).ch);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\0')) row.pop_back();
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "\r\n" : "") + rows[i];
  return text;
}

}  // namespace video
