// Fs: DOS paths resolved against the drive map.
#include "dos/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>

#include "dos/dir_cache.h"
#include "dos/error.h"
#include "dos/host_fs.h"

namespace dos {

namespace {

bool IsSep(char c) {
  return c == '\\' || c == '/';
}

// A DOS path ends at its first NUL (DOS takes ASCIIZ strings, and record
// fields are often NUL padded); blanks around it do not count.
std::string_view TrimBlanks(std::string_view s) {
  s = s.substr(0, s.find('\0'));
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitDos(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && !IsSep(s[j])) ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// The drive whose host directory holds `host` (the deepest one when drives
// nest) and the components below it; nullopt when it lies outside all.
struct Placed {
  char drive;
  std::vector<std::string> parts;
};
std::optional<Placed> PlaceHostPath(const DriveMap& map, const std::string& host) {
  std::optional<Placed> best;
  std::size_t best_len = 0;
  for (const auto& [letter, root] : map.drives) {
    bool inside = host == root || (host.size() > root.size() && host.starts_with(root) &&
                                   (root == "/" || host[root.size()] == '/'));
    if (!inside || (best && root.size() <= best_len)) continue;
    Placed p{letter, {}};
    for (auto part : SplitDos(std::string_view(host).substr(root.size()))) {
      p.parts.emplace_back(part);
    }
    best = std::move(p);
    best_len = root.size();
  }
  return best;
}

std::string JoinDos(const std::vector<std::string>& parts) {
  if (parts.empty()) return "\\";
  std::string out;
  for (const auto& p : parts) {
    out += '\\';
    out += host::Upper(p);
  }
  return out;
}

std::string DriveList(const DriveMap& map) {
  std::string out;
  for (const auto& [letter, root] : map.drives) {
    if (!out.empty()) out += ", ";
    out += std::string(1, letter) + ":=" + root;
  }
  return out;
}

DriveMap Cleaned(DriveMap map) {
  for (auto& [letter, root] : map.drives) root = host::CleanHostDir(root);
  return map;
}

}  // namespace

Fs::Fs(DriveMap map) : map_(Cleaned(std::move(map))), cache_(std::make_shared<host::DirCache>()) {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) ThrowErrno(errno, "current directory");
  std::string cwd = host::CleanHostDir(buf);
  auto placed = PlaceHostPath(map_, cwd);
  const std::string hint = "; map a drive to it in ZOLT.INI [drives] or ZOLT_DRIVES";
  if (!placed) {
    throw Error(kPathNotFound, "the current directory " + cwd +
                                   " lies outside every mapped drive (" + DriveList(map_) + ")" +
                                   hint);
  }
  for (const auto& part : placed->parts) {
    if (!IsDosName(part)) {
      throw Error(kPathNotFound, "the current directory " + cwd + " has no DOS name (\"" + part +
                                     "\" is not an 8.3 name)" + hint);
    }
  }
  drive_ = placed->drive;
  dirs_[drive_] = JoinDos(placed->parts);
}

Fs::Fs(DriveMap map, char drive, std::string dir)
    : map_(Cleaned(std::move(map))), cache_(std::make_shared<host::DirCache>()) {
  drive_ = host::UpperChar(drive);
  DriveRoot(drive_);
  Parsed p = Parse(std::string(1, drive_) + ":\\" + dir);
  dirs_[drive_] = JoinDos(p.parts);
}

const std::string& Fs::DriveRoot(char drive) const {
  auto it = map_.drives.find(host::UpperChar(drive));
  if (it == map_.drives.end()) {
    throw Error(kDeviceUnavailable, std::string("drive ") + host::UpperChar(drive) +
                                        ": is not mapped (mapped: " + DriveList(map_) + ")");
  }
  return it->second;
}

const std::string& Fs::ReadyRoot(char drive) const {
  const std::string& root = DriveRoot(drive);
  auto st = host::Stat(root);
  if (!st || !S_ISDIR(st->st_mode)) {
    throw Error(kDiskNotReady,
                std::string("drive ") + host::UpperChar(drive) + ": (" + root + ") is not there");
  }
  return root;
}

std::string Fs::DirOf(char drive) const {
  auto it = dirs_.find(drive);
  return it == dirs_.end() ? "\\" : it->second;
}

std::string Fs::CurrentDir() const {
  return std::string(1, drive_) + ":" + DirOf(drive_);
}

Fs::Parsed Fs::Parse(std::string_view dos_path) const {
  std::string_view s = TrimBlanks(dos_path);
  Parsed p;
  p.drive = drive_;
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    p.drive = host::UpperChar(s[0]);
    s.remove_prefix(2);
  }
  if (s.empty() || !IsSep(s[0])) {
    std::string cur = DirOf(p.drive);
    for (auto part : SplitDos(cur)) p.parts.emplace_back(part);
  }
  for (auto part : SplitDos(s)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!p.parts.empty()) p.parts.pop_back();  // never above the root
      continue;
    }
    // DOS drops one trailing dot: "README." is README.
    if (part.size() > 1 && part.back() == '.' && part.find_first_not_of('.') != part.npos) {
      part.remove_suffix(1);
    }
    p.parts.emplace_back(part);
  }
  return p;
}

