#include "archive/signature.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace archive {

namespace {

bool Starts(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

unsigned char At(std::string_view s, std::size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool IsLhaMethod(std::string_view head) {
  // "-lh5-", "-lzs-", "-lhd-" at offset 2 of a level 0/1/2 header.
  if (head.size() < 7 || head[2] != '-' || head[6] != '-') return false;
  return head[3] == 'l' && (head[4] == 'h' || head[4] == 'z');
}

// An ARC/PAK header: 1A, method, a NUL-terminated 8.3 name in 13 bytes.
bool IsArcHeader(std::string_view head) {
  if (At(head, 0) != 0x1A) return false;
  unsigned m = At(head, 1);
  if (m == 0 || m > 11) return false;  // 0 would be an empty archive's end mark
  std::size_t n = 0;
  while (n < 13 && At(head, 2 + n) != 0) ++n;
  return n > 0 && n < 13;
}

}  // namespace

const char* FormatName(Format f) {
  switch (f) {
    case Format::kZip:
      return "ZIP";
    case Format::kArj:
      return "ARJ";
    case Format::kLha:
      return "LHA";
    case Format::kArc:
      return "ARC";
    case Format::kPak:
      return "PAK";
    case Format::kRar:
      return "RAR";
    case Format::k7z:
      return "7-Zip";
    case Format::kCab:
      return "CAB";
    case Format::kUnknown:
      break;
  }
  return "unknown";
}

Format DetectFormat(std::string_view head, std::string_view tail) {
  if (Starts(head, "PK\x03\x04") || Starts(head, "PK\x05\x06") || Starts(head, "PK\x07\x08"))
    return Format::kZip;
  if (At(head, 0) == 0x60 && At(head, 1) == 0xEA) return Format::kArj;
  if (Starts(head, "Rar!\x1a\x07")) return Format::kRar;
  if (Starts(head, std::string_view("7z\xbc\xaf\x27\x1c", 6))) return Format::k7z;
  if (Starts(head, "MSCF")) return Format::kCab;
  if (IsLhaMethod(head)) return Format::kLha;
  if (IsArcHeader(head)) {
    unsigned m = At(head, 1);
    // PAK's own methods, or the FE extended records PAK writes after the
    // end mark (1A 00 FE ...).
    bool pak_trailer = tail.find(std::string_view("\x1a\x00\xfe", 3)) != std::string_view::npos;
    if (m == 10 || m == 11 || pak_trailer) return Format::kPak;
    return Format::kArc;
  }
  if (Starts(head, "MZ")) {
    // A self-extracting archive: the archive's own signature in the tail.
    if (tail.find("PK\x05\x06") != std::string_view::npos) return Format::kZip;
    if (head.find("LHarc's SFX") != std::string_view::npos) return Format::kLha;
  }
  return Format::kUnknown;
}

Format DetectFileFormat(const std::string& host_path) {
  // Non-blocking: a FIFO in place of an archive must not hang the detection.
  int fd = ::open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Format::kUnknown;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Format::kUnknown;
  }
  auto read_at = [fd](off_t pos, std::size_t n) {
    std::string buf(n, '\0');
    ssize_t got;
    do {
      got = ::pread(fd, buf.data(), n, pos);
    } while (got < 0 && errno == EINTR);
    buf.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return buf;
  };
  std::string head = read_at(0, 4096);
  off_t tail_len = st.st_size < 65536 ? st.st_size : 65536;
  std::string tail = read_at(st.st_size - tail_len, static_cast<std::size_t>(tail_len));
  ::close(fd);
  return DetectFormat(head, tail);
}

}  // namespace archive
