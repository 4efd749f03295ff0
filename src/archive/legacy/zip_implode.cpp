// ZIP "implode". The stream opens with the Shannon-Fano trees: literals
// (256 values, only with the literal-tree flag), lengths (64), distances
// (64). Each tree is a byte giving the number of bytes that follow minus
// one, each byte holding a bit length minus one (low nibble) and how many
// consecutive values have it minus one (high nibble). Codes are handed out
// from the longest lengths down: going through the values sorted by length
// (stably) from the last, the code grows by 1 << (16 - length) per value,
// and a code is sent high bit first.
//
// Then: a 1 bit and a literal (tree-coded, or 8 plain bits), or a 0 bit
// and a copy: the low 6 (4K window) or 7 (8K) distance bits plain, the
// high 6 from the distance tree, the length from the length tree (63 adds
// 8 plain bits) plus 3 with a literal tree, 2 without.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "archive/legacy/bit_reader.h"
#include "archive/legacy/methods.h"

namespace archive::legacy {
namespace {

struct Entry {
  std::uint32_t value = 0;  // the symbol, or for kLink the start of a second-level table
  std::uint8_t length = 0;  // 0: no code starts with these bits
};
constexpr std::uint8_t kLink = 0xFF;
constexpr int kRootBits = 9;

// Indexed by the next root_bits of the stream; codes longer than that go
// through a second table for their first root_bits, indexed by the bits
// after them. Small tables keep small members cheap: a member's trees
// cost more than its data when built out to 16 bits.
struct Tree {
  std::vector<Entry> table;
  int root_bits = 0;
  int max_length = 0;
};

bool ReadTree(LsbBitReader& bits, int symbols, Tree& tree) {
  std::vector<int> length;
  int bytes = static_cast<int>(bits.Get(8)) + 1;
  for (int i = 0; i < bytes; ++i) {
    std::uint32_t b = bits.Get(8);
    int len = static_cast<int>(b & 15) + 1;
    int repeat = static_cast<int>(b >> 4) + 1;
    if (static_cast<int>(length.size()) + repeat > symbols) return false;
    length.insert(length.end(), repeat, len);
  }
  if (static_cast<int>(length.size()) != symbols || bits.Overrun()) return false;

  std::vector<int> order(symbols);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return length[a] < length[b]; });
  tree.max_length = *std::max_element(length.begin(), length.end());
  tree.root_bits = std::min(tree.max_length, kRootBits);
  tree.table.assign(std::size_t{1} << tree.root_bits, Entry{});
  const int sub_bits = tree.max_length - tree.root_bits;
  const std::uint32_t root_mask = (1u << tree.root_bits) - 1;

  std::uint32_t code = 0;
  std::uint32_t increment = 0;
  int last_length = 0;
  for (int i = symbols - 1; i >= 0; --i) {
    int sym = order[i];
    int len = length[sym];
    code += increment;
    if (len != last_length) {
      last_length = len;
      increment = 1u << (16 - len);
    }
    if (code > 0xFFFF) return false;  // more codes than the lengths allow
    // The code's top len bits, sent high bit first, arrive as the low bits
    // of the reader's value in reverse order.
    std::uint32_t top = code >> (16 - len);
    std::uint32_t reversed = 0;
    for (int b = 0; b < len; ++b) reversed |= ((top >> b) & 1u) << (len - 1 - b);
    Entry e{static_cast<std::uint32_t>(sym), static_cast<std::uint8_t>(len)};
    if (len <= tree.root_bits) {
      for (std::uint32_t at = reversed; at <= root_mask; at += 1u << len) tree.table[at] = e;
      continue;
    }
    Entry& link = tree.table[reversed & root_mask];
    if (link.length != kLink) {
      link = Entry{static_cast<std::uint32_t>(tree.table.size()), kLink};
      tree.table.resize(tree.table.size() + (std::size_t{1} << sub_bits));
    }
    std::uint32_t base = tree.table[reversed & root_mask].value;
    for (std::uint32_t at = reversed >> tree.root_bits; at < (1u << sub_bits);
         at += 1u << (len - tree.root_bits))
      tree.table[base + at] = e;
  }
  return true;
}

// Returns -1 when the bits start no code of the tree.
int DecodeSymbol(LsbBitReader& bits, const Tree& tree) {
  std::uint32_t peek = bits.Peek(tree.max_length);
  const Entry* e = &tree.table[peek & ((1u << tree.root_bits) - 1)];
  if (e->length == kLink) e = &tree.table[e->value + (peek >> tree.root_bits)];
  if (e->length == 0) return -1;
  bits.Skip(e->length);
  return static_cast<int>(e->value);
}

}  // namespace

Decoded Explode(ByteView in, std::size_t size, bool window_8k, bool literal_tree) {
  Output out(size);
  LsbBitReader bits(in);
  Tree literals, lengths, distances;
  if (literal_tree && !ReadTree(bits, 256, literals)) return Corrupt("implode: bad literal tree");
  if (!ReadTree(bits, 64, lengths)) return Corrupt("implode: bad length tree");
  if (!ReadTree(bits, 64, distances)) return Corrupt("implode: bad distance tree");

  const int low_bits = window_8k ? 7 : 6;
  const std::size_t min_match = literal_tree ? 3 : 2;
  while (!out.Full()) {
    if (bits.Get(1) == 1) {
      int c = literal_tree ? DecodeSymbol(bits, literals) : static_cast<int>(bits.Get(8));
      if (c < 0) return Corrupt("implode: bad literal code");
      if (bits.Overrun()) return Truncated();
      out.Put(static_cast<std::uint8_t>(c));
      continue;
    }
    std::uint32_t low = bits.Get(low_bits);
    int high = DecodeSymbol(bits, distances);
    if (high < 0) return Corrupt("implode: bad distance code");
    int len = DecodeSymbol(bits, lengths);
    if (len < 0) return Corrupt("implode: bad length code");
    std::size_t length = static_cast<std::size_t>(len);
    if (len == 63) length += bits.Get(8);
    if (bits.Overrun()) return Truncated();
    std::size_t distance = ((static_cast<std::size_t>(high) << low_bits) | low) + 1;
    out.CopyBack(distance, length + min_match);
  }
  return out.Done();
}

}  // namespace archive::legacy
