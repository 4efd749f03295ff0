/*
 * Classifies a file from its extension, its first 55 bytes and, for possible ZIPs, its end record.
 * DetectFileType tries ZIP first, then the other archivers, pictures and disk images, and falls
 * back to counting text lines; the first match settles the type. For a ZIP, FindZipEndRecord leads
 * to the central directory, whose headers supply version, host system and candidate text members.
 * Reads go through ByteSource and may come back short, so fields are taken with helpers that
 * tolerate missing bytes.
 */
#include "lab/file_type.h"

#include <algorithm>
#include <array>

#include "screen/format.h"
#include "screen/text_case.h"

namespace lab {

namespace {

unsigned Byte(const std::string& s, std::size_t i) {
  // Positions past the end read as 0, so signature and field tests work on short or empty files
  // without length checks of their own.
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
}
unsigned Word(const std::string& s, std::size_t i) {
  return Byte(s, i) | (Byte(s, i + 1) << 8);
}
// The head holds the bytes `text` at 0-based `pos`.
bool HeadIs(const std::string& head, std::size_t pos, std::string_view text) {
  return head.size() >= pos + text.size() && head.compare(pos, text.size(), text) == 0;
}
std::uint32_t Dword(const std::string& s, std::size_t i) {
  return Word(s, i) | (static_cast<std::uint32_t>(Word(s, i + 2)) << 16);
}

// The ZIP version from "version made by": 20 -> "2.0", 25 -> "2.5".
std::string ZipVersion(unsigned made_by) {
  std::string v = screen::NumberTextTrimmed(made_by / 10.0);
  // A whole number comes without a point, so 20 needs the ".0" added while 25 is already "2.5".
  if (v.find('.') == std::string::npos) v += ".0";
  return v;
}

// Lines as LINE INPUT reads them (CR LF, CR or LF end a line; Ctrl+Z ends
// the file), and whether a non-empty line holds ESC "[".
void CountTextLines(const ByteSource& file, int& lines, bool& ansi) {
  lines = 0;
  ansi = false;
  // These flags live outside the block loop, so a CR LF or ESC "[" split between two chunks is
  // still recognised as a pair.
  bool in_line = false, prev_cr = false, prev_esc = false;
  const std::size_t kChunk = 1 << 16;
  for (std::int64_t off = 0; off < file.Size(); off += kChunk) {
    std::string block = file.Read(off, kChunk);
    if (block.empty()) break;
    for (char ch : block) {
      auto c = static_cast<unsigned char>(ch);
      if (c == 0x1a) {
        if (in_line) ++lines;
        return;
      }
      // The LF after a CR belongs to the line already counted: "a", CR LF, CR LF, "b" gives 3
      // lines, the last one added after the loop.
      if (c == '\n' && prev_cr) {
        prev_cr = false;
        continue;
      }
      prev_cr = c == '\r';
      if (c == '\r' || c == '\n') {
        ++lines;
        in_line = false;
        prev_esc = false;
        continue;
      }
      if (prev_esc && c == '[') ansi = true;
      prev_esc = c == 27;
      in_line = true;
    }
  }
  if (in_line) ++lines;
}

}  // namespace

std::string HostSystemName(int host) {
  static const std::array<const char*, 9> kNames = {"Amiga",     "VAX/VMS",  "UNIX",
                                                    "VM/CMS",    "Atari ST", "OS/2 HPFS",
                                                    "Macintosh", "Z-System", "CP/M"};
  // Host 0, the MS-DOS value in a ZIP header, gives an empty name, so the caller adds no "under
  // ..." text.
  return host >= 1 && host <= 9 ? kNames[static_cast<std::size_t>(host - 1)] : "";
}

std::int64_t FindZipEndRecord(const ByteSource& file, bool& other_disk) {
  other_disk = false;
  const std::int64_t size = file.Size();
  // 1-based positions FileSize - 21 down to max(1, FileSize - 6500).
  const std::int64_t hi = size - 21, lo = std::max<std::int64_t>(1, size - 6500);
  if (hi < lo) return -1;
  // The extra 3 bytes let the 4-byte signature be compared at the last position too: 9979 - 3500 +
  // 4 = 6483 bytes from offset 3499.
  std::string tail = file.Read(lo - 1, static_cast<std::size_t>(hi - lo + 4));
  // Going backwards finds the signature nearest the end of the file, ahead of any earlier one,
  // such as that of a ZIP stored inside.
  for (std::int64_t p = hi; p >= lo; --p) {
    auto i = static_cast<std::size_t>(p - lo);
    if (tail.compare(i, 4, "PK\x05\x06") == 0) {
      std::string rec = file.Read(p - 1 + 4, 18);
      other_disk = Word(rec, 2) > 0;
      return p - 1;
    }
  }
  return -1;
}

bool IsTextCandidate(const std::string& h, const std::string& name) {
  std::string upper = screen::UpperCase(name);
  auto dot = upper.find('.');
  // ".NUL" stands in for a missing extension; an empty string would be found in both lists below.
  std::string ext = dot == std::string::npos ? ".NUL" : upper.substr(dot);
  auto internal = static_cast<std::int16_t>(Word(h, 36));
  // Any one ground is enough: a listed extension, a positive internal attribute word, or eight
  // characters before the dot with a leading digit 1 to 9. "12345678.ANS" qualifies, while
  // "12345678.EXE" is ruled out by the exclusions.
  bool candidate = std::string(".NFO.TXT").find(ext) != std::string::npos || internal > 0 ||
                   (dot == 8 && !name.empty() && name[0] >= '1' && name[0] <= '9');
  bool excluded = std::string(".CFG.CNF.EXE.COM").find(ext) != std::string::npos ||
                  upper == "FILE_ID.DIZ" || name == "BBSADTXT" || name == "STRIPDIZ";
  return candidate && !excluded;
}

FileTypeResult DetectFileType(const ByteSource& file, const std::string& ext, bool text_scan) {
  FileTypeResult r;
  r.FileSize = static_cast<double>(file.Size());
  const std::string head = file.Read(0, 55);
  const std::string sig = head.substr(0, std::min<std::size_t>(2, head.size()));
  bool decided = false;

  // Programs starting with "MZ" are looked at here too, since a self-extracting ZIP is a program
  // with an archive behind it.
  if (ext == ".ZIP" || sig == "PK" || sig == "MZ") {
    if (Byte(head, 3) == 8 && sig != "MZ") {
      r.SpannedZip = true;
    } else {
      bool other_disk = false;
      std::int64_t end = FindZipEndRecord(file, other_disk);
      // Zero filled, so the version and host lookups below still work when no central header could
      // be read.
      std::string last_header(46, '\0');
      if (end >= 0) {
        r.EndRecordFound = true;
        if (other_disk) r.SpannedZip = true;
        // The read starts after the signature, so positions in rec are 4 less than in the record:
        // the entry count is at 4, the central directory offset at 12.
        std::string rec = file.Read(end + 4, 18);
        const std::int64_t offset = Dword(rec, 12);
        const unsigned entries = Word(rec, 4);
        if (!r.SpannedZip && offset > 0 && offset < file.Size()) {
          std::int64_t pos = offset;
          for (unsigned n = 0; n < entries; ++n) {
            std::string h = file.Read(pos, 46);
            if (h.size() < 46) break;
            last_header = h;
            if (!text_scan) break;
            const unsigned name_len = Word(h, 28);
            // Members over 20000 bytes unpacked are not collected.
            if (name_len > 0 && Dword(h, 24) < 20001) {
              std::string name = file.Read(pos + 46, name_len);
              if (IsTextCandidate(h, name)) r.TextMembers.push_back(name);
            }
            // The next header follows the name, extra field and comment: from 1000, with lengths
            // 12, 0 and 5, it is at 1063.
            pos += 46 + name_len + Word(h, 30) + Word(h, 32);
          }
        }
      }
      // A program without an end record is not a ZIP and goes on to the later tests; a file with
      // the ZIP name or signature stays type 1 even without one.
      if (!r.SpannedZip && (sig != "MZ" || end >= 0)) {
        r.Row = ReadArchiverRow(1);
        r.FileType = 1;
        r.TypeName = r.Row.TypeName;
        r.ArchiveInfo = sig == "MZ" ? "Self-Extracting ZIP v" : r.Row.Description;
        r.ArchiveInfo += ZipVersion(Byte(last_header, 4));
        std::string host = HostSystemName(static_cast<int>(Byte(last_header, 5)));
        if (!host.empty()) r.ArchiveInfo += " under " + host;
        decided = true;
      }
    }
    if (r.SpannedZip) {
      r.FileType = 1;
      r.Row = ReadArchiverRow(1);
      r.TypeName = r.Row.TypeName;
      // A spanned ZIP leaves here with ArchiveInfo empty.
      return r;
    }
  }
  auto pick = [&](int type) {
    r.Row = ReadArchiverRow(type);
    r.FileType = type;
    r.TypeName = r.Row.TypeName;
    r.ArchiveInfo = r.Row.Description;
    decided = true;
  };
  const std::size_t sfx = head.find("LHarc's SFX");
  // The empty branch keeps a ZIP from being reclassified. In the rest of the chain order matters:
  // a file named .ARC that starts with "Ra" is taken as type 4, because that test comes before the
  // RAR one.
  if (decided) {
  } else if (ext == ".ARJ" || (Byte(head, 0) == 0x60 && Byte(head, 1) == 0xEA)) {
    pick(2);
  } else if (ext == ".LZH" || ext == ".LHA" || HeadIs(head, 2, "-lh") || sfx != std::string::npos) {
    pick(3);
    if (sfx != std::string::npos) {
      r.ArchiveInfo = file.Read(static_cast<std::int64_t>(sfx), 17);
    } else {
      // The method digit of "-lh5-" (the sixth byte of the header).
      r.ArchiveInfo += head.size() > 5 ? head.substr(5, 1) : "";
    }
  } else if (ext == ".ARC" || (Byte(head, 0) == 0x1a && Byte(head, 1) == 0x08)) {
    pick(4);
  } else if (ext == ".PAK" || (Byte(head, 0) == 0x1a && Byte(head, 1) == 0x0a)) {
    pick(5);
  } else if (ext == ".RAR" || sig == "Ra") {
    pick(6);
  } else if (HeadIs(head, 0, "GIF") || HeadIs(head, 6, "JFIF")) {
    const bool gif = HeadIs(head, 0, "GIF");
    r.FileType = gif ? 100 : 101;
    r.TypeName = gif ? "GIF" : "JPG";
    screen::PictureInfo(file.Read(0, 400), r.Picture);
    r.ArchiveInfo = r.Picture.version;
    decided = true;
  } else if (ext == ".TD0" || sig == "td") {
    r.FileType = 110;
    r.TypeName = "TD0";
    r.ArchiveInfo = "TeleDisk";
    decided = true;
  }
  if (!decided) {
    r.FileType = -1;
    r.TypeName = sig == "MZ" ? ".EXE file" : Byte(head, 0) == 0xE9 ? ".COM file" : "Non-Archive";
    r.ArchiveInfo = r.TypeName;
    if (r.TypeName == "Non-Archive") {
      bool ansi = false;
      CountTextLines(file, r.TextLines, ansi);
      r.TypeName = ansi ? "ANSi file" : "Text file";
      // One line or none is too little to call the file text, so the name goes back to
      // "Non-Archive". With 12 lines ArchiveInfo becomes "Text file (12 lines)".
      if (r.TextLines > 1) {
        r.ArchiveInfo = r.TypeName + " (" + std::to_string(r.TextLines) + " lines)";
      } else {
        r.TypeName = "Non-Archive";
      }
    }
  }
  return r;
}

}  // namespace lab
