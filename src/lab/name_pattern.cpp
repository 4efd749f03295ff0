/*
 * Compares a name with a star pattern by cutting both at the star and testing the rest for
 * equality, and separates the last part of a path from its directory.
 */
#include "lab/name_pattern.h"

#include "screen/text_case.h"

namespace lab {

namespace {

struct Parts {
  std::string base, ext;
};

// A text without "." has an empty base and extension (so "*" matches only
// names without a dot).
Parts Split(const std::string& s) {
  auto dot = s.find('.');
  if (dot == std::string::npos) return {};
  return {s.substr(0, dot), s.substr(dot)};
}

void CutAtStar(const std::string& pattern_part, std::string& a, std::string& b) {
  if (pattern_part.empty()) return;
  auto star = pattern_part.find('*');
  if (star == std::string::npos) return;
  // "GA*.ZIP" against "GAME.ZIP" leaves "GA" on both sides, a match. A name shorter than the
  // star's position stays whole and so differs.
  a = a.substr(0, star);
  b = b.substr(0, star);
}

}  // namespace

bool MatchNamePattern(std::string_view pattern_in, std::string_view name_in) {
  std::string pattern = screen::UpperCase(std::string(pattern_in));
  std::string name = screen::UpperCase(std::string(name_in));
  if (pattern == name) return true;
  if (pattern.find('*') == std::string::npos) return false;
  Parts p = Split(pattern), n = Split(name);
  std::string pattern_base = p.base, pattern_ext = p.ext;
  CutAtStar(pattern_base, p.base, n.base);
  CutAtStar(pattern_ext, p.ext, n.ext);
  return p.base == n.base && p.ext == n.ext;
}

void SplitPath(std::string& path, std::string& dir) {
  auto sep = path.find_last_of("/\\");
  if (sep == std::string::npos) return;
  // Taken before path is overwritten, as both come from the same text.
  dir = path.substr(0, sep + 1);
  path = path.substr(sep + 1);
}

}  // namespace lab