std::string Fs::FullPath(std::string_view dos_path) const {
  Parsed p = Parse(dos_path);
  return std::string(1, p.drive) + ":" + JoinDos(p.parts);
}

bool Fs::InsideSomeDrive(const std::string& resolved) const {
  for (const auto& [letter, root] : map_.drives) {
    if (resolved == root || root == "/" ||
        (resolved.size() > root.size() && resolved.starts_with(root) &&
         resolved[root.size()] == '/')) {
      return true;
    }
  }
  return false;
}

// Links may lead anywhere: what a path names, once every link on the way
// is followed, must lie in the directory of a mapped drive (a sysop who
// links a CD-ROM into the BBS maps it as a drive too). The resolved form
// is compared, never the path as written.
void Fs::RequireContained(const std::string& host, std::string_view whole) const {
  char buf[PATH_MAX];
  if (realpath(host.c_str(), buf) != nullptr && InsideSomeDrive(buf)) return;
  throw Error(kPathNotFound, std::string(whole) + ": leads outside every mapped drive");
}

// The last component of a path in a checked directory: only a link can
// lead elsewhere (a dangling one too, as creating through it would).
std::string Fs::ContainedEntry(const std::string& dir, const std::string& name,
                               std::string_view whole) const {
  std::string host = host::Join(dir, name);
  struct stat st {};
  if (lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) RequireContained(host, whole);
  return host;
}

std::string Fs::HostDir(const Parsed& p, std::size_t n, std::string_view whole) const {
  std::string dir = ReadyRoot(p.drive);
  for (std::size_t i = 0; i < n; ++i) {
    auto name = host::LookupName(dir, p.parts[i], cache_.get());
    std::optional<struct stat> st;
    if (name) st = host::Stat(host::Join(dir, *name));
    if (!st || !S_ISDIR(st->st_mode)) {
      throw Error(kPathNotFound, std::string(whole) + ": no directory " + host::Upper(p.parts[i]) +
                                     " in " + p.drive + ":" +
                                     JoinDos({p.parts.begin(), p.parts.begin() + i}));
    }
    dir = host::Join(dir, *name);
  }
  if (n > 0) RequireContained(dir, whole);
  return dir;
}

std::string Fs::HostPath(std::string_view dos_path) const {
  Parsed p = Parse(dos_path);
  if (p.parts.empty()) return ReadyRoot(p.drive);
  // A device is never a file (the shell gives NUL, CON and PRN their meaning).
  if (DeviceOf(p.parts.back()) != Device::kNone) {
    throw Error(kDeviceUnavailable, std::string(dos_path) + " is a device");
  }
  std::string dir = HostDir(p, p.parts.size() - 1, dos_path);
  const std::string& last = p.parts.back();
  if (auto name = host::LookupName(dir, last, cache_.get())) {
    return ContainedEntry(dir, *name, dos_path);
  }
  if (!IsDosName(last)) {
    throw Error(kBadFileName, std::string(dos_path) + ": \"" + last + "\" is not an 8.3 name");
  }
  return host::Join(dir, last);  // a new name, as written
}

std::string Fs::FindHost(std::string_view dos_path) const {
  Parsed p = Parse(dos_path);
  if (p.parts.empty()) return ReadyRoot(p.drive);
  if (DeviceOf(p.parts.back()) != Device::kNone) return {};  // no file
  std::string dir;
  try {
    dir = HostDir(p, p.parts.size() - 1, dos_path);
  } catch (const Error& e) {
    if (e.number() == kPathNotFound) return {};
    throw;
  }
  if (auto name = host::LookupName(dir, p.parts.back(), cache_.get())) {
    try {
      return ContainedEntry(dir, *name, dos_path);
    } catch (const Error& e) {
      if (e.number() == kPathNotFound) return {};  // a link out: not there for DOS
      throw;
    }
  }
  return {};
}

