// ARC's run-length stage: 0x90 N repeats the byte before it N - 1 more
// times, 0x90 0 is a literal 0x90. Fed one byte at a time by the stage
// before it (squeeze, crunch) and writing to the member's output.
#pragma once

#include <cstdint>

#include "archive/legacy/decoded.h"

namespace archive::legacy {

class Rle90Sink {
 public:
  explicit Rle90Sink(Output& out) : out_(out) {}

  // False when the stream cannot be valid (a repeat with nothing before).
  bool Put(std::uint8_t c) {
    if (!flag_) {
      if (c == kFlag) {
        flag_ = true;
      } else {
        out_.Put(c);
        last_ = c;
        have_last_ = true;
      }
      return true;
    }
    flag_ = false;
    if (c == 0) {
      out_.Put(kFlag);
      last_ = kFlag;
      have_last_ = true;
      return true;
    }
    if (!have_last_) return false;
    for (int i = 1; i < c && !out_.Full(); ++i) out_.Put(last_);
    return true;
  }
  bool Full() const { return out_.Full(); }

 private:
  static constexpr std::uint8_t kFlag = 0x90;
  Output& out_;
  bool flag_ = false;
  bool have_last_ = false;
  std::uint8_t last_ = 0;
};

// The stage without RLE: straight to the output.
class PlainSink {
 public:
  explicit PlainSink(Output& out) : out_(out) {}
  bool Put(std::uint8_t c) {
    out_.Put(c);
    return true;
  }
  bool Full() const { return out_.Full(); }

 private:
  Output& out_;
};

}  // namespace archive::legacy
