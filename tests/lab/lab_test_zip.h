// A stored (uncompressed) ZIP built byte by byte, so that a test controls
// the fields type detection reads: version made by, host system, the
// internal attributes, sizes, and a spanned-archive marker.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lab_test {

struct ZipMember {
  std::string name;
  std::string data;
  unsigned made_by = 20;  // version made by (low byte of the field)
  unsigned host = 0;      // host system (high byte)
  unsigned internal = 0;  // internal attributes (1 = text)
};

inline void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
inline void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

inline std::string ZipBytes(const std::vector<ZipMember>& members, const std::string& prefix = "",
                            unsigned cd_disk = 0) {
  std::string out = prefix, cd;
  for (const auto& m : members) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())));
    const auto offset = static_cast<std::uint32_t>(out.size());
    out += "PK\x03\x04";
    Put16(out, 10);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0x7000);  // time
    Put16(out, 0x2074);  // date 1996-03-20
    Put32(out, crc);
    Put32(out, static_cast<std::uint32_t>(m.data.size()));
    Put32(out, static_cast<std::uint32_t>(m.data.size()));
    Put16(out, static_cast<unsigned>(m.name.size()));
    Put16(out, 0);
    out += m.name + m.data;
    cd += "PK\x01\x02";
    cd += static_cast<char>(m.made_by);
    cd += static_cast<char>(m.host);
    Put16(cd, 10);
    Put16(cd, 0);
    Put16(cd, 0);
    Put16(cd, 0x7000);
    Put16(cd, 0x2074);
    Put32(cd, crc);
    Put32(cd, static_cast<std::uint32_t>(m.data.size()));
    Put32(cd, static_cast<std::uint32_t>(m.data.size()));
    Put16(cd, static_cast<unsigned>(m.name.size()));
    Put16(cd, 0);
    Put16(cd, 0);
    Put16(cd, 0);
    Put16(cd, m.internal);
    Put32(cd, 0);
    Put32(cd, offset);
    cd += m.name;
  }
  const auto cd_offset = static_cast<std::uint32_t>(out.size());
  out += cd;
  out += "PK\x05\x06";
  Put16(out, cd_disk);
  Put16(out, cd_disk);
  Put16(out, static_cast<unsigned>(members.size()));
  Put16(out, static_cast<unsigned>(members.size()));
  Put32(out, static_cast<std::uint32_t>(cd.size()));
  Put32(out, cd_offset);
  Put16(out, 0);
  return out;
}

}  // namespace lab_test
