// ZIP "reduce" (factors 1-4). Two stages:
//  1. Follower sets: for each byte value, from 255 down to 0, a 6-bit count
//     (0-32) and that many 8-bit followers. Then each byte is, after a byte
//     whose set is empty, 8 literal bits; otherwise a 1 bit and 8 literal
//     bits, or a 0 bit and an index of B(n) bits into the set.
//  2. The bytes of stage 1 are plain except DLE (144): DLE 0 is a literal
//     DLE; DLE V [extra] D copies L + 3 bytes from distance
//     (V >> (8 - factor)) * 256 + D + 1, where L = V & mask and, when L
//     equals the mask, one more byte is added to L. Before the start of the
//     output everything reads as zero.
#include <array>
#include <cstdint>

#include "archive/legacy/bit_reader.h"
#include "archive/legacy/methods.h"

namespace archive::legacy {
namespace {

constexpr std::uint8_t kDle = 144;

// Bits for an index into a follower set of n entries.
int IndexBits(int n) {
  int bits = 1;
  while ((1 << bits) < n) ++bits;
  return bits;
}

struct Expander {
  Output& out;
  int factor;
  int state = 0;
  std::uint32_t v = 0;
  std::uint32_t length = 0;

  void Put(std::uint8_t c) {
    const std::uint32_t mask = 0xFFu >> factor;
    switch (state) {
      case 0:
        if (c == kDle)
          state = 1;
        else
          out.Put(c);
        break;
      case 1:
        if (c == 0) {
          out.Put(kDle);
          state = 0;
        } else {
          v = c;
          length = c & mask;
          state = length == mask ? 2 : 3;
        }
        break;
      case 2:
        length += c;
        state = 3;
        break;
      default: {
        std::size_t distance = ((v >> (8 - factor)) << 8) + c + 1;
        out.CopyBack(distance, length + 3);
        state = 0;
        break;
      }
    }
  }
};

}  // namespace

Decoded Unreduce(ByteView in, std::size_t size, int factor) {
  if (factor < 1 || factor > 4) return Corrupt("reduce: factor must be 1 to 4");
  Output out(size);
  LsbBitReader bits(in);
  std::array<std::array<std::uint8_t, 32>, 256> followers{};
  std::array<int, 256> count{};
  for (int j = 255; j >= 0; --j) {
    count[j] = static_cast<int>(bits.Get(6));
    if (count[j] > 32) return Corrupt("reduce: follower set larger than 32");
    for (int k = 0; k < count[j]; ++k) followers[j][k] = static_cast<std::uint8_t>(bits.Get(8));
  }
  if (bits.Overrun()) return Truncated();

  Expander expand{out, factor};
  std::uint8_t last = 0;
  while (!out.Full()) {
    std::uint8_t c;
    int n = count[last];
    if (n == 0 || bits.Get(1) == 1) {
      c = static_cast<std::uint8_t>(bits.Get(8));
    } else {
      std::uint32_t i = bits.Get(IndexBits(n));
      if (i >= static_cast<std::uint32_t>(n)) return Corrupt("reduce: follower index out of range");
      c = followers[last][i];
    }
    if (bits.Overrun()) return Truncated();
    last = c;
    expand.Put(c);
  }
  return out.Done();
}

}  // namespace archive::legacy
