// ZIP "shrink": LZW with codes of 9 bits growing to 13 only when the packer
// says so (256 then 1), and partial clearing (256 then 2) that frees every
// string no other string extends; freed codes are reused lowest first.
// The packer sends the clear when its table is full, before entering the
// string it just ended, so the entry this decoder adds for the code after
// a clear goes into the lowest freed code; that reading agrees with
// Info-ZIP's unzip (tests/archive/legacy/shrink_test.cpp).
#include <array>
#include <cstdint>
#include <vector>

#include "archive/legacy/bit_reader.h"
#include "archive/legacy/methods.h"

namespace archive::legacy {
namespace {

constexpr int kMaxBits = 13;
constexpr std::uint32_t kCodes = 1u << kMaxBits;
constexpr std::uint32_t kControl = 256;
constexpr std::uint32_t kFirstFree = 257;

struct Table {
  std::vector<std::uint16_t> prefix = std::vector<std::uint16_t>(kCodes);
  std::vector<std::uint8_t> suffix = std::vector<std::uint8_t>(kCodes);
  std::vector<std::uint8_t> first = std::vector<std::uint8_t>(kCodes);
  std::vector<std::uint16_t> length = std::vector<std::uint16_t>(kCodes);
  std::vector<bool> used = std::vector<bool>(kCodes);
  std::uint32_t next_free = kFirstFree;  // kCodes when the table is full

  Table() {
    for (std::uint32_t c = 0; c < 256; ++c) {
      suffix[c] = first[c] = static_cast<std::uint8_t>(c);
      length[c] = 1;
      used[c] = true;
    }
    used[kControl] = true;
  }

  void FindFree(std::uint32_t from) {
    next_free = from;
    while (next_free < kCodes && used[next_free]) ++next_free;
  }

  void PartialClear() {
    std::vector<bool> parent(kCodes);
    for (std::uint32_t c = kFirstFree; c < kCodes; ++c)
      if (used[c]) parent[prefix[c]] = true;
    for (std::uint32_t c = kFirstFree; c < kCodes; ++c)
      if (used[c] && !parent[c]) used[c] = false;
    FindFree(kFirstFree);
  }

  // Writes the string of code at the end of out, clipped to its size. The
  // walk follows the stored length, so even a table a damaged stream made
  // circular cannot hold it.
  void Emit(std::uint32_t code, Output& out, std::vector<std::uint8_t>& scratch) const {
    std::size_t n = length[code];
    scratch.resize(n);
    for (std::size_t i = n; i-- > 0;) {
      scratch[i] = suffix[code];
      code = prefix[code];
    }
    for (std::uint8_t c : scratch) out.Put(c);
  }
};

}  // namespace

Decoded Unshrink(ByteView in, std::size_t size) {
  Output out(size);
  if (size == 0) return out.Done();
  LsbBitReader bits(in);
  Table t;
  std::vector<std::uint8_t> scratch;
  int width = 9;
  bool added_since_clear = false;

  std::uint32_t prev = bits.Get(width);
  if (bits.Overrun()) return Truncated();
  if (prev >= 256) return Corrupt("shrink: first code is not a literal");
  out.Put(static_cast<std::uint8_t>(prev));

  while (!out.Full()) {
    std::uint32_t code = bits.Get(width);
    if (bits.Overrun()) return Truncated();
    if (code == kControl) {
      std::uint32_t what = bits.Get(width);
      if (bits.Overrun()) return Truncated();
      if (what == 1) {
        if (width == kMaxBits) return Corrupt("shrink: code size beyond 13 bits");
        ++width;
      } else if (what == 2) {
        // A clear with nothing added since the last one changes nothing;
        // skipping it keeps a stream of clears linear.
        if (added_since_clear) t.PartialClear();
        added_since_clear = false;
      } else {
        return Corrupt("shrink: unknown control code");
      }
      continue;
    }
    bool defined = t.used[code];
    if (!defined && code != t.next_free) return Corrupt("shrink: code not yet defined");
    if (t.next_free < kCodes) {
      std::uint32_t s = t.next_free;
      // The new string is the previous one plus the first byte of this
      // one; when this code is the one being defined (KwKwK) that byte is
      // the previous string's first.
      std::uint8_t c = defined ? t.first[code] : t.first[prev];
      std::uint16_t len = t.length[prev];
      std::uint8_t head = t.first[prev];
      t.prefix[s] = static_cast<std::uint16_t>(prev);
      t.suffix[s] = c;
      t.first[s] = head;
      t.length[s] = static_cast<std::uint16_t>(len + 1);
      t.used[s] = true;
      t.FindFree(s + 1);
      added_since_clear = true;
    } else if (!defined) {
      return Corrupt("shrink: code not yet defined");
    }
    t.Emit(code, out, scratch);
    prev = code;
  }
  return out.Done();
}

}  // namespace archive::legacy
