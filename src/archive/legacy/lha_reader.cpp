// LHA/LZH member headers, levels 0, 1 and 2:
//   level 0: 0 header size H, 1 checksum, 2 method "-lhN-", 7 packed,
//            11 size, 15 DOS time, 17 DOS date, 19 attribute, 20 level,
//            21 name length N, 22 name, 22+N CRC-16; data at 2 + H
//   level 1: as level 0 up to the CRC, then OS id and the size of the
//            first extended header as the last two bytes of the H; the
//            packed size counts the extended headers, which follow
//   level 2: 0 total header size, 2 method, 7 packed, 11 size, 15 Unix
//            time, 20 level, 21 CRC-16, 23 OS id, 24 first extended size
// An extended header is its type, its data and the size of the next one
// (0 ends them); type 1 is the file name, type 2 the directory with 0xFF
// between its parts. A header size of 0 ends the archive. Names keep '/'
// between parts; a directory's name ends in '/'.
#include <ctime>

#include "archive/legacy/containers.h"

namespace archive::legacy {
namespace {

void UnixToDos(std::uint32_t t, Member& m) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (localtime_r(&tt, &tm) == nullptr || tm.tm_year < 80) return;
  m.dos_date =
      static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  m.dos_time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

std::string PathPart(ByteView b, std::size_t at, std::size_t n) {
  std::string s(reinterpret_cast<const char*>(b.data() + at), n);
  for (char& c : s)
    if (c == '\xFF' || c == '\\') c = '/';
  return s;
}

// Walks the extended headers from at, whose first size is first_size; sets
// the name parts found and returns the bytes they took, or 0 on damage.
bool ReadExtended(ByteView file, std::size_t& at, std::size_t first_size, std::string& name,
                  std::string& dir) {
  std::size_t size = first_size;
  int guard = 0;
  while (size != 0) {
    if (size < 3 || at + size > file.size() || ++guard > 1000) return false;
    int type = file[at];
    if (type == 1) name = PathPart(file, at + 1, size - 3);
    if (type == 2) {
      dir = PathPart(file, at + 1, size - 3);
      if (!dir.empty() && dir.back() != '/') dir += '/';
    }
    std::size_t next = Le16(file, at + size - 2);
    at += size;
    size = next;
  }
  return true;
}

}  // namespace

bool ReadLhaMembers(ByteView file, std::vector<Member>& members, std::string& error) {
  std::size_t at = 0;
  for (;;) {
    if (at >= file.size() || file[at] == 0) return true;  // the end marker, or none
    if (at + 22 > file.size() || file[at + 2] != '-' || file[at + 6] != '-') {
      error = members.empty() ? "not an LHA archive" : "damaged LHA header";
      return false;
    }
    Member m;
    int level = file[at + 20];
    m.method.assign(reinterpret_cast<const char*>(file.data() + at + 2), 5);
    m.method_id = (m.method.compare(0, 3, "-lh") == 0 && m.method[3] >= '0' && m.method[3] <= '7')
                      ? m.method[3] - '0'
                      : -1;
    m.directory = m.method == "-lhd-";
    m.packed_size = Le32(file, at + 7);
    m.size = Le32(file, at + 11);
    std::string name, dir;
    std::size_t data;
    if (level == 0 || level == 1) {
      std::size_t h = file[at];
      std::size_t n = file[at + 21];
      if (at + 2 + h > file.size() || 22 + n + 2 > 2 + h) {
        error = "damaged LHA header";
        return false;
      }
      m.dos_time = Le16(file, at + 15);
      m.dos_date = Le16(file, at + 17);
      name = PathPart(file, at + 22, n);
      m.crc = Le16(file, at + 22 + n);
      data = at + 2 + h;
      if (level == 1) {
        std::size_t ext_start = data;
        if (!ReadExtended(file, data, Le16(file, at + h), name, dir)) {
          error = "damaged LHA extended header";
          return false;
        }
        std::size_t ext = data - ext_start;
        if (ext > m.packed_size) {
          error = "damaged LHA header";
          return false;
        }
        m.packed_size -= ext;
      }
    } else if (level == 2) {
      std::size_t total = Le16(file, at);
      if (total < 26 || at + total > file.size()) {
        error = "damaged LHA header";
        return false;
      }
      UnixToDos(Le32(file, at + 15), m);
      m.crc = Le16(file, at + 21);
      std::size_t ext = at + 26;
      if (!ReadExtended(file, ext, Le16(file, at + 24), name, dir) || ext > at + total) {
        error = "damaged LHA extended header";
        return false;
      }
      data = at + total;
    } else {
      error = "LHA header level " + std::to_string(level) + " is not read here";
      return false;
    }
    m.name = dir + name;
    // LHa for UNIX stores a link as a directory entry "name|target".
    if (std::size_t bar = m.name.find('|'); m.directory && bar != std::string::npos) {
      m.link = true;
      m.link_target = m.name.substr(bar + 1);
      m.name.resize(bar);
      m.directory = false;
    }
    if (m.directory && !m.name.empty() && m.name.back() != '/') m.name += '/';
    m.header_offset = at;
    m.data_offset = data;
    if (data + m.packed_size > file.size()) {
      error = "member data runs past the end: " + m.name;
      return false;
    }
    at = data + m.packed_size;
    members.push_back(std::move(m));
  }
}

}  // namespace archive::legacy
