/*
 * Appends one record to a shared log: open, lock, note the size, write, and flush to disk. A write
 * that fails or falls short is undone by cutting the file back to the noted size.
 */
#include "bbs/append_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "bbs/file_lock.h"
#include "dos/error.h"
#include "dos/files.h"

namespace bbs {

namespace {

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void AppendRecordHost(const std::string& host_path, std::string_view bytes,
                      std::chrono::milliseconds lock_wait) {
  Fd f{dos::OpenRegular(host_path, O_WRONLY | O_APPEND | O_CREAT, host_path, 0666)};
  // Declared after the descriptor's owner, so it is destroyed first, while the descriptor is still
  // open.
  RangeLock lock(f.fd, 0, 0);
  if (!lock.Acquire(lock_wait)) {
    throw dos::Error(dos::kPermissionDenied, host_path + " is locked by another program");
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) dos::ThrowErrno(errno, host_path);
  // The size must be taken under the lock; an older value could make the truncation cut off
  // another writer's record.
  const off_t before = st.st_size;
  ssize_t w;
  do {
    w = ::write(f.fd, bytes.data(), bytes.size());
  } while (w < 0 && errno == EINTR);
  if (w < 0 || static_cast<std::size_t>(w) != bytes.size()) {
    // A short write sets no errno, so it is reported as a full disk.
    const int err = w < 0 ? errno : ENOSPC;
    // Half a record would be read as a record: take it back.
    if (::ftruncate(f.fd, before) != 0) {
      // The write's own error is the one to report.
    }
    dos::ThrowErrno(err, host_path);
  }
  // EINVAL means the file does not support syncing, which is not a failed append.
  if (::fdatasync(f.fd) != 0 && errno != EINVAL) dos::ThrowErrno(errno, host_path);
}

void AppendRecord(const dos::Fs& fs, std::string_view dos_path, std::string_view bytes,
                  std::chrono::milliseconds lock_wait) {
  AppendRecordHost(fs.HostPath(dos_path), bytes, lock_wait);
}

}  // namespace bbs