std::string Fs::DosPathOf(const std::string& host_path) const {
  if (host_path.empty() || host_path[0] != '/') return {};
  // Resolve the directory part only, so a link inside a drive keeps its place.
  std::string clean;
  std::size_t slash = host_path.find_last_of('/');
  std::string base = host_path.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") {
    clean = host::CleanHostDir(host_path);
  } else {
    clean = host::Join(host::CleanHostDir(slash == 0 ? "/" : host_path.substr(0, slash)), base);
  }
  auto placed = PlaceHostPath(map_, clean);
  if (!placed) return {};
  for (const auto& part : placed->parts) {
    if (!IsDosName(part)) return {};
  }
  return std::string(1, placed->drive) + ":" + JoinDos(placed->parts);
}

void Fs::ChDir(std::string_view dos_path) {
  Parsed p = Parse(dos_path);
  std::string host = HostDir(p, p.parts.size(), dos_path);
  (void)host;
  dirs_[p.drive] = JoinDos(p.parts);
}

void Fs::ChDrive(char drive) {
  char d = host::UpperChar(drive);
  ReadyRoot(d);
  drive_ = d;
}

bool Fs::Exists(std::string_view dos_path) const {
  return !FindHost(dos_path).empty();
}

bool Fs::IsDirectory(std::string_view dos_path) const {
  std::string host = FindHost(dos_path);
  if (host.empty()) return false;
  auto st = host::Stat(host);
  return st && S_ISDIR(st->st_mode);
}

std::int64_t Fs::FileSize(std::string_view dos_path) const {
  std::string host = FindHost(dos_path);
  auto st = host.empty() ? std::nullopt : host::Stat(host);
  if (!st || !S_ISREG(st->st_mode)) throw Error(kFileNotFound, std::string(dos_path));
  return st->st_size;
}

std::vector<DirEntry> Fs::Find(std::string_view dos_pattern, bool include_dirs) const {
  std::string_view s = TrimBlanks(dos_pattern);
  Parsed p = Parse(s);
  // A pattern that names a directory ("C:\FILES\", "C:", "..") searches all of it.
  auto raw = SplitDos(s.size() >= 2 && s[1] == ':' ? s.substr(2) : s);
  bool whole_dir = s.empty() || IsSep(s.back()) || s.back() == ':' ||
                   (!raw.empty() && (raw.back() == "." || raw.back() == ".."));
  std::string pattern = "*.*";
  if (!whole_dir && !p.parts.empty()) {
    pattern = p.parts.back();
    p.parts.pop_back();
  }
  std::string dir = HostDir(p, p.parts.size(), dos_pattern);

  std::vector<std::string> names;
  if (HasWildcards(pattern)) {
    for (auto& n : host::ListDosNames(dir, cache_.get())) {
      if (WildcardMatch(pattern, n)) names.push_back(std::move(n));
    }
  } else if (auto n = host::LookupName(dir, pattern, cache_.get())) {
    names.push_back(*n);
  }

  std::vector<DirEntry> out;
  for (const auto& n : names) {
    DirEntry e;
    e.host_path = host::Join(dir, n);
    struct stat lst {};
    if (lstat(e.host_path.c_str(), &lst) != 0) continue;
    if (S_ISLNK(lst.st_mode)) {
      // A link out of every drive is not there, as far as DOS can see.
      char buf[PATH_MAX];
      if (realpath(e.host_path.c_str(), buf) == nullptr || !InsideSomeDrive(buf)) continue;
    }
    auto st = host::Stat(e.host_path);
    if (!st) continue;  // a dangling link
    e.is_dir = S_ISDIR(st->st_mode);
    if (!(S_ISREG(st->st_mode) || (include_dirs && e.is_dir))) continue;
    e.name = host::Upper(n);
    e.size = e.is_dir ? 0 : st->st_size;
    e.time = host::FromHostTime(st->st_mtime);
    e.read_only = (st->st_mode & S_IWUSR) == 0;
    out.push_back(std::move(e));
  }
  return out;  // ListDosNames gives DOS name order already
}

std::string WithExtension(std::string_view path, std::string_view ext) {
  const std::size_t name_start = path.find_last_of("\\/:");
  const std::size_t from = name_start == std::string_view::npos ? 0 : name_start + 1;
  std::string out(path.substr(0, path.find('.', from)));
  out += ext;
  return out;
}

}  // namespace dos
