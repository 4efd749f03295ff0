// The checksums the old archivers store: CRC-16 (polynomial 0xA001,
// reflected, starting at 0) in ARC, PAK and LHA; CRC-32 in ZIP.
#pragma once

#include <cstdint>

#include "archive/legacy/decoded.h"

namespace archive::legacy {

std::uint16_t Crc16(ByteView data);
std::uint32_t Crc32(ByteView data);

}  // namespace archive::legacy
