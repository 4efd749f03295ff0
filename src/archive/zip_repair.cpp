/*
 * Rebuilds or filters a ZIP held in memory and returns the result as a new string, leaving the
 * input untouched. Both operations use ReadLocal to measure a member and EndRecord to finish the
 * output. The repair scans for local headers and writes a new directory from them, while the
 * stripping follows the existing directory and copies each member without certain extra records.
 * In both, members go to the output first and directory entries collect in a separate string,
 * because each entry needs the member's new offset.
 */
#include "archive/zip_repair.h"

#include <cstdint>

namespace archive {

namespace {

// Reads n bytes, lowest first: 34 12 gives 0x1234. It does no range check, so callers must know
// that at + n lies within the data; n is at most 4.
std::uint32_t Le(std::string_view s, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

void Put(std::string& out, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool SigAt(std::string_view s, std::size_t at, char a, char b) {
  // The length test comes first, so any offset may be passed, even one past the end.
  return at + 4 <= s.size() && s[at] == 'P' && s[at + 1] == 'K' && s[at + 2] == a && s[at + 3] == b;
}

// The end record: the last "PK 05 06" whose comment length fits the file.
std::size_t FindEnd(std::string_view f) {
  if (f.size() < 22) return std::string_view::npos;
  // A comment holds at most 65535 bytes, so the record cannot start earlier than this.
  std::size_t lowest = f.size() > 22 + 65535 ? f.size() - 22 - 65535 : 0;
  // The decrement happens in the test, so the first offset tried is size - 22. In a 100-byte file
  // without a comment that is 78, and 78 + 22 + 0 = 100 matches.
  for (std::size_t at = f.size() - 22 + 1; at-- > lowest;) {
    if (SigAt(f, at, 5, 6) && at + 22 + Le(f, at + 20, 2) == f.size()) return at;
  }
  return std::string_view::npos;
}

// Extra fields without the 0x0007 records; `removed` counts them.
std::string StripExtra(std::string_view extra, int& removed) {
  std::string out;
  std::size_t at = 0;
  while (at + 4 <= extra.size()) {
    std::uint32_t id = Le(extra, at, 2), len = Le(extra, at + 2, 2);
    // A record whose length runs past the end stops the walk, and the tail is copied as it stands
    // below. For whole records, 07 00 02 00 AA BB is dropped as 6 bytes.
    if (at + 4 + len > extra.size()) break;
    if (id == 0x0007) {
      ++removed;
    } else {
      out.append(extra.substr(at, 4 + len));
    }
    at += 4 + len;
  }
  if (at < extra.size()) out.append(extra.substr(at));
  return out;
}

// Offsets are absolute within the input. The CRC and sizes come from the header, or from the data
// descriptor when the header leaves them open.
struct Local {
  std::size_t start = 0, data = 0, end = 0;  // end: after data and descriptor
  std::uint32_t crc = 0, packed = 0, size = 0;
  std::string name;
};

// Reads the local header at `at`; false when it is not complete.
bool ReadLocal(std::string_view f, std::size_t at, Local& l, std::string& why) {
  if (at + 30 > f.size()) {
    why = "header cut off";
    return false;
  }
  std::uint32_t flags = Le(f, at + 6, 2);
  std::uint32_t nlen = Le(f, at + 26, 2), xlen = Le(f, at + 28, 2);
  l.start = at;
  l.data = at + 30 + nlen + xlen;
  if (l.data > f.size()) {
    why = "header cut off";
    return false;
  }
  // Set before the data is checked, so a caller can still name a member whose data turns out to be
  // cut off.
  l.name = std::string(f.substr(at + 30, nlen));
  l.crc = Le(f, at + 14, 4);
  l.packed = Le(f, at + 18, 4);
  l.size = Le(f, at + 22, 4);
  if ((flags & 0x08) && l.packed == 0) {
    // Sizes follow the data: find the descriptor whose size fits.
    for (std::size_t d = l.data; d + 16 <= f.size(); ++d) {
      // The packed size stored in the descriptor must equal the distance from the data start, so a
      // chance signature inside the data is passed over. With data at 40 and a descriptor at 140,
      // the field must hold 100. Starting at l.data itself also covers empty members.
      if (SigAt(f, d, 7, 8) && Le(f, d + 8, 4) == d - l.data) {
        l.crc = Le(f, d + 4, 4);
        l.packed = Le(f, d + 8, 4);
        l.size = Le(f, d + 12, 4);
        l.end = d + 16;
        return true;
      }
    }
    why = "data cut off";
    return false;
  }
  l.end = l.data + l.packed;
  if (l.end > f.size()) {
    why = "data cut off";
    return false;
  }
  // The sizes were known, yet a descriptor may still follow. It is 16 bytes with its signature or
  // 12 without; the short form is accepted only when its first word equals the CRC. If neither
  // fits, the member ends with its data.
  if (flags & 0x08) {
    if (SigAt(f, l.end, 7, 8) && l.end + 16 <= f.size()) {
      l.end += 16;
    } else if (l.end + 12 <= f.size() && Le(f, l.end, 4) == l.crc) {
      l.end += 12;
    }
  }
  return true;
}

// Appends one directory entry: 46 fixed bytes, then name and extra field. Version, flags, method
// and time are copied from the local header, but CRC and sizes come from `l`, since the header may
// hold zeros when a descriptor follows. The order of the writes is the file format.
void CentralFor(std::string& cd, std::string_view f, const Local& l, std::uint32_t offset,
                std::string_view extra) {
  std::size_t at = l.start;
  cd += "PK\x01\x02";
  Put(cd, 20, 2);                   // made by: MS-DOS, 2.0
  cd.append(f.substr(at + 4, 2));   // version needed
  cd.append(f.substr(at + 6, 2));   // flags
  cd.append(f.substr(at + 8, 2));   // method
  cd.append(f.substr(at + 10, 4));  // time, date
  Put(cd, l.crc, 4);
  Put(cd, l.packed, 4);
  Put(cd, l.size, 4);
  Put(cd, static_cast<std::uint32_t>(l.name.size()), 2);
  Put(cd, static_cast<std::uint32_t>(extra.size()), 2);
  Put(cd, 0, 2);  // comment
  Put(cd, 0, 2);  // disk
  Put(cd, 0, 2);  // internal attributes
  // External attributes are not stored in local headers, so every entry gets the archive bit.
  Put(cd, 0x20, 4);
  Put(cd, offset, 4);
  cd += l.name;
  cd.append(extra);
}

void EndRecord(std::string& out, std::size_t count, std::size_t cd_size, std::size_t cd_offset,
               std::string_view comment) {
  out += "PK\x05\x06";
  Put(out, 0, 2);
  Put(out, 0, 2);
  // The count appears twice, for this disk and for the whole archive; the two agree because the
  // output is a single disk.
  Put(out, static_cast<std::uint32_t>(count), 2);
  Put(out, static_cast<std::uint32_t>(count), 2);
  Put(out, static_cast<std::uint32_t>(cd_size), 4);
  Put(out, static_cast<std::uint32_t>(cd_offset), 4);
  Put(out, static_cast<std::uint32_t>(comment.size()), 2);
  out.append(comment);
}

}  // namespace

// Walks the file from one local header signature to the next and ignores the old directory. Input
// without any usable member still yields an end record, so `fixed` is a valid empty ZIP.
ZipRepair RepairZip(std::string_view f) {
  ZipRepair r;
  std::string cd;
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    std::size_t next = std::string_view::npos;
    for (std::size_t k = at; k + 4 <= f.size(); ++k) {
      if (SigAt(f, k, 3, 4)) {
        next = k;
        break;
      }
    }
    if (next == std::string_view::npos) break;
    Local l;
    std::string why;
    if (!ReadLocal(f, next, l, why)) {
      r.lost.push_back((l.name.empty() ? std::string("?") : l.name) + " (" + why + ")");
      // The lengths in a broken header cannot be relied on, so the search resumes just after its
      // signature and can find a member that starts inside the supposed data.
      at = next + 4;
      continue;
    }
    // Taken before the append, so it is the member's position in the new file.
    auto offset = static_cast<std::uint32_t>(r.fixed.size());
    r.fixed.append(f.substr(l.start, l.end - l.start));
    std::uint32_t nlen = Le(f, l.start + 26, 2), xlen = Le(f, l.start + 28, 2);
    CentralFor(cd, f, l, offset, f.substr(l.start + 30 + nlen, xlen));
    r.kept.push_back(l.name);
    ++count;
    // Continuing after the data keeps signatures inside it, as in a stored ZIP within this ZIP,
    // from being taken for members.
    at = l.end > next ? l.end : next + 4;
  }
  std::string comment;
  if (std::size_t end = FindEnd(f); end != std::string_view::npos)
    comment = std::string(f.substr(end + 22));
  // Must be read before the directory is appended, as it is where the directory starts.
  std::size_t cd_offset = r.fixed.size();
  r.fixed += cd;
  EndRecord(r.fixed, count, cd.size(), cd_offset, comment);
  return r;
}

// Rewrites members in directory order and stops at the first inconsistency, with `error` set and
// no output. `removed` may already be above 0 by then, so look at `error` and `changed` first.
StripResult StripAuthenticity(std::string_view f) {
  StripResult s;
  std::size_t end = FindEnd(f);
  if (end == std::string_view::npos) {
    s.error = "end of central directory not found";
    return s;
  }
  std::uint32_t entries = Le(f, end + 10, 2);
  std::uint32_t cd_at = Le(f, end + 16, 4);
  std::string comment(f.substr(end + 22));
  std::string out, cd;
  std::size_t p = cd_at;
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (!SigAt(f, p, 1, 2) || p + 46 > f.size()) {
      s.error = "central directory damaged";
      return s;
    }
    std::uint32_t nlen = Le(f, p + 28, 2), xlen = Le(f, p + 30, 2), clen = Le(f, p + 32, 2);
    std::uint32_t local = Le(f, p + 42, 4);
    // The three variable lengths are checked before anything after the fixed part is read, and the
    // local offset must lead to a real local header.
    if (p + 46 + nlen + xlen + clen > f.size() || !SigAt(f, local, 3, 4) || local + 30 > f.size()) {
      s.error = "central directory damaged";
      return s;
    }
    Local l;
    std::string why;
    if (!ReadLocal(f, local, l, why)) {
      s.error = "member data damaged";
      return s;
    }
    std::uint32_t lnlen = Le(f, local + 26, 2), lxlen = Le(f, local + 28, 2);
    // Local and central headers carry separate extra fields, so a member with the record in both
    // adds 2 to `removed`.
    std::string lextra = StripExtra(f.substr(local + 30 + lnlen, lxlen), s.removed);
    std::string cextra = StripExtra(f.substr(p + 46 + nlen, xlen), s.removed);
    auto offset = static_cast<std::uint32_t>(out.size());
    // The first 28 bytes run up to the extra length, which is written anew because the field may
    // have shrunk; together they make the 30-byte header.
    out.append(f.substr(local, 28));
    Put(out, static_cast<std::uint32_t>(lextra.size()), 2);
    out.append(f.substr(local + 30, lnlen));
    out += lextra;
    // l.end includes any data descriptor, so it moves along with the data.
    out.append(f.substr(l.data, l.end - l.data));
    // The 46-byte entry is put together as 30 bytes copied, 2 for the new extra length, 10 copied
    // and 4 for the new offset.
    cd.append(f.substr(p, 30));
    Put(cd, static_cast<std::uint32_t>(cextra.size()), 2);
    cd.append(f.substr(p + 32, 10));
    Put(cd, offset, 4);
    cd.append(f.substr(p + 46, nlen));
    cd += cextra;
    cd.append(f.substr(p + 46 + nlen + xlen, clen));
    p += 46 + nlen + xlen + clen;
  }
  if (s.removed == 0) return s;
  std::size_t cd_offset = out.size();
  out += cd;
  EndRecord(out, entries, cd.size(), cd_offset, comment);
  s.changed = true;
  s.output = std::move(out);
  return s;
}

}  // namespace archive
