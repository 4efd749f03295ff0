// Fs: delete, rename, directories, file times and the read-only attribute.
//
// DOS read-only is "no write permission for the owner". Linux lets anyone
// with a writable directory unlink or replace such a file, so the DOS rule
// is checked here before each change.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "dos/error.h"
#include "dos/host_fs.h"
#include "dos/paths.h"

namespace dos {

namespace {

bool NoOwnerWrite(const struct stat& st) {
  return (st.st_mode & S_IWUSR) == 0;
}

char DriveOf(const Fs& fs, std::string_view dos_path) {
  return fs.FullPath(dos_path)[0];
}

}  // namespace

void Fs::Delete(std::string_view dos_path) const {
  std::string full = FullPath(dos_path);
  std::string name = full.substr(full.find_last_of('\\') + 1);
  std::vector<std::string> targets;
  if (HasWildcards(name)) {
    for (const auto& e : Find(full)) targets.push_back(e.host_path);
    if (targets.empty()) throw Error(kFileNotFound, std::string(dos_path));
  } else {
    std::string host = FindHost(full);
    if (host.empty()) {
      // Tell a missing directory (76) from a missing file (53).
      HostPath(full);
      throw Error(kFileNotFound, std::string(dos_path));
    }
    targets.push_back(host);
  }
  // Every deletable match goes, as DOS does; a read-only one is reported after.
  std::string refused;
  std::set<std::string> tried;
  while (!targets.empty()) {
    bool any = false;
    for (const auto& host : targets) {
      if (!tried.insert(host).second) continue;
      any = true;
      auto st = host::Stat(host);
      if (!st) continue;  // gone meanwhile
      if (S_ISDIR(st->st_mode) || NoOwnerWrite(*st)) {
        if (refused.empty()) refused = host;
        continue;
      }
      if (unlink(host.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, host);
    }
    if (!any || !HasWildcards(name)) break;
    // Case twins ("README.TXT", "readme.txt") are one DOS name, listed once:
    // search again until no new match shows, so that after "*.*" no file
    // of the pattern is left.
    targets.clear();
    for (const auto& e : Find(full)) targets.push_back(e.host_path);
  }
  if (!refused.empty()) {
    throw Error(kPathFileAccessError, refused + " is read-only or a directory");
  }
}

void Fs::Rename(std::string_view from, std::string_view to) const {
  std::string src = FindHost(from);
  if (src.empty()) {
    HostPath(from);  // a missing directory is 76
    throw Error(kFileNotFound, std::string(from));
  }
  if (DriveOf(*this, from) != DriveOf(*this, to)) {
    throw Error(kRenameAcrossDisks, std::string(from) + " -> " + std::string(to));
  }
  std::string dst_existing = FindHost(to);
  std::string dst = HostPath(to);
  // Only a change of case of the same entry may land on an existing name.
  bool same_entry = dst_existing == src;
  if (!dst_existing.empty() && !same_entry) {
    throw Error(kFileAlreadyExists, std::string(to));
  }
  if (same_entry) {
    // Keep the host name as the caller wrote it (a pure case change).
    Parsed p = Parse(to);
    if (p.parts.empty()) throw Error(kFileAlreadyExists, std::string(to));
    dst = src.substr(0, src.find_last_of('/') + 1) + p.parts.back();
    if (dst == src) return;
  }
  if (renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) != 0) {
    int err = errno;
    if (err == EEXIST) throw Error(kFileAlreadyExists, std::string(to));
    if (err != EINVAL && err != ENOSYS) ThrowErrno(err, std::string(from));
    // A file system without RENAME_NOREPLACE: the existence test above has to do.
    if (std::rename(src.c_str(), dst.c_str()) != 0) ThrowErrno(errno, std::string(from));
  }
}

void Fs::MkDir(std::string_view dos_path) const {
  std::string host = HostPath(dos_path);
  // An existing name (file or directory) is a path/file access error on DOS.
  if (mkdir(host.c_str(), 0777) != 0) {
    if (errno == EEXIST) throw Error(kPathFileAccessError, std::string(dos_path) + " exists");
    ThrowErrno(errno, std::string(dos_path));
  }
}

void Fs::RmDir(std::string_view dos_path) const {
  Parsed p = Parse(dos_path);
  if (p.parts.empty()) {
    throw Error(kPathFileAccessError, std::string(dos_path) + ": the root cannot be removed");
  }
  std::string host = FindHost(dos_path);
  auto st = host.empty() ? std::nullopt : host::Stat(host);
  if (!st || !S_ISDIR(st->st_mode)) throw Error(kPathNotFound, std::string(dos_path));
  if (FullPath(dos_path) == std::string(1, p.drive) + ":" + DirOf(p.drive)) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is the current directory");
  }
  if (rmdir(host.c_str()) != 0) {
    if (errno == ENOTEMPTY || errno == EEXIST) {
      throw Error(kPathFileAccessError, std::string(dos_path) + " is not empty");
    }
    ThrowErrno(errno, std::string(dos_path));
  }
}

DosDateTime Fs::GetFileTime(std::string_view dos_path) const {
  std::string host = FindHost(dos_path);
  auto st = host.empty() ? std::nullopt : host::Stat(host);
  if (!st) throw Error(kFileNotFound, std::string(dos_path));
  return host::FromHostTime(st->st_mtime);
}

void Fs::SetFileTime(std::string_view dos_path, const DosDateTime& t) const {
  std::string host = FindHost(dos_path);
  if (host.empty()) throw Error(kFileNotFound, std::string(dos_path));
  std::time_t when = host::ToHostTime(t);
  if (when == -1 || t.year < 1980 || t.year > 2107) {
    throw Error(kIllegalFunctionCall, std::string(dos_path) + ": no such date or time");
  }
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // access time stays
  times[1].tv_sec = when;
  times[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) ThrowErrno(errno, std::string(dos_path));
}

void Fs::SetReadOnly(std::string_view dos_path, bool read_only) const {
  std::string host = FindHost(dos_path);
  auto st = host.empty() ? std::nullopt : host::Stat(host);
  if (!st) throw Error(kFileNotFound, std::string(dos_path));
  mode_t mode = st->st_mode & 07777;
  mode = read_only ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
  if (chmod(host.c_str(), mode) != 0) ThrowErrno(errno, std::string(dos_path));
}

bool Fs::IsReadOnly(std::string_view dos_path) const {
  std::string host = FindHost(dos_path);
  auto st = host.empty() ? std::nullopt : host::Stat(host);
  if (!st) throw Error(kFileNotFound, std::string(dos_path));
  return NoOwnerWrite(*st);
}

}  // namespace dos
