// Check values the archive formats store: CRC-32 (ZIP, ARJ, RAR, 7z) and
// the CRC-16 of ARC, PAK and LHA (polynomial 0xA001, reflected, start 0).
#pragma once

#include <cstdint>
#include <string_view>

namespace archive {

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes);
std::uint16_t Crc16(std::uint16_t crc, std::string_view bytes);

// The check of one kind over a stream of blocks (CRC-16 only when asked
// for: it runs a byte at a time).
struct CrcState {
  bool want16 = false;
  std::uint32_t crc32 = 0;
  std::uint16_t crc16 = 0;
  std::uint64_t bytes = 0;
  void Add(std::string_view block) {
    if (want16) {
      crc16 = Crc16(crc16, block);
    } else {
      crc32 = Crc32(crc32, block);
    }
    bytes += block.size();
  }
};

}  // namespace archive
