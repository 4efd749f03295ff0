// Terminal input bytes to DOS key strings. Pure: bytes and timeouts in,
// keys out; the terminal backend owns the reads and the clock.
//
// Accepts the union of what xterm, VTE, tmux, rxvt, the Linux console and
// ANSI-BBS clients send: CSI parsed generically with ";m" modifiers
// (2 Shift, 3 Alt, 5 Ctrl, ...), SS3 forms, ESC + key as Alt, SyncTERM's
// ESC[V ESC[U ESC[K ESC[@, DOORWAY (NUL + scan code) when enabled.
// A sequence may arrive split over reads; when a read ends inside one (a
// lone ESC, say), the backend waits EscapeTimeoutMs for more and calls
// Timeout() when nothing came.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace video {

struct DecoderOptions {
  bool remote = false;   // CR NUL and CR LF are one Enter, lone LF is Enter
  bool doorway = false;  // NUL + scan code is an extended key
  bool utf8 = false;     // input is UTF-8: characters become CP437 bytes
};

// 50 ms locally, 250 ms for a remote line; ESCDELAY (milliseconds, as
// curses reads it) overrides both when it is a number. escdelay may be null.
int EscapeTimeoutMs(bool remote, const char* escdelay);

class KeyDecoder {
 public:
  explicit KeyDecoder(DecoderOptions options = {}) : options_(options) {}

  // Decodes the bytes of one read, appending whole keys to out.
  void Feed(std::string_view bytes, std::vector<std::string>& out);
  // No more bytes came after a read that ended inside a sequence: a lone
  // ESC is Esc, ESC [ and ESC O are Alt+[ and Alt+O, anything else held is
  // dropped.
  void Timeout(std::vector<std::string>& out);
  // True when bytes are held waiting for the rest of a sequence.
  bool Pending() const { return !held_.empty(); }
  void SetDoorway(bool on) { options_.doorway = on; }
  const DecoderOptions& Options() const { return options_; }

 private:
  // Tries to decode one key at the front of held_. Returns the number of
  // bytes used (keys appended to out), 0 when more bytes are needed.
  std::size_t DecodeOne(std::string_view s, bool at_end, std::vector<std::string>& out);
  std::size_t DecodeEscape(std::string_view s, std::vector<std::string>& out);
  std::size_t DecodeCsi(std::string_view s, std::vector<std::string>& out);
  std::size_t DecodeSs3(std::string_view s, std::vector<std::string>& out);
  std::size_t DecodeUtf8(std::string_view s, std::vector<std::string>& out);

  DecoderOptions options_;
  std::string held_;
  bool after_cr_ = false;  // remote: swallow the NUL or LF after a CR
};

}  // namespace video
