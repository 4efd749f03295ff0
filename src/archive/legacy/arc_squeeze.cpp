// ARC method 4 "squeezed". Layout:
//   u16 node count n (at most 256), n nodes of two s16 children (bit 0,
//   bit 1); a child >= 0 is a node index, -1 - c is the byte c, and
//   -1 - 256 ends the stream. Then the codes, low bit of each byte first,
//   whose bytes go through the run-length stage.
#include <cstdint>
#include <vector>

#include "archive/legacy/bit_reader.h"
#include "archive/legacy/methods.h"
#include "archive/legacy/rle90.h"

namespace archive::legacy {

Decoded Unsqueeze(ByteView in, std::size_t size) {
  Output out(size);
  if (in.size() < 2) return size == 0 ? out.Done() : Truncated();
  std::size_t nodes = in[0] | (in[1] << 8);
  if (nodes > 256) return Corrupt("squeeze: more than 256 tree nodes");
  if (in.size() < 2 + nodes * 4) return Truncated();
  std::vector<std::int16_t> child(nodes * 2);
  for (std::size_t i = 0; i < nodes * 2; ++i) {
    child[i] = static_cast<std::int16_t>(in[2 + i * 2] | (in[3 + i * 2] << 8));
    if (child[i] >= static_cast<int>(nodes) || child[i] < -257)
      return Corrupt("squeeze: tree node out of range");
  }
  Rle90Sink rle(out);
  LsbBitReader bits(in.subspan(2 + nodes * 4));
  constexpr int kEnd = 256;
  while (!out.Full()) {
    if (nodes == 0) return Truncated();  // the tree holds nothing but the end
    int node = 0;
    int symbol;
    for (;;) {
      int c = child[node * 2 + bits.Get(1)];
      if (bits.Overrun()) return Truncated();
      if (c < 0) {
        symbol = -1 - c;
        break;
      }
      node = c;
    }
    if (symbol == kEnd) return Truncated();
    if (!rle.Put(static_cast<std::uint8_t>(symbol)))
      return Corrupt("squeeze: repeat with no byte before it");
  }
  return out.Done();
}

}  // namespace archive::legacy
