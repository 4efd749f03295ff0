// The method decoders: packed bytes and the member's stated unpacked size
// in, the unpacked bytes out. Each one is pure, stops at the stated size
// (what the stream holds beyond it is ignored), fails with kTruncated when
// the stream ends first and with kCorrupt when it cannot be valid, and runs
// in time linear in its input and output.
#pragma once

#include <cstddef>

#include "archive/legacy/decoded.h"

namespace archive::legacy {

// ZIP method 1: LZW, 9 to 13 bit codes, code size and partial clearing
// controlled by the packer (zip_shrink.cpp).
Decoded Unshrink(ByteView in, std::size_t size);

// ZIP methods 2-5: follower sets, then the DLE-coded copies; factor 1-4 is
// the method number minus 1 (zip_reduce.cpp).
Decoded Unreduce(ByteView in, std::size_t size, int factor);

// ZIP method 6: Shannon-Fano trees with a 4K or 8K window (general purpose
// flag bit 1) and with or without a literal tree (bit 2) (zip_implode.cpp).
Decoded Explode(ByteView in, std::size_t size, bool window_8k, bool literal_tree);

// ARC method 3 "packed": repeats coded as 0x90 and a count (arc_rle.cpp).
Decoded Unpack(ByteView in, std::size_t size);

// ARC method 4 "squeezed": Huffman tree in the header, then RLE 0x90
// (arc_squeeze.cpp).
Decoded Unsqueeze(ByteView in, std::size_t size);

// ARC methods 5-7: fixed 12-bit LZW over a hashed string table
// (arc_crunch.cpp).
enum class CrunchVariant {
  kOldNoRle,  // method 5
  kOld,       // method 6: then RLE 0x90
  kNewHash,   // method 7: a faster hash, then RLE 0x90
};
Decoded Uncrunch(ByteView in, std::size_t size, CrunchVariant variant);

// ARC method 8 "crunched": LZW with 9 to 12 bit codes and a clear code,
// the first byte giving the largest code size, then RLE 0x90; method 9
// "squashed": the same with 13 bit codes, no size byte and no RLE
// (arc_lzw.cpp).
Decoded UncrunchLzw(ByteView in, std::size_t size);
Decoded Unsquash(ByteView in, std::size_t size);

// LHarc -lh1-: LZSS over a 4K window of spaces, adaptive Huffman for
// literals and lengths, a fixed code for the upper position bits
// (lha_lh1.cpp).
Decoded DecodeLh1(ByteView in, std::size_t size);

}  // namespace archive::legacy
