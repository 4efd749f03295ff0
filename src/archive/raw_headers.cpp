/*
 * Walks the headers of ARJ and ARC/PAK files in a byte view and records each member with the
 * offset of its packed data, without decoding anything. Both parsers move one position from header
 * to header and check that a block lies inside the view before reading it. When a check fails they
 * return at once with the members found so far, so `ok` and the list have to be judged together.
 */
#include "archive/raw_headers.h"

#include "archive/crc.h"
#include "archive/dos_time.h"

namespace archive {

namespace {

// Reads a little-endian number of at most 4 bytes: 34 12 gives 0x12, then 0x1234. There is no
// bounds check, so callers must test the range first.
std::uint32_t Le(std::string_view s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

// Ends at a NUL, after `max` bytes or at the end of the view, so a missing NUL cannot run past it.
std::string CString(std::string_view s, std::size_t at, std::size_t max) {
  std::string out;
  for (std::size_t i = at; i < s.size() && i < at + max && s[i] != '\0'; ++i) out += s[i];
  return out;
}

void SlashNames(std::string& name) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
}

const char* ArjMethod(int m) {
  switch (m) {
    case 0:
      return "Stored";
    case 1:
      return "Method1";
    case 2:
      return "Method2";
    case 3:
      return "Method3";
    case 4:
      return "Method4";
    default:
      return "Unknown";
  }
}

}  // namespace

RawListing ParseArjHeaders(std::string_view f) {
  RawListing out;
  std::size_t pos = 0;
  bool first = true;
  while (true) {
    if (pos + 4 > f.size()) return out;
    if (static_cast<unsigned char>(f[pos]) != 0x60 ||
        static_cast<unsigned char>(f[pos + 1]) != 0xEA)
      return out;
    std::size_t size = Le(f, pos + 2, 2);
    pos += 4;
    // A header size of zero is the end mark and the only way to `ok`; a file that just stops keeps
    // its members but not the flag.
    if (size == 0) {
      out.ok = true;
      return out;
    }
    // The lower bound of 30 also makes the fixed reads from `h` below valid, the last of which
    // ends at byte 28.
    if (size < 30 || size > 2600 || pos + size + 4 > f.size()) return out;
    std::string_view h = f.substr(pos, size);
    if (Crc32(0, h) != Le(f, pos + size, 4)) return out;
    pos += size + 4;
    // Extended headers: skipped.
    while (true) {
      if (pos + 2 > f.size()) return out;
      std::size_t ext = Le(f, pos, 2);
      pos += 2;
      if (ext == 0) break;
      if (pos + ext + 4 > f.size()) return out;
      pos += ext + 4;
    }
    std::size_t fixed = static_cast<unsigned char>(h[0]);
    // The name begins where the fixed part ends, so that length must lie inside the header.
    if (fixed < 26 || fixed > size) return out;
    std::string name = CString(h, fixed, size - fixed);
    // With a fixed part of 30 and the name "A.TXT", the comment starts at 30 + 5 + 1 = 36. If the
    // name has no NUL, this lands beyond `size` and the comment is empty.
    std::size_t comment_at = fixed + name.size() + 1;
    std::string comment = comment_at < size ? CString(h, comment_at, size - comment_at) : "";
    int host_os = static_cast<unsigned char>(h[3]);
    int flags = static_cast<unsigned char>(h[4]);
    int method = static_cast<unsigned char>(h[5]);
    int type = static_cast<unsigned char>(h[6]);
    std::uint32_t stamp = Le(h, 8, 4);
    std::uint64_t packed = Le(h, 12, 4);
    // Only the first header can be the archive's own; if its type is not 2 it is listed as a
    // member.
    if (first) {
      first = false;
      if (type == 2) {
        out.comment = comment;
        continue;  // the archive's own header has no data
      }
    }
    if (pos + packed > f.size()) return out;
    RawMember rm;
    Member& m = rm.member;
    m.name = name;
    SlashNames(m.name);
    m.size = Le(h, 16, 4);
    m.packed = packed;
    m.method_code = method;
    m.method = ArjMethod(method);
    if (host_os == 2 || host_os == 8) {
      // Unix hosts store a Unix time.
      DosStamp s = DosStampOf(static_cast<std::time_t>(stamp));
      m.dos_time = s.time;
      m.dos_date = s.date;
    } else {
      // The low half is the time and the high half the date.
      m.dos_time = static_cast<std::uint16_t>(stamp & 0xFFFF);
      m.dos_date = static_cast<std::uint16_t>(stamp >> 16);
    }
    m.crc = Le(h, 20, 4);
    m.crc_kind = CrcKind::kCrc32;
    m.encrypted = (flags & 0x01) != 0;
    // The access mode is DOS attributes for DOS hosts; a Unix host's links
    // and devices come as file type 6, so the mode is not needed for that.
    unsigned mode = fixed >= 28 ? Le(h, 26, 2) : 0x20;
    bool unix_host = host_os == 2 || host_os == 8;
    // For a Unix host only the owner's write bit counts: 0644 gives 0x20, 0444 gives 0x21 with the
    // read-only bit. Other hosts keep the low six attribute bits.
    m.dos_attrib =
        unix_host ? ((mode & 0200) ? 0x20 : 0x21) : static_cast<std::uint8_t>(mode & 0x3F);
    m.is_dir = type == 3;
    if (type >= 4) m.is_special = true;  // volume label, chapter mark, Unix special file
    // `pos` is now past the extended headers, at the packed data; adding `packed` leads to the
    // next header.
    rm.data_offset = pos;
    pos += packed;
    out.members.push_back(std::move(rm));
  }
}

RawListing ParseArcHeaders(std::string_view f, bool /*pak*/) {
  // Indexed by method number. Slot 0 is a filler, as method 0 ends the listing, and methods above
  // 11 are skipped before the lookup.
  static const char* const kNames[] = {"",         "Stored",   "Stored",   "Packed",
                                       "Squeezed", "Crunched", "Crunched", "Crunched",
                                       "Crunched", "Squashed", "Crushed",  "Distilled"};
  RawListing out;
  std::size_t pos = 0;
  while (true) {
    if (pos + 2 > f.size()) {
      // A file that ends without its end mark is still listed.
      out.ok = !out.members.empty();
      return out;
    }
    // Other bytes after at least one member count as the end of the archive; at the very start
    // they mean it is not one.
    if (static_cast<unsigned char>(f[pos]) != 0x1A) {
      out.ok = !out.members.empty();
      return out;
    }
    int method = static_cast<unsigned char>(f[pos + 1]);
    if (method == 0) {
      out.ok = true;
      return out;
    }
    // Method 1 has no original size field, so its header is 4 bytes shorter and the packed size
    // serves for both.
    std::size_t hdr = method == 1 ? 25 : 29;
    if (pos + hdr > f.size()) return out;
    std::string name = CString(f, pos + 2, 13);
    std::uint64_t packed = Le(f, pos + 15, 4);
    std::uint16_t date = static_cast<std::uint16_t>(Le(f, pos + 19, 2));
    std::uint16_t time = static_cast<std::uint16_t>(Le(f, pos + 21, 2));
    std::uint16_t crc = static_cast<std::uint16_t>(Le(f, pos + 23, 2));
    std::uint64_t size = method == 1 ? packed : Le(f, pos + 25, 4);
    std::size_t data = pos + hdr;
    if (data + packed > f.size()) return out;
    // Moved on before the method is tested, so that the `continue` below steps over a skipped
    // record with its data.
    pos = data + packed;
    // Methods above 11 are the information and directory records of later
    // ARC versions; PAK uses none of them for members.
    if (method > 11) continue;
    RawMember rm;
    Member& m = rm.member;
    m.name = name;
    SlashNames(m.name);
    m.size = size;
    m.packed = packed;
    m.method_code = method;
    m.method = kNames[method];
    m.dos_date = date;
    m.dos_time = time;
    m.crc = crc;
    m.crc_kind = CrcKind::kCrc16;
    rm.data_offset = data;
    out.members.push_back(std::move(rm));
  }
}

}  // namespace archive
