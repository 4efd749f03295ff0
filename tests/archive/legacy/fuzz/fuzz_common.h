// Shared by the legacy decoder fuzz targets. An input is the stated size
// (17 bits: bytes 0, 1 and the low bit of byte 2), a parameter (the rest
// of byte 2: reduce factor, implode flags, crunch variant), then the
// packed data. Every decoder must stop at the size, fail with a reason and
// no bytes, or succeed with exactly the size; anything else aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "archive/legacy/decoded.h"

namespace legacy_fuzz {

struct Input {
  std::size_t size = 0;
  std::uint8_t param = 0;
  archive::legacy::ByteView data;
};

inline bool Split(const std::uint8_t* d, std::size_t n, Input& in) {
  if (n < 3) return false;
  in.size = d[0] | (d[1] << 8) | ((d[2] & 1) << 16);
  in.param = static_cast<std::uint8_t>(d[2] >> 1);
  in.data = archive::legacy::ByteView(d + 3, n - 3);
  return true;
}

inline void Check(const archive::legacy::Decoded& r, std::size_t size) {
  if (r.bytes.size() > size) std::abort();
  if (r.ok() && r.bytes.size() != size) std::abort();
  if (!r.ok() && (r.error.empty() || !r.bytes.empty())) std::abort();
}

}  // namespace legacy_fuzz
