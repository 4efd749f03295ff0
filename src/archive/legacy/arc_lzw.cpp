// ARC methods 8 and 9: LZW as the Unix compress program does it, codes of
// 9 bits growing to the largest size, low bit first, code 256 clears the
// table. Codes come in groups of as many bytes as the code size (eight
// codes); when the size grows or the table is cleared, the rest of the
// current group is skipped. That quirk is part of the format.
#include <array>
#include <cstdint>
#include <vector>

#include "archive/legacy/methods.h"
#include "archive/legacy/rle90.h"

namespace archive::legacy {
namespace {

Decoded BadRepeat() {
  return Corrupt("crunch: repeat with no byte before it");
}

constexpr std::uint32_t kClear = 256;
constexpr std::uint32_t kFirst = 257;
constexpr int kInitialBits = 9;

class CodeReader {
 public:
  CodeReader(ByteView in, int max_bits) : in_(in), max_bits_(max_bits) {}

  // The next code, or -1 at the end of the input. free_code is the next
  // code the decoder will define: it decides when the code size grows.
  int Get(std::uint32_t free_code) {
    if (clear_ || offset_ >= limit_ || free_code > max_code_) {
      if (free_code > max_code_) {
        ++bits_;
        max_code_ = bits_ == max_bits_ ? (1u << max_bits_) : (1u << bits_) - 1;
      }
      if (clear_) {
        bits_ = kInitialBits;
        max_code_ = (1u << bits_) - 1;
        clear_ = false;
      }
      std::size_t got = 0;
      group_.fill(0);
      while (got < static_cast<std::size_t>(bits_) && pos_ < in_.size())
        group_[got++] = in_[pos_++];
      if (got == 0) return -1;
      offset_ = 0;
      limit_ = static_cast<int>(got * 8) - (bits_ - 1);
    }
    std::uint32_t code = 0;
    for (int i = 0; i < bits_; ++i) {
      int at = offset_ + i;
      code |= static_cast<std::uint32_t>((group_[at >> 3] >> (at & 7)) & 1) << i;
    }
    offset_ += bits_;
    return static_cast<int>(code);
  }
  void Clear() { clear_ = true; }

 private:
  ByteView in_;
  std::size_t pos_ = 0;
  int max_bits_;
  int bits_ = kInitialBits;
  std::uint32_t max_code_ = (1u << kInitialBits) - 1;
  std::array<std::uint8_t, 16> group_{};
  int offset_ = 0;
  int limit_ = 0;
  bool clear_ = false;
};

template <typename Sink>
Decoded Decompress(ByteView in, Output& out, Sink& sink, int max_bits) {
  if (out.Full()) return out.Done();
  const std::uint32_t max_codes = 1u << max_bits;
  std::vector<std::uint16_t> prefix(max_codes);
  std::vector<std::uint8_t> suffix(max_codes);
  std::vector<std::uint8_t> stack;
  stack.reserve(max_codes);
  CodeReader codes(in, max_bits);
  std::uint32_t free_code = kFirst;

  int first = codes.Get(free_code);
  if (first < 0) return Truncated();
  if (first >= 256) return Corrupt("crunch: first code is not a literal");
  std::uint32_t prev = static_cast<std::uint32_t>(first);
  std::uint8_t head = static_cast<std::uint8_t>(first);
  if (!sink.Put(head)) return BadRepeat();

  while (!sink.Full()) {
    int got = codes.Get(free_code);
    if (got < 0) return Truncated();
    std::uint32_t code = static_cast<std::uint32_t>(got);
    if (code == kClear) {
      codes.Clear();
      // The code after a clear defines the junk entry 256 and the next
      // real one is 257 again.
      free_code = kClear;
      got = codes.Get(free_code);
      if (got < 0) return Truncated();
      code = static_cast<std::uint32_t>(got);
    }
    std::uint32_t incoming = code;
    stack.clear();
    if (code >= free_code) {
      if (code > free_code) return Corrupt("crunch: code not yet defined");
      stack.push_back(head);
      code = prev;
    }
    while (code >= 256) {
      if (stack.size() >= max_codes) return Corrupt("crunch: string table loops");
      stack.push_back(suffix[code]);
      code = prefix[code];
    }
    head = static_cast<std::uint8_t>(code);
    stack.push_back(head);
    for (std::size_t i = stack.size(); i-- > 0;)
      if (!sink.Put(stack[i])) return BadRepeat();
    if (free_code < max_codes) {
      prefix[free_code] = static_cast<std::uint16_t>(prev);
      suffix[free_code] = head;
      ++free_code;
    }
    prev = incoming;
  }
  return out.Done();
}

}  // namespace

Decoded UncrunchLzw(ByteView in, std::size_t size) {
  Output out(size);
  if (size == 0) return out.Done();
  if (in.empty()) return Truncated();
  int max_bits = in[0];
  if (max_bits < kInitialBits || max_bits > 12) return Corrupt("crunch: code size not 9 to 12");
  Rle90Sink sink(out);
  return Decompress(in.subspan(1), out, sink, max_bits);
}

Decoded Unsquash(ByteView in, std::size_t size) {
  Output out(size);
  PlainSink sink(out);
  return Decompress(in, out, sink, 13);
}

}  // namespace archive::legacy
