// Header walkers for the containers whose members the decoders unpack.
// Each reads the whole archive image, appends one Member per entry in the
// archive's order, and returns false with error set when the structure is
// damaged; the members before the damage stay in the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/legacy/decoded.h"

namespace archive::legacy {

enum class Format { kZip, kArc, kPak, kLha };

struct Member {
  std::string name;         // as stored; LHA directory separators become '/'
  std::string method;       // "Shrunk", "Imploded", "Crunched", "-lh1-", ...
  int method_id = 0;        // ZIP method, ARC/PAK method byte, N of LHA -lhN- (-1: other LHA)
  std::uint16_t flags = 0;  // ZIP general purpose bits (implode's window and trees)
  std::uint64_t packed_size = 0;
  std::uint64_t size = 0;
  std::uint16_t dos_date = 0;
  std::uint16_t dos_time = 0;
  std::uint32_t crc = 0;  // CRC-32 for ZIP, CRC-16 for ARC, PAK and LHA
  bool directory = false;
  bool link = false;                // a symbolic link: never to be written as a file
  std::string link_target;          // LHA: from the header (a ZIP link's data is its target)
  bool encrypted = false;           // ZIP: the data cannot be read without a password
  std::uint64_t header_offset = 0;  // where the member's (ZIP: local) header starts
  std::uint64_t data_offset = 0;    // where the packed data starts in the file
};

bool ReadZipMembers(ByteView file, std::vector<Member>& members, std::string& error);
bool ReadArcMembers(ByteView file, std::vector<Member>& members, std::string& error);
bool ReadLhaMembers(ByteView file, std::vector<Member>& members, std::string& error);

// Little-endian fields; callers check the bounds first.
inline std::uint16_t Le16(ByteView b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::uint32_t Le32(ByteView b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace archive::legacy
