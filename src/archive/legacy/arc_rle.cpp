// ARC method 3 "packed": the run-length stage alone.
#include "archive/legacy/methods.h"
#include "archive/legacy/rle90.h"

namespace archive::legacy {

Decoded Unpack(ByteView in, std::size_t size) {
  Output out(size);
  Rle90Sink rle(out);
  for (std::uint8_t c : in) {
    if (out.Full()) break;
    if (!rle.Put(c)) return Corrupt("packed: repeat with no byte before it");
  }
  if (!out.Full()) return Truncated();
  return out.Done();
}

}  // namespace archive::legacy
