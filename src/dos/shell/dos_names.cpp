/*
 * Turns the text arguments of DOS commands into paths, file patterns, switches and display text. A
 * file argument passes through FilePattern, which makes a directory into a wildcard pattern, and
 * then MatchingFiles, which asks the Fs for the entries and puts the directory back in front of
 * each name. Apart from those Fs lookups, the helpers work on their arguments alone and keep no
 * state between calls.
 */
#include "dos/shell/dos_names.h"

#include <cctype>
#include <utility>

#include "dos/error.h"

namespace dos {

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

DosPathParts SplitDosPath(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string TrimTrailingSeparator(std::string_view path) {
  std::string p(path);
  while (p.size() > 1 && (p.back() == '\\' || p.back() == '/')) {
    // "C:" would mean the drive's current directory, not its root, so the last separator stays.
    // "C:\\" loses one character and then stops here.
    if (p.size() == 3 && p[1] == ':') break;  // "C:\"
    p.pop_back();
  }
  return p;
}

namespace {

// Pattern and source advance by the same index: "?" copies the source character at its own
// position, or nothing past the end, and "*" copies the rest and ends the pattern. "GAME" with
// "B?*" gives "B", "A", "ME", so "BAME".
std::string ApplyPart(std::string_view src, std::string_view pat) {
  std::string out;
  for (std::size_t i = 0; i < pat.size(); ++i) {
    if (pat[i] == '*') {
      if (i < src.size()) out.append(src.substr(i));
      break;
    }
    if (pat[i] == '?') {
      if (i < src.size()) out.push_back(src[i]);
      continue;
    }
    out.push_back(pat[i]);
  }
  return out;
}

}  // namespace

std::string ApplyWildcardName(std::string_view source, std::string_view pattern) {
  auto split = [](std::string_view s) {
    // The first dot divides the name, so any later dot belongs to the extension part.
    std::size_t dot = s.find('.');
    if (dot == std::string_view::npos) return std::pair{s, std::string_view{}};
    return std::pair{s.substr(0, dot), s.substr(dot + 1)};
  };
  auto [sn, se] = split(source);
  auto [pn, pe] = split(pattern);
  std::string name = ApplyPart(sn, pn);
  std::string ext = ApplyPart(se, pe);
  // An empty extension takes its dot along: "README" with "*.*" stays "README".
  return ext.empty() ? name : name + "." + ext;
}

std::string FilePattern(const Fs& fs, std::string_view arg) {
  if (arg.empty()) return "*.*";
  if (!HasWildcards(arg)) {
    std::string trimmed = TrimTrailingSeparator(arg);
    // This looks at the argument before trimming, so "C:" becomes "C:*.*" and "C:\" becomes
    // "C:\*.*" without a directory lookup.
    char last = arg.back();
    if (last == '\\' || last == '/' || last == ':') return std::string(arg) + "*.*";
    if (fs.IsDirectory(trimmed)) return trimmed + "\\*.*";
  }
  return std::string(arg);
}

std::vector<FileMatch> MatchingFiles(const Fs& fs, std::string_view arg) {
  const std::string pattern = FilePattern(fs, arg);
  const std::string dir = SplitDosPath(pattern).dir;
  std::vector<FileMatch> matches;
  // Braced initialisers run left to right, so the path is built from e.name before e is moved
  // away.
  for (auto& e : fs.Find(pattern)) matches.push_back(FileMatch{dir + e.name, std::move(e)});
  return matches;
}

SplitArgs SplitSwitches(const std::vector<std::string>& args) {
  SplitArgs r;
  for (const auto& a : args) {
    if (!a.empty() && a[0] == '/') {
      // "/A/OGN" holds two switches.
      std::size_t pos = 0;
      while (pos < a.size()) {
        // Searching from pos + 1 skips the slash that opens the current switch, so each piece
        // keeps its own "/".
        std::size_t next = a.find('/', pos + 1);
        if (next == std::string::npos) next = a.size();
        r.switches.push_back(UpperAscii(a.substr(pos, next - pos)));
        pos = next;
      }
    } else {
      r.operands.push_back(a);
    }
  }
  return r;
}

std::string WithCommas(std::int64_t n) {
  bool neg = n < 0;
  std::string digits = std::to_string(neg ? -n : n);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Digits arrive from the right, so a comma goes in ahead of the 4th, 7th and so on: 1234567
    // grows as 567, 4,567 up to 1,234,567.
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return neg ? "-" + out : out;
}

std::string RightAlign(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string LeftAlign(std::string_view text, std::size_t width) {
  std::string r(text);
  if (r.size() < width) r.append(width - r.size(), ' ');
  return r;
}

std::string DosErrorText(int number, std::string_view what) {
  std::string w(what);
  switch (number) {
    case kFileNotFound:
      return "File not found - " + w;
    case kPathNotFound:
      return "Path not found - " + w;
    case kPathFileAccessError:
    case kPermissionDenied:
      return "Access denied - " + w;
    case kDeviceUnavailable:
      return "Invalid drive specification - " + w;
    case kBadFileName:
    case kBadFileNumber:
      return "Invalid filename - " + w;
    case kDiskFull:
      return "Insufficient disk space - " + w;
    default:
      return "DOS error " + std::to_string(number) + " - " + w;
  }
}

}  // namespace dos
