#include "archive/commands/listing_layouts.h"

#include <cstdio>

#include "archive/dos_time.h"

namespace archive {

namespace {

// Puts text at a 1-based column, padding with blanks.
void At(std::string& line, int col, const std::string& text) {
  auto c = static_cast<std::size_t>(col - 1);
  if (line.size() < c) line.resize(c, ' ');
  line.replace(c, std::min(text.size(), line.size() - c), text);
}

std::string Right(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

std::string Left(const std::string& s, std::size_t w) {
  std::string out = s.substr(0, w);
  out.resize(w, ' ');
  return out;
}

// A figure in `w` places: digits, else kilobytes, else megabytes.
std::string Fit(std::uint64_t v, std::size_t w) {
  std::string s = std::to_string(v);
  if (s.size() <= w) return Right(s, w);
  s = std::to_string(v / 1024) + "k";
  if (s.size() <= w) return Right(s, w);
  return Right(std::to_string(v / 1048576) + "M", w);
}

std::string Hex(std::uint32_t v, int digits, bool upper) {
  char buf[16];
  std::snprintf(buf, sizeof buf, upper ? "%0*X" : "%0*x", digits, v);
  return buf;
}

// Share saved, as PKZIP and PKARC print it.
int Saved(std::uint64_t size, std::uint64_t packed) {
  if (size == 0 || packed >= size) return 0;
  return static_cast<int>(100 - (packed * 100 + size / 2) / size);
}

std::string PackedShare(std::uint64_t size, std::uint64_t packed, int decimals) {
  double r = size == 0 ? 0 : static_cast<double>(packed) / static_cast<double>(size);
  char buf[32];
  if (decimals == 3) {
    if (r > 9.999) r = 9.999;
    std::snprintf(buf, sizeof buf, "%.3f", r);
  } else {
    if (r > 9.99) r = 9.99;
    std::snprintf(buf, sizeof buf, "%.1f%%", r * 100);
  }
  return buf;
}

std::uint16_t Crc16Shown(const Member& m) {
  return static_cast<std::uint16_t>(m.crc_kind == CrcKind::kNone ? 0 : m.crc & 0xFFFF);
}

std::uint32_t Crc32Shown(const Member& m) {
  return m.crc_kind == CrcKind::kCrc32 ? m.crc : m.crc_kind == CrcKind::kCrc16 ? m.crc & 0xFFFF : 0;
}

std::string ZipAttributes(const Member& m) {
  std::string a = "--w-";
  if (m.dos_attrib & 0x02) a[0] = 'h';
  if (m.dos_attrib & 0x04) a[1] = 's';
  if (m.dos_attrib & 0x01) a[2] = 'r';
  if (m.dos_attrib & 0x20) a[3] = 'a';
  return a;
}

std::string RarAttributes(const Member& m) {
  std::string a = "......";
  if (m.dos_attrib & 0x20) a[5] = 'A';
  if (m.dos_attrib & 0x01) a[4] = 'R';
  if (m.dos_attrib & 0x02) a[3] = 'H';
  if (m.dos_attrib & 0x04) a[2] = 'S';
  return a;
}

struct Totals {
  std::uint64_t size = 0, packed = 0;
  std::size_t count = 0;
  std::uint16_t newest = 0x21;
  void Add(const Member& m) {
    size += m.size;
    packed += m.packed;
    ++count;
    if (m.dos_date > newest) newest = m.dos_date;
  }
};

bool LooksLikeMember(const std::string& line, int date_col) {
  auto c = static_cast<std::size_t>(date_col - 1);
  if (line.size() < c + 3) return false;
  char d = line[c];
  char sep = line[c + 2];
  return d >= '0' && d <= ':' && (sep == '-' || sep == '/');
}

// The full name on a line of its own, when the 12 places do not show it.
void NameLine(std::vector<std::string>& out, const Member& m, const std::string& shown, int indent,
              int date_col) {
  std::string upper = m.name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  if (upper == shown) return;
  std::string line = std::string(static_cast<std::size_t>(indent), ' ') + m.name;
  if (LooksLikeMember(line, date_col)) line.resize(static_cast<std::size_t>(date_col - 1));
  out.push_back(line);
}

}  // namespace

int DateColumn(Layout layout) {
  switch (layout) {
    case Layout::kPkunzip:
      return 32;
    case Layout::kArj:
      return 42;
    case Layout::kLha:
      return 43;
    case Layout::kPkunpak:
      return 51;
    case Layout::kPak:
      return 25;
    case Layout::kRar:
      return 40;
  }
  return 1;
}

std::vector<std::string> FormatListing(Layout layout, const Archive& archive, const DosNames& names,
                                       int date_format) {
  std::vector<std::string> out;
  const auto& members = archive.members();
  Totals t;
  int dc = DateColumn(layout);
  switch (layout) {
    case Layout::kPkunzip: {
      out.push_back(" Length  Method   Size  Ratio   Date    Time    CRC-32  Attr  Name");
      out.push_back(" ------  ------   ----  -----   ----    ----   -------- ----  ----");
      for (const auto& m : members) {
        std::string l;
        At(l, 1, Fit(m.size, 8));
        At(l, 11, Left(m.method, 7));
        At(l, 18, Fit(m.packed, 7));
        At(l, 25, Right(std::to_string(Saved(m.size, m.packed)), 4) + "%");
        At(l, 32, DosDateText(m.dos_date, date_format));
        At(l, 42, DosTimeText(m.dos_time, false));
        At(l, 49, Hex(Crc32Shown(m), 8, false));
        At(l, 58, ZipAttributes(m));
        At(l, 63, m.name + (m.is_dir ? "/" : ""));
        out.push_back(l);
        t.Add(m);
      }
      out.push_back(" ------          ------  ---                                  -------");
      std::string l;
      At(l, 1, Fit(t.size, 8));
      At(l, 18, Fit(t.packed, 7));
      At(l, 25, Right(std::to_string(Saved(t.size, t.packed)), 4) + "%");
      At(l, 63, Right(std::to_string(t.count), 7));
      out.push_back(l);
      break;
    }
    case Layout::kArj: {
      out.push_back(
          "Filename       Original Compressed Ratio DateTime modified CRC-32   AttrBTPMGVX");
      out.push_back(
          "------------ ---------- ---------- ----- ----------------- -------- -----------");
      for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (m.is_dir) continue;
        NameLine(out, m, names.flat[i], 0, dc);
        std::string l;
        At(l, 1, Left(names.flat[i], 12));
        At(l, 14, Fit(m.size, 10));
        At(l, 25, Fit(m.packed, 10));
        At(l, 36, PackedShare(m.size, m.packed, 3));
        At(l, 42, DosDateText(m.dos_date, 2));
        At(l, 51, DosTimeText(m.dos_time, true));
        At(l, 60, Hex(Crc32Shown(m), 8, true));
        At(l, 69, std::string(m.dos_attrib & 0x01 ? "A--R" : "A--W") + " B");
        out.push_back(l);
        t.Add(m);
      }
      out.push_back("------------ ---------- ---------- -----");
      std::string l;
      At(l, 1, Right(std::to_string(t.count), 6) + " files");
      At(l, 14, Fit(t.size, 10));
      At(l, 25, Fit(t.packed, 10));
      At(l, 36, PackedShare(t.size, t.packed, 3));
      out.push_back(l);
      break;
    }
    case Layout::kLha: {
      out.push_back("  Name          Original    Packed  Ratio   Date     Time    Attr Type  CRC");
      out.push_back("--------------  --------  -------- ------ -------- -------- ---- ----- ----");
      for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (m.is_dir) continue;
        NameLine(out, m, names.flat[i], 2, dc);
        std::string l;
        At(l, 3, Left(names.flat[i], 12));
        At(l, 17, Fit(m.size, 8));
        At(l, 26, Fit(m.packed, 8));
        At(l, 36, Right(PackedShare(m.size, m.packed, 1), 6));
        At(l, 43, DosDateText(m.dos_date, 2));
        At(l, 52, DosTimeText(m.dos_time, true));
        At(l, 61, m.dos_attrib & 0x01 ? "a--r" : "a--w");
        At(l, 66, Left(m.method, 5));
        At(l, 72, Hex(Crc16Shown(m), 4, true));
        out.push_back(l);
        t.Add(m);
      }
      if (t.count >= 2) {
        out.push_back("--------------  --------  -------- ------ -------- --------");
        std::string l;
        At(l, 3, Right(std::to_string(t.count) + " files", 12));
        At(l, 17, Fit(t.size, 8));
        At(l, 26, Fit(t.packed, 8));
        At(l, 36, Right(PackedShare(t.size, t.packed, 1), 6));
        At(l, 43, DosDateText(t.newest, 2));
        out.push_back(l);
      }
      break;
    }
    case Layout::kPkunpak: {
      out.push_back("Filename     Method      Packed    Original  SF    Date     Time        CRC");
      out.push_back("------------ -------- ---------  --------- ----   -------- -----      ----");
      for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (m.is_dir) continue;
        NameLine(out, m, names.flat[i], 0, dc);
        std::string l;
        At(l, 1, Left(names.flat[i], 12));
        At(l, 14, Left(m.method, 8));
        At(l, 23, Fit(m.packed, 9));
        At(l, 34, Fit(m.size, 9));
        At(l, 43, Right(std::to_string(Saved(m.size, m.packed)), 4) + "%");
        At(l, 51, DosDateText(m.dos_date, date_format));
        At(l, 60, DosTimeText(m.dos_time, false));
        At(l, 71, Hex(Crc16Shown(m), 4, true));
        out.push_back(l);
        t.Add(m);
      }
      out.push_back("------------          ---------  --------- ----");
      std::string l;
      At(l, 1, "Total " + std::to_string(t.count));
      At(l, 23, Fit(t.packed, 9));
      At(l, 34, Fit(t.size, 9));
      At(l, 43, Right(std::to_string(Saved(t.size, t.packed)), 4) + "%");
      out.push_back(l);
      break;
    }
    case Layout::kPak: {
      out.push_back("Name          Length    Date      Time    Storage       SF   Size now  CRC");
      out.push_back("--------  ---------  --------  -----   ----------   ----  ---------- ----");
      for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (m.is_dir) continue;
        NameLine(out, m, names.flat[i], 0, dc);
        const std::string& dn = names.flat[i];
        std::size_t dot = dn.find('.');
        std::string l;
        At(l, 1, Left(dn.substr(0, dot), 8));
        At(l, 10, Left(dot == std::string::npos ? "" : dn.substr(dot + 1), 3));
        At(l, 14, Fit(m.size, 9));
        At(l, 25, DosDateText(m.dos_date, date_format));
        At(l, 34, DosTimeText(m.dos_time, false));
        At(l, 41, Left(m.method, 10));
        At(l, 53, Right(std::to_string(Saved(m.size, m.packed)), 3) + "%");
        At(l, 58, Fit(m.packed, 10));
        At(l, 69, Hex(Crc16Shown(m), 4, true));
        out.push_back(l);
        t.Add(m);
      }
      out.push_back("--------  ---------                          ----  ----------");
      std::string l;
      At(l, 1, "Total");
      At(l, 14, Fit(t.size, 9));
      At(l, 53, Right(std::to_string(Saved(t.size, t.packed)), 3) + "%");
      At(l, 58, Fit(t.packed, 10));
      out.push_back(l);
      break;
    }
    case Layout::kRar: {
      const std::string dashes(79, '-');
      out.push_back(
          " Name             Size   Packed Ratio  Date   Time     Attr      CRC   Meth Ver");
      out.push_back(dashes);
      for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (m.is_dir) continue;
        NameLine(out, m, names.flat[i], 1, dc);
        std::string l;
        At(l, 2, Left(names.flat[i], 12));
        At(l, 14, Fit(m.size, 9));
        At(l, 23, Fit(m.packed, 9));
        int r = m.size == 0 ? 0 : static_cast<int>((m.packed * 100 + m.size / 2) / m.size);
        At(l, 33, Right(std::to_string(r > 999 ? 999 : r), 4) + "%");
        At(l, 40, DosDateText(m.dos_date, date_format));
        At(l, 49, DosTimeText(m.dos_time, false));
        At(l, 55, RarAttributes(m));
        At(l, 62, Hex(Crc32Shown(m), 8, true));
        At(l, 71,
           Left(m.method_code == 0 || m.method == "None" || m.method == "Stored" ? "m0" : "m3", 3));
        At(l, 75, "2.9");
        out.push_back(l);
        t.Add(m);
      }
      out.push_back(dashes);
      std::string l;
      At(l, 2, Right(std::to_string(t.count), 4));
      At(l, 14, Fit(t.size, 9));
      At(l, 23, Fit(t.packed, 9));
      int r = t.size == 0 ? 0 : static_cast<int>((t.packed * 100 + t.size / 2) / t.size);
      At(l, 33, Right(std::to_string(r > 999 ? 999 : r), 4) + "%");
      out.push_back(l);
      out.push_back(dashes);
      break;
    }
  }
  return out;
}

}  // namespace archive
