// DirCache: the DOS names of host directories, kept between lookups.
//
// Finding "game.zip" for GAME.ZIP needs a scan of the directory; a listing
// of thousands of files would scan it once per file. A kept listing is used
// again while the directory's device, inode, mtime and ctime are unchanged.
// A listing is kept only when the directory's last change is more than a
// second older than the scan, so a change in the same clock tick as the
// scan (same timestamps) can never hide behind it. Internal to src/dos.
#pragma once

#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace dos::host {

// DOS name (upper case) -> host name; of case twins the first in byte order.
using DosNames = std::map<std::string, std::string>;

// Scans `dir` now. Error from errno when it cannot be read.
std::shared_ptr<const DosNames> ScanDosNames(const std::string& dir);

class DirCache {
 public:
  // settle_seconds: how much older than the scan the last change must be
  // (tests pass a large negative value to keep every listing).
  explicit DirCache(long settle_seconds = 1) : settle_(settle_seconds) {}

  // The names of `dir`, from the cache when still valid.
  std::shared_ptr<const DosNames> Names(const std::string& dir);

 private:
  struct Entry {
    dev_t dev;
    ino_t ino;
    struct timespec mtime;
    struct timespec ctime;
    std::shared_ptr<const DosNames> names;
  };
  long settle_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace dos::host
