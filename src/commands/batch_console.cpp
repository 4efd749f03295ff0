/*
 * Waits out the time of each key request without delivering a key, and at shutdown turns the last
 * screen from code page bytes into UTF-8 text.
 */
#include "commands/batch_console.h"

#include <string>

#include "video/charset.h"

namespace commands {

void BatchConsole::ReadKeys(std::deque<std::string>& /*out*/, std::int64_t timeout_ms) {
  if (timeout_ms > 0) {
    clock_.Sleep(timeout_ms);
    // Waits add up: thirty of 1000 ms reach the limit, while a zero timeout adds nothing.
    idle_ms_ += timeout_ms;
  }
  if (idle_ms_ >= kIdleLimitMs) SetHungUp();
}

void BatchConsole::Shutdown(std::string_view last_message) {
  if (err_ == nullptr || last_message.empty()) return;
  std::string text;
  for (unsigned char c : last_message) {
    if (c == '\r') continue;
    text += c == '\n' ? std::string_view("\n") : video::GlyphBytes(c, video::Charset::kUtf8);
  }
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), err_);
  std::fflush(err_);
}

}  // namespace commands
