// Bit readers over a byte span. Past the end they read zero bits and count
// them, so a decoder checks Overrun() once per symbol instead of on every
// read; a decoder that keeps reading zeros stops there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/legacy/decoded.h"

namespace archive::legacy {

// Bits in the order ZIP, ARC's squeeze and the ARC/compress LZW codes use:
// the low bit of each byte first.
class LsbBitReader {
 public:
  explicit LsbBitReader(ByteView in) : in_(in) {}

  // n <= 32.
  std::uint32_t Peek(int n) {
    Fill(n);
    return static_cast<std::uint32_t>(buf_ & ((std::uint64_t{1} << n) - 1));
  }
  void Skip(int n) {
    Fill(n);
    buf_ >>= n;
    count_ -= n;
    used_ += static_cast<std::uint64_t>(n);
  }
  std::uint32_t Get(int n) {
    std::uint32_t v = Peek(n);
    Skip(n);
    return v;
  }
  bool Overrun() const { return used_ > static_cast<std::uint64_t>(in_.size()) * 8; }

 private:
  void Fill(int n) {
    while (count_ < n) {
      std::uint64_t byte = pos_ < in_.size() ? in_[pos_] : 0;
      ++pos_;
      buf_ |= byte << count_;
      count_ += 8;
    }
  }

  ByteView in_;
  std::size_t pos_ = 0;
  std::uint64_t buf_ = 0;
  int count_ = 0;
  std::uint64_t used_ = 0;
};

// Bits high bit first, as LHarc and ARC's fixed 12-bit crunch write them.
class MsbBitReader {
 public:
  explicit MsbBitReader(ByteView in) : in_(in) {}

  // n <= 32.
  std::uint32_t Get(int n) {
    while (count_ < n) {
      std::uint64_t byte = pos_ < in_.size() ? in_[pos_] : 0;
      ++pos_;
      buf_ = (buf_ << 8) | byte;
      count_ += 8;
    }
    count_ -= n;
    used_ += static_cast<std::uint64_t>(n);
    return static_cast<std::uint32_t>((buf_ >> count_) & ((std::uint64_t{1} << n) - 1));
  }
  bool Overrun() const { return used_ > static_cast<std::uint64_t>(in_.size()) * 8; }

 private:
  ByteView in_;
  std::size_t pos_ = 0;
  std::uint64_t buf_ = 0;
  int count_ = 0;
  std::uint64_t used_ = 0;
};

}  // namespace archive::legacy
