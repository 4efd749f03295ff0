/*
 * Matches DOS names, directories and times to their host forms. LookupName and ListDosNames share
 * one kind of table, upper-case DOS name to host name, scanned afresh or taken from the DirCache
 * the caller passes. A failed scan means "no such name" to LookupName, while ListDosNames lets the
 * Error through. No state is kept here between calls.
 */
#include "dos/host_fs.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

#include "dos/dir_cache.h"
#include "dos/error.h"
#include "dos/paths.h"

namespace dos::host {

char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

std::string Join(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::optional<std::string> LookupName(const std::string& dir, std::string_view name,
                                      DirCache* cache) {
  if (!IsDosName(name)) return std::nullopt;
  // Upper case sorts before lower case, so an all-upper host name is the
  // byte-order first of its case twins: found by lstat, no scan needed.
  std::string upper = Upper(name);
  struct stat st {};
  // A hit here bypasses the cache, so a stale table cannot hide the name; lstat also finds a link
  // whose target is gone.
  if (lstat(Join(dir, upper).c_str(), &st) == 0) return upper;
  // Shared ownership keeps the table alive until the host name has been copied out of it.
  std::shared_ptr<const DosNames> names;
  try {
    names = cache ? cache->Names(dir) : ScanDosNames(dir);
  } catch (const Error&) {
    return std::nullopt;  // an unreadable directory shows nothing
  }
  auto it = names->find(upper);
  if (it == names->end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ListDosNames(const std::string& dir, DirCache* cache) {
  auto names = cache ? cache->Names(dir) : ScanDosNames(dir);
  std::vector<std::string> out;
  out.reserve(names->size());
  for (const auto& [dos, hostname] : *names) out.push_back(hostname);
  return out;
}

std::optional<struct stat> Stat(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

std::string CleanHostDir(const std::string& path_in) {
  char buf[PATH_MAX];
  // Links are resolved here, whereas the lexical path below drops ".." by text alone.
  if (realpath(path_in.c_str(), buf) != nullptr) return buf;
  // Not there (yet): clean it lexically so prefix tests still work.
  std::string path = path_in;
  if (path.empty() || path[0] != '/') {
    if (getcwd(buf, sizeof buf) == nullptr) return path_in;
    path = Join(buf, path);
  }
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      // A ".." at the root is dropped: "/../srv/./bbs/../x" gives "/srv/x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

DosDateTime FromHostTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  DosDateTime d;
  int year = tm.tm_year + 1900;
  if (year < 1980) return d;  // DOS has nothing earlier
  if (year > 2107) {
    // 58 is the last second DOS can store, as its file times count in steps of two.
    d.year = 2107, d.month = 12, d.day = 31, d.hour = 23, d.minute = 59, d.second = 58;
    return d;
  }
  d.year = year;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

std::time_t ToHostTime(const DosDateTime& d) {
  // mktime would carry minute 60 into the next hour, and the day and month test at the end would
  // miss it.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 ||
      d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59) {
    return -1;
  }
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = d.hour;
  tm.tm_min = d.minute;
  tm.tm_sec = d.second;
  // Lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = mktime(&tm);
  // mktime normalises 02-30 into March: such a date does not exist.
  if (t == -1 || tm.tm_mday != d.day || tm.tm_mon != d.month - 1) return -1;
  return t;
}

}  // namespace dos::host
