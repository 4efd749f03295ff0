// ARC and PAK: members one after another, each behind a header
//   0 0x1A, 1 method (0: end of archive), 2 name (13 bytes, NUL ended),
//   15 packed size, 19 DOS date, 21 DOS time, 23 CRC-16, 25 size
// 29 bytes long; method 1 (the oldest "stored") has no size field and is
// 25 bytes. PAK keeps the ARC layout and puts its extended records after
// the end marker, where this walk stops.
#include <cstring>

#include "archive/legacy/containers.h"

namespace archive::legacy {
namespace {

std::string ArcMethodName(int method) {
  switch (method) {
    case 1:
    case 2:
      return "Stored";
    case 3:
      return "Packed";
    case 4:
      return "Squeezed";
    case 5:
    case 6:
    case 7:
    case 8:
      return "Crunched";
    case 9:
      return "Squashed";
    case 10:
      return "Crushed";
    case 11:
      return "Distilled";
    default:
      return "Unknown";
  }
}

}  // namespace

bool ReadArcMembers(ByteView file, std::vector<Member>& members, std::string& error) {
  std::size_t at = 0;
  for (;;) {
    // Some archivers end without the marker; the end of the file is one too.
    if (at == file.size() && !members.empty()) return true;
    if (at + 2 > file.size() || file[at] != 0x1A) {
      error = members.empty() ? "not an ARC archive" : "damaged ARC header";
      return false;
    }
    int method = file[at + 1];
    if (method == 0) return true;
    std::size_t header = method == 1 ? 25 : 29;
    if (at + header > file.size()) {
      error = "damaged ARC header";
      return false;
    }
    Member m;
    m.method_id = method;
    m.method = ArcMethodName(method);
    const char* name = reinterpret_cast<const char*>(file.data() + at + 2);
    m.name.assign(name, strnlen(name, 13));
    m.packed_size = Le32(file, at + 15);
    m.dos_date = Le16(file, at + 19);
    m.dos_time = Le16(file, at + 21);
    m.crc = Le16(file, at + 23);
    m.size = method == 1 ? m.packed_size : Le32(file, at + 25);
    m.header_offset = at;
    m.data_offset = at + header;
    if (m.data_offset + m.packed_size > file.size()) {
      error = "member data runs past the end: " + m.name;
      return false;
    }
    at = m.data_offset + m.packed_size;
    members.push_back(std::move(m));
  }
}

}  // namespace archive::legacy
