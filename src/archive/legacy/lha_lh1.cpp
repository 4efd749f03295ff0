// LHarc -lh1-: LZSS over a 4096-byte ring that starts filled with spaces,
// writing from 4096 - 60. Symbols 0-255 are bytes, 256-313 copies of 3 to
// 60 bytes, all coded with one adaptive Huffman tree: 314 leaves that
// start at weight 1, paired in order into 313 inner nodes; after every
// symbol its leaf and each node above it gain 1, and a node whose weight
// passes the next node's trades places with the last node of lower weight,
// so weights stay sorted. When the root reaches 0x8000 every leaf is
// halved (rounding up) and the tree rebuilt. Bits are read high bit first.
// A copy's position is 12 bits: the upper 6 in a fixed prefix code of 3 to
// 8 bits, the lower 6 plain; the copy starts that many bytes plus one
// behind the write point.
#include <array>
#include <cstdint>
#include <cstring>

#include "archive/legacy/bit_reader.h"
#include "archive/legacy/methods.h"

namespace archive::legacy {
namespace {

constexpr int kWindow = 4096;
constexpr int kMaxMatch = 60;
constexpr int kThreshold = 2;
constexpr int kLeaves = 256 - kThreshold + kMaxMatch;  // 314
constexpr int kNodes = kLeaves * 2 - 1;                // 627
constexpr int kRoot = kNodes - 1;
constexpr std::uint32_t kMaxWeight = 0x8000;

class AdaptiveTree {
 public:
  AdaptiveTree() {
    for (int i = 0; i < kLeaves; ++i) {
      weight_[i] = 1;
      son_[i] = i + kNodes;
      parent_[i + kNodes] = i;
    }
    for (int i = 0, j = kLeaves; j <= kRoot; i += 2, ++j) {
      weight_[j] = weight_[i] + weight_[i + 1];
      son_[j] = i;
      parent_[i] = parent_[i + 1] = j;
    }
    weight_[kNodes] = 0xFFFFFFFF;  // a sentinel above every weight
    parent_[kRoot] = 0;
  }

  int Decode(MsbBitReader& bits) {
    int node = son_[kRoot];
    while (node < kNodes) {
      node = son_[node + static_cast<int>(bits.Get(1))];
      if (bits.Overrun()) return -1;
    }
    int symbol = node - kNodes;
    Update(symbol);
    return symbol;
  }

 private:
  void Update(int symbol) {
    if (weight_[kRoot] == kMaxWeight) Rebuild();
    int c = parent_[symbol + kNodes];
    do {
      std::uint32_t k = ++weight_[c];
      int l = c + 1;
      if (k > weight_[l]) {
        while (k > weight_[++l]) {
        }
        --l;
        weight_[c] = weight_[l];
        weight_[l] = k;
        int i = son_[c];
        parent_[i] = l;
        if (i < kNodes) parent_[i + 1] = l;
        int j = son_[l];
        son_[l] = i;
        parent_[j] = c;
        if (j < kNodes) parent_[j + 1] = c;
        son_[c] = j;
        c = l;
      }
      c = parent_[c];
    } while (c != 0);
  }

  void Rebuild() {
    // Leaves first, halved, in their current order.
    int j = 0;
    for (int i = 0; i < kNodes; ++i) {
      if (son_[i] >= kNodes) {
        weight_[j] = (weight_[i] + 1) / 2;
        son_[j] = son_[i];
        ++j;
      }
    }
    // Then pair them again, each new node sorted in by weight.
    for (int i = 0, n = kLeaves; n < kNodes; i += 2, ++n) {
      std::uint32_t w = weight_[i] + weight_[i + 1];
      int k = n - 1;
      while (w < weight_[k]) --k;
      ++k;
      std::memmove(&weight_[k + 1], &weight_[k], sizeof(weight_[0]) * (n - k));
      weight_[k] = w;
      std::memmove(&son_[k + 1], &son_[k], sizeof(son_[0]) * (n - k));
      son_[k] = i;
    }
    for (int i = 0; i < kNodes; ++i) {
      int k = son_[i];
      if (k >= kNodes) {
        parent_[k] = i;
      } else {
        parent_[k] = parent_[k + 1] = i;
      }
    }
  }

  std::array<std::uint32_t, kNodes + 1> weight_{};
  std::array<int, kNodes> son_{};
  std::array<int, kNodes + kLeaves> parent_{};
};

// The fixed code for the upper 6 position bits: 1 value of 3 bits, 3 of 4,
// 8 of 5, 12 of 6, 24 of 7, 16 of 8, assigned in ascending order. Indexed
// by the next 8 bits: the upper bits and the code's length.
struct PositionTable {
  std::array<std::uint8_t, 256> upper{};
  std::array<std::uint8_t, 256> length{};
  PositionTable() {
    constexpr std::array<std::pair<int, int>, 6> kGroups{
        {{3, 1}, {4, 3}, {5, 8}, {6, 12}, {7, 24}, {8, 16}}};
    int value = 0;
    int index = 0;
    for (auto [len, count] : kGroups) {
      for (int i = 0; i < count; ++i, ++value) {
        for (int k = 0; k < (1 << (8 - len)); ++k, ++index) {
          upper[index] = static_cast<std::uint8_t>(value);
          length[index] = static_cast<std::uint8_t>(len);
        }
      }
    }
  }
};

int DecodePosition(MsbBitReader& bits, const PositionTable& table) {
  std::uint32_t i = bits.Get(8);
  int len = table.length[i];
  std::uint32_t rest = i;
  for (int k = 0; k < len - 2; ++k) rest = (rest << 1) | bits.Get(1);
  return (table.upper[i] << 6) | static_cast<int>(rest & 0x3F);
}

}  // namespace

Decoded DecodeLh1(ByteView in, std::size_t size) {
  Output out(size);
  static const PositionTable positions;
  MsbBitReader bits(in);
  AdaptiveTree tree;
  std::array<std::uint8_t, kWindow> ring;
  ring.fill(' ');
  int r = kWindow - kMaxMatch;
  while (!out.Full()) {
    int c = tree.Decode(bits);
    if (c < 0) return Truncated();
    if (c < 256) {
      out.Put(static_cast<std::uint8_t>(c));
      ring[r] = static_cast<std::uint8_t>(c);
      r = (r + 1) & (kWindow - 1);
      continue;
    }
    int from = (r - DecodePosition(bits, positions) - 1) & (kWindow - 1);
    if (bits.Overrun()) return Truncated();
    int length = c - 256 + kThreshold + 1;
    for (int k = 0; k < length && !out.Full(); ++k) {
      std::uint8_t b = ring[(from + k) & (kWindow - 1)];
      out.Put(b);
      ring[r] = b;
      r = (r + 1) & (kWindow - 1);
    }
  }
  return out.Done();
}

}  // namespace archive::legacy
