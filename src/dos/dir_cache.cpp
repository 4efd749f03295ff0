/*
 * Looks up a directory by comparing a fresh stat with the kept entry, and scans only when there is
 * no match; the listings are shared and const, so one that a caller holds outlives its entry in
 * the cache.
 */
#include "dos/dir_cache.h"

#include <dirent.h>

#include <cerrno>
#include <ctime>

#include "dos/error.h"
#include "dos/host_fs.h"
#include "dos/paths.h"

namespace dos::host {

namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

constexpr std::size_t kMaxDirs = 256;

}  // namespace

std::shared_ptr<const DosNames> ScanDosNames(const std::string& dir) {
  std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
  if (!d) ThrowErrno(errno, dir);
  auto names = std::make_shared<DosNames>();
  // readdir returns null both at the end and on failure, and only errno tells them apart, so it
  // must be cleared first.
  errno = 0;
  while (dirent* e = readdir(d.get())) {
    std::string_view n = e->d_name;
    if (!IsDosName(n)) continue;
    auto [it, added] = names->emplace(Upper(n), std::string(n));
    if (!added && n < it->second) it->second = std::string(n);
  }
  if (errno != 0) ThrowErrno(errno, dir);
  return names;
}

std::shared_ptr<const DosNames> DirCache::Names(const std::string& dir) {
  // Taken before the scan, so a change made during it leaves old times in the entry and the next
  // lookup scans again.
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) ThrowErrno(errno, dir);
  auto it = entries_.find(dir);
  if (it != entries_.end()) {
    const Entry& e = it->second;
    if (e.dev == st.st_dev && e.ino == st.st_ino && SameTime(e.mtime, st.st_mtim) &&
        SameTime(e.ctime, st.st_ctim)) {
      return e.names;
    }
    entries_.erase(it);
  }
  struct timespec before {};
  clock_gettime(CLOCK_REALTIME, &before);
  auto names = ScanDosNames(dir);
  // With a settle time of 1, a directory last changed at second 100 is kept when scanned at 102
  // but not at 101.
  bool settled =
      st.st_mtim.tv_sec < before.tv_sec - settle_ && st.st_ctim.tv_sec < before.tv_sec - settle_;
  if (settled) {
    if (entries_.size() >= kMaxDirs) entries_.clear();
    entries_.emplace(dir, Entry{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, names});
  }
  return names;
}

}  // namespace dos::host
