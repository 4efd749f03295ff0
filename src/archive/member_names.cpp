/*
 * Maps stored member names to DOS names and matches DOS specs against members. NameProblem judges
 * the name exactly as stored and reports its objection as text. MakeDosNames keeps the names given
 * so far per directory and hands ShortName one component at a time; ShortName uses Clean to fit
 * the characters and the set of taken names to settle clashes. SpecMatches compares upper-cased
 * texts, trying the full name first and then looser readings of the spec.
 */
#include "archive/member_names.h"

#include <map>
#include <set>

namespace archive {

namespace {

// Changes ASCII letters only, so CP437 bytes from 0x80 up pass through unaltered.
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// Expects an upper-cased character: a lower-case letter is refused here. Every byte from 0x80 up
// is accepted.
bool DosChar(unsigned char c) {
  if (c >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Spaces and dots are dropped, other characters DOS refuses become "_", and the rest is cut at
// `max`. `lossy` is set on such a change but never cleared, so one flag can collect the result for
// base and extension. "my file+" gives "MYFILE_" and sets it; a change of case alone does not.
std::string Clean(std::string_view part, std::size_t max, bool& lossy) {
  std::string out;
  for (char ch : part) {
    char c = Upper(ch);
    if (c == ' ' || c == '.') {
      lossy = true;
      continue;
    }
    if (!DosChar(static_cast<unsigned char>(c))) {
      c = '_';
      lossy = true;
    }
    if (out.size() == max) {
      lossy = true;
      break;
    }
    out += c;
  }
  return out;
}

// Glob with "*" and "?" over upper-cased texts.
bool Glob(std::string_view p, std::string_view s) {
  // `star` is the last "*" seen and `mark` the text position where its match ends for now. On a
  // mismatch the "*" takes one more character and matching resumes behind it: for "A*B" and "ACBB"
  // it grows to "C" and then to "CB". A "*" also runs across "/".
  std::size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

// A name that ends in "/" gives an empty string.
std::string BaseName(std::string_view name) {
  std::size_t cut = name.find_last_of('/');
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

// The checks run from the whole name down to its components, and the first objection is returned.
std::string NameProblem(const Member& m) {
  if (m.is_special) return "link or device";
  const std::string& n = m.name;
  if (n.empty()) return "empty name";
  if (n[0] == '/') return "absolute name";
  if (n.size() >= 2 && n[1] == ':') return "drive letter";
  for (unsigned char c : n) {
    if (c < 0x20 || c == 0x7F) return "control character in name";
  }
  std::size_t start = 0;
  // The "<=" lets the empty part after a trailing "/" be looked at too. Only a component that is
  // exactly ".." is refused, so "A..B" passes.
  while (start <= n.size()) {
    std::size_t end = n.find('/', start);
    std::string_view part(n.data() + start, (end == std::string::npos ? n.size() : end) - start);
    if (part == "..") return "\"..\" in name";
    if (part.find(':') != std::string_view::npos) return "\":\" in name";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

std::string ShortName(std::string_view name, const std::set<std::string>& taken, int* next) {
  bool lossy = false;
  // Leading dots go first, or ".profile" would be split into an empty base and an extension. It
  // becomes "PROFIL~1".
  while (!name.empty() && name.front() == '.') {
    name.remove_prefix(1);
    lossy = true;
  }
  std::size_t dot = name.find_last_of('.');
  std::string_view base_part = dot == std::string_view::npos ? name : name.substr(0, dot);
  std::string_view ext_part =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  std::string base = Clean(base_part, 8, lossy);
  std::string ext = Clean(ext_part, 3, lossy);
  if (base.empty()) {
    base = "_";
    lossy = true;
  }
  std::string plain = base + (ext.empty() ? "" : "." + ext);
  // A name that lost something is numbered even when its plain form is free, so a plain result
  // always means nothing but case changed.
  if (!lossy && !taken.count(plain)) return plain;
  for (int n = next ? *next : 1; n < 10000000; ++n) {
    std::string tilde = "~" + std::to_string(n);
    // The number takes its room from the base: "LIBARCHI" gives "LIBARC~1", then "LIBAR~10". The
    // loop's limit keeps the tilde part within 8 characters, so the subtraction cannot wrap.
    std::string b = base.substr(0, 8 - tilde.size()) + tilde;
    std::string cand = b + (ext.empty() ? "" : "." + ext);
    if (!taken.count(cand)) {
      if (next) *next = n + 1;
      return cand;
    }
  }
  return plain;
}

DosNames MakeDosNames(const std::vector<Member>& members) {
  DosNames out;
  out.flat.reserve(members.size());
  out.paths.reserve(members.size());
  // Names already given, per directory (by the directory's DOS path); a
  // long name keeps its short form wherever it appears again.
  std::map<std::string, std::set<std::string>> used;
  std::map<std::string, int> next_tilde;     // per directory and shortened stem
  std::map<std::string, std::string> given;  // dir + "\0" + long name -> short
  auto shorten = [&](const std::string& dir, const std::string& part) {
    // The key ignores case, so "Docs" and "DOCS" in one directory share a short form, and members
    // of one directory stay together.
    std::string key = dir + '\0' + UpperText(part);
    auto it = given.find(key);
    if (it != given.end()) return it->second;
    std::string stem = part.substr(0, 6);
    std::size_t dot = part.find_last_of('.');
    if (dot != std::string::npos) stem += part.substr(dot);
    // The stem only picks where numbering starts. Two stems that clean to the same letters have
    // separate counters, but the check against `used` still keeps them apart.
    auto hint = next_tilde.emplace(dir + '\0' + UpperText(stem), 1).first;
    std::string s = ShortName(part, used[dir], &hint->second);
    used[dir].insert(s);
    given.emplace(key, s);
    return s;
  };
  for (const auto& m : members) {
    // "/" is a key of its own for the flat names; directory keys in the path part are empty or
    // begin with "\".
    out.flat.push_back(shorten("/", BaseName(m.name)));
    std::vector<std::string> comps;
    std::string dir;
    std::size_t start = 0;
    const std::string& n = m.name;
    while (start < n.size()) {
      std::size_t end = n.find('/', start);
      std::string part =
          n.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // Empty and "." parts add no level. A ".." is not skipped, but ShortName turns it into a
      // form such as "_~1".
      if (!part.empty() && part != ".") {
        std::string s = shorten(dir, part);
        comps.push_back(s);
        // Children are grouped under the short form of their parent, so `dir` must grow only after
        // the parent has been shortened.
        dir += "\\" + s;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    out.paths.push_back(std::move(comps));
  }
  return out;
}

bool SpecMatches(std::string_view spec, const Member& m, std::string_view dos_name) {
  std::string p = UpperText(spec);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  while (p.size() > 2 && p.compare(0, 2, "./") == 0) p.erase(0, 2);
  if (p == "*.*" || p == "*") return true;
  std::string full = UpperText(m.name);
  if (Glob(p, full)) return true;
  // A spec with a directory is compared with the full stored name only; the looser forms below are
  // for bare names.
  if (p.find('/') != std::string::npos) return false;
  if (Glob(p, UpperText(BaseName(m.name)))) return true;
  if (Glob(p, UpperText(dos_name))) return true;
  // The lab and the viewer write a name of more than 8 characters without a
  // "." as 8 + "." + the rest (BBSADVER.TS for BBSADVERTS), as a DOS list
  // file needs it: that form names the member too.
  if (p.size() > 9 && p[8] == '.' && p.find_first_of("./*?", 9) == std::string::npos &&
      p.find_first_of("*?") == std::string::npos) {
    const std::string joined = p.substr(0, 8) + p.substr(9);
    if (joined == full || joined == UpperText(BaseName(m.name))) return true;
  }
  // "NAME.*" names "NAME" too, and "*." names without an extension, as DOS
  // matches them.
  if (p.size() > 2 && p.compare(p.size() - 2, 2, ".*") == 0 &&
      Glob(p.substr(0, p.size() - 2), UpperText(BaseName(m.name))))
    return true;
  return false;
}

}  // namespace archive
