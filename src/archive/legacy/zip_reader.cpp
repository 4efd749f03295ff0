// ZIP: the end record (the last "PK\5\6" within 64K + 22 bytes of the
// end) gives the central directory; each central entry gives method,
// flags, DOS time and date, CRC-32, sizes and the local header's offset;
// the data starts after the local header's name and extra field.
//   central: 0 sig, 8 flags, 10 method, 12 time, 14 date, 16 crc,
//            20 packed, 24 size, 28 name len, 30 extra len, 32 comment len,
//            38 external attributes (Unix mode in the high half when the
//            host, byte 5, is 3), 42 local offset, 46 name
//   local:   0 sig, 26 name len, 28 extra len, 30 name
#include <string_view>

#include "archive/legacy/containers.h"

namespace archive::legacy {
namespace {

constexpr std::uint32_t kEndSig = 0x06054b50;
constexpr std::uint32_t kCentralSig = 0x02014b50;
constexpr std::uint32_t kLocalSig = 0x04034b50;

std::string ZipMethodName(int method) {
  switch (method) {
    case 0:
      return "Stored";
    case 1:
      return "Shrunk";
    case 2:
    case 3:
    case 4:
    case 5:
      return "Reduced" + std::to_string(method - 1);
    case 6:
      return "Imploded";
    case 8:
      return "Deflated";
    case 9:
      return "Deflat64";
    case 12:
      return "BZip2";
    case 14:
      return "LZMA";
    default:
      return "Unknown";
  }
}

}  // namespace

bool ReadZipMembers(ByteView file, std::vector<Member>& members, std::string& error) {
  if (file.size() < 22) {
    error = "no ZIP end record";
    return false;
  }
  std::size_t end = std::string_view::npos;
  std::size_t lowest = file.size() > 22 + 65535 ? file.size() - 22 - 65535 : 0;
  for (std::size_t at = file.size() - 22 + 1; at-- > lowest;) {
    if (Le32(file, at) == kEndSig) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) {
    error = "no ZIP end record";
    return false;
  }
  std::size_t count = Le16(file, end + 10);
  std::size_t at = Le32(file, end + 16);
  for (std::size_t i = 0; i < count; ++i) {
    if (at + 46 > file.size() || Le32(file, at) != kCentralSig) {
      error = "damaged central directory";
      return false;
    }
    std::size_t name_len = Le16(file, at + 28);
    std::size_t next = at + 46 + name_len + Le16(file, at + 30) + Le16(file, at + 32);
    if (next > file.size()) {
      error = "damaged central directory";
      return false;
    }
    Member m;
    m.flags = Le16(file, at + 8);
    m.method_id = Le16(file, at + 10);
    m.method = ZipMethodName(m.method_id);
    m.dos_time = Le16(file, at + 12);
    m.dos_date = Le16(file, at + 14);
    m.crc = Le32(file, at + 16);
    m.packed_size = Le32(file, at + 20);
    m.size = Le32(file, at + 24);
    m.name.assign(reinterpret_cast<const char*>(file.data() + at + 46), name_len);
    m.directory = !m.name.empty() && (m.name.back() == '/' || m.name.back() == '\\');
    m.encrypted = (m.flags & 1) != 0;
    std::uint32_t mode = Le32(file, at + 38) >> 16;
    bool unix_host = file[at + 5] == 3;
    std::size_t local = Le32(file, at + 42);
    if (m.packed_size == 0xFFFFFFFF || m.size == 0xFFFFFFFF || local == 0xFFFFFFFF) {
      error = "ZIP64 entries are not read here";
      return false;
    }
    if (local + 30 > file.size() || Le32(file, local) != kLocalSig) {
      error = "damaged local header: " + m.name;
      return false;
    }
    m.header_offset = local;
    m.data_offset = local + 30 + Le16(file, local + 26) + Le16(file, local + 28);
    if (m.data_offset + m.packed_size > file.size()) {
      error = "member data runs past the end: " + m.name;
      return false;
    }
    m.link = unix_host && (mode & 0170000) == 0120000;
    members.push_back(std::move(m));
    at = next;
  }
  return true;
}

}  // namespace archive::legacy
