// 8.3 names and DOS wildcard matching.
//
// Matching works as DOS does it on the 11-byte FCB form of a name: the name
// part blank-padded to 8 and the extension to 3, a "*" turned into "?" up to
// the end of its part, and a "?" matching any byte including the padding.
// That gives "?" = one character or nothing at the end of a part, "*" ends
// its part, and "*.*" matches names with no extension too.
#include <array>
#include <string_view>

#include "dos/host_fs.h"
#include "dos/paths.h"

namespace dos {

namespace {

bool IsDosNameChar(unsigned char c) {
  if (c >= 0x80) return true;  // CP437 letters and graphics
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  if (c >= '0' && c <= '9') return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsDosPart(std::string_view part, std::size_t max_len) {
  if (part.empty() || part.size() > max_len) return false;
  for (char c : part) {
    if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

using Fcb = std::array<char, 11>;

// One part of a pattern or name into its FCB field (blank padded).
void FillPart(std::string_view part, char* out, std::size_t width, bool pattern) {
  std::size_t i = 0;
  for (; i < width && i < part.size(); ++i) {
    char c = part[i];
    if (pattern && c == '*') {
      for (; i < width; ++i) out[i] = '?';
      return;
    }
    out[i] = host::UpperChar(c);
  }
  for (; i < width; ++i) out[i] = ' ';
}

Fcb ToFcb(std::string_view s, bool pattern) {
  Fcb f{};
  std::size_t dot = s.find('.');
  std::string_view name = s.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
  FillPart(name, f.data(), 8, pattern);
  FillPart(ext, f.data() + 8, 3, pattern);
  return f;
}

}  // namespace

bool IsDosName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsDosPart(name, 8);
  return IsDosPart(name.substr(0, dot), 8) && IsDosPart(name.substr(dot + 1), 3);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (!IsDosName(name)) return false;
  Fcb p = ToFcb(pattern, true);
  Fcb n = ToFcb(name, false);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace dos

namespace dos {

std::string DeviceName(std::string_view dos_path) {
  std::size_t cut = dos_path.find_last_of("\\/:");
  // "NUL:" names the device as "NUL" does.
  if (!dos_path.empty() && dos_path.back() == ':') {
    dos_path.remove_suffix(1);
    cut = dos_path.find_last_of("\\/:");
  }
  std::string name(cut == std::string_view::npos ? dos_path : dos_path.substr(cut + 1));
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  static constexpr std::string_view kDevices[] = {"NUL",  "CON",  "PRN",  "AUX",  "CLOCK$", "COM1",
                                                  "COM2", "COM3", "COM4", "COM5", "COM6",   "COM7",
                                                  "COM8", "COM9", "LPT1", "LPT2", "LPT3",   "LPT4",
                                                  "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  for (std::string_view d : kDevices) {
    if (name == d) return name;
  }
  return {};
}

Device DeviceOf(std::string_view dos_path) {
  std::string name = DeviceName(dos_path);
  if (name.empty()) return Device::kNone;
  if (name == "NUL") return Device::kNul;
  if (name == "CON") return Device::kCon;
  if (name == "PRN" || name == "LPT1") return Device::kPrn;
  return Device::kOther;
}

}  // namespace dos
