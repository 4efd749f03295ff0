/*
 * Computes running check values over byte strings: CRC-32 goes through zlib, CRC-16 through a
 * 256-entry table built at compile time, and both take the previous value so that a stream can be
 * fed block by block.
 */
#include "archive/crc.h"

#include <zlib.h>

#include <array>

namespace archive {

namespace {

constexpr std::array<std::uint16_t, 256> MakeCrc16Table() {
  std::array<std::uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned c = i;
    // One round per bit of the index: 1 becomes 0xA001, then 0xF001, and ends as 0xC0C1 after the
    // eighth.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
    t[i] = static_cast<std::uint16_t>(c);
  }
  return t;
}

constexpr auto kCrc16Table = MakeCrc16Table();

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  // zlib takes at most UINT_MAX bytes a call.
  while (!bytes.empty()) {
    std::size_t n = bytes.size() > (1u << 30) ? (1u << 30) : bytes.size();
    crc = static_cast<std::uint32_t>(
        ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n)));
    bytes.remove_prefix(n);
  }
  return crc;
}

std::uint16_t Crc16(std::uint16_t crc, std::string_view bytes) {
  for (char ch : bytes) {
    crc = static_cast<std::uint16_t>((crc >> 8) ^
                                     kCrc16Table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF]);
  }
  return crc;
}

}  // namespace archive
