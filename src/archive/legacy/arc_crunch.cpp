// ARC methods 5-7: LZW with fixed 12-bit codes, two to three bytes, high
// bit first. Codes are not handed out in order: a string (predecessor
// code, byte) lives at a slot chosen by hashing, so the decoder must build
// the same table the packer did:
//   old hash (5, 6): v = ((pred + c) & 0xFFFF) | 0x0800; (v * v >> 6) & 0xFFF
//   new hash (7):    ((pred + c) * 15073) & 0xFFF, in 16-bit arithmetic
// A slot in use sends the string to the end of that slot's chain, then on
// to the first free slot from 101 past that end, wrapping at 4096; the
// chain is extended with it. The 256 single bytes are entered first with
// the predecessor 0xFFFF; the table stops growing when all 4096 slots are
// used. Methods 6 and 7 send the result through the run-length stage.
#include <cstdint>
#include <vector>

#include "archive/legacy/bit_reader.h"
#include "archive/legacy/methods.h"
#include "archive/legacy/rle90.h"

namespace archive::legacy {
namespace {

Decoded BadRepeat() {
  return Corrupt("crunch: repeat with no byte before it");
}

constexpr std::uint32_t kSlots = 4096;
constexpr std::uint16_t kNoPred = 0xFFFF;
constexpr std::uint16_t kNoNext = 0xFFFF;

class HashTable {
 public:
  explicit HashTable(bool new_hash) : new_hash_(new_hash) {
    for (std::uint32_t c = 0; c < 256; ++c) Add(kNoPred, static_cast<std::uint8_t>(c));
  }

  // Enters (pred, c) and returns its slot, or kSlots when the table is full.
  std::uint32_t Add(std::uint16_t pred, std::uint8_t c) {
    if (count_ >= kSlots) return kSlots;
    std::uint32_t slot = Hash(pred, c);
    if (used_[slot]) {
      while (next_[slot] != kNoNext) slot = next_[slot];
      std::uint32_t end = slot;
      slot = (end + 101) & (kSlots - 1);
      while (used_[slot]) slot = (slot + 1) & (kSlots - 1);
      next_[end] = static_cast<std::uint16_t>(slot);
    }
    used_[slot] = true;
    pred_[slot] = pred;
    byte_[slot] = c;
    first_[slot] = pred == kNoPred ? c : first_[pred];
    length_[slot] = pred == kNoPred ? 1 : static_cast<std::uint16_t>(length_[pred] + 1);
    ++count_;
    return slot;
  }

  bool Used(std::uint32_t slot) const { return used_[slot]; }
  std::uint8_t First(std::uint32_t slot) const { return first_[slot]; }

  template <typename Sink>
  bool Emit(std::uint32_t slot, Sink& sink, std::vector<std::uint8_t>& scratch) const {
    scratch.resize(length_[slot]);
    for (std::size_t i = scratch.size(); i-- > 0;) {
      scratch[i] = byte_[slot];
      slot = pred_[slot];
    }
    for (std::uint8_t c : scratch)
      if (!sink.Put(c)) return false;
    return true;
  }

 private:
  std::uint32_t Hash(std::uint16_t pred, std::uint8_t c) const {
    std::uint32_t sum = (static_cast<std::uint32_t>(pred) + c) & 0xFFFF;
    if (new_hash_) return (sum * 15073u) & (kSlots - 1);
    std::uint32_t v = sum | 0x0800;
    return ((v * v) >> 6) & (kSlots - 1);
  }

  bool new_hash_;
  std::uint32_t count_ = 0;
  std::vector<bool> used_ = std::vector<bool>(kSlots);
  std::vector<std::uint16_t> next_ = std::vector<std::uint16_t>(kSlots, kNoNext);
  std::vector<std::uint16_t> pred_ = std::vector<std::uint16_t>(kSlots);
  std::vector<std::uint8_t> byte_ = std::vector<std::uint8_t>(kSlots);
  std::vector<std::uint8_t> first_ = std::vector<std::uint8_t>(kSlots);
  std::vector<std::uint16_t> length_ = std::vector<std::uint16_t>(kSlots);
};

template <typename Sink>
Decoded Run(ByteView in, Output& out, Sink& sink, bool new_hash) {
  if (out.Full()) return out.Done();
  MsbBitReader bits(in);
  HashTable table(new_hash);
  std::vector<std::uint8_t> scratch;

  std::uint32_t prev = bits.Get(12);
  if (bits.Overrun()) return Truncated();
  if (!table.Used(prev)) return Corrupt("crunch: first code is not defined");
  if (!table.Emit(prev, sink, scratch)) return BadRepeat();
  while (!sink.Full()) {
    std::uint32_t code = bits.Get(12);
    if (bits.Overrun()) return Truncated();
    if (table.Used(code)) {
      if (!table.Emit(code, sink, scratch)) return BadRepeat();
      table.Add(static_cast<std::uint16_t>(prev), table.First(code));
    } else {
      // The string being defined by this very code: the previous string
      // and its own first byte.
      std::uint32_t slot = table.Add(static_cast<std::uint16_t>(prev), table.First(prev));
      if (slot != code) return Corrupt("crunch: code not yet defined");
      if (!table.Emit(code, sink, scratch)) return BadRepeat();
    }
    prev = code;
  }
  return out.Done();
}

}  // namespace

Decoded Uncrunch(ByteView in, std::size_t size, CrunchVariant variant) {
  Output out(size);
  if (variant == CrunchVariant::kOldNoRle) {
    PlainSink sink(out);
    return Run(in, out, sink, false);
  }
  Rle90Sink sink(out);
  return Run(in, out, sink, variant == CrunchVariant::kNewHash);
}

}  // namespace archive::legacy
