/*
 * Opens host files for DOS paths and turns failures into DOS errors. OpenForInput has Fs resolve
 * the name, gets a descriptor from OpenRegular and hands it to a FilePtr. OpenRegular accepts
 * regular files alone. RefuseReadOnly is a separate check for callers about to write, and WriteAll
 * returns errno instead of throwing.
 */
#include "dos/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/host_fs.h"

namespace dos::host {

FilePtr OpenForInput(const Fs& fs, std::string_view dos_path, std::string* host_path) {
  std::string host = fs.FindHost(dos_path);
  // An empty result has several causes; HostPath runs only for the more exact error it may throw.
  if (host.empty()) {
    fs.HostPath(dos_path);  // 76 for a missing directory, 64 for a bad name
    throw Error(kFileNotFound, std::string(dos_path));
  }
  int fd = OpenRegular(host, O_RDONLY, dos_path);
  FilePtr f(fdopen(fd, "rb"));
  if (!f) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    ThrowErrno(err, dos_path);
  }
  if (host_path) *host_path = host;
  return f;
}

}  // namespace dos::host

namespace dos {

int OpenRegular(const std::string& host_path, int flags, std::string_view dos_path, unsigned mode) {
  auto not_a_file = [&] {
    return Error(kPathFileAccessError, std::string(dos_path) + " is not a file");
  };
  auto st = host::Stat(host_path);
  if (st && S_ISDIR(st->st_mode)) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is a directory");
  }
  if (st && !S_ISREG(st->st_mode)) throw not_a_file();
  // O_NONBLOCK keeps the open from hanging if a FIFO has taken the name since the check above.
  int fd = ::open(host_path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  static_cast<mode_t>(mode));
  if (fd < 0) ThrowErrno(errno, dos_path);
  // Checked again on the open file: the name may have been swapped meanwhile.
  struct stat fst {};
  if (fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
    ::close(fd);
    throw not_a_file();
  }
  int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) (void)fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

}  // namespace dos

namespace dos::host {

void RefuseReadOnly(const std::string& host_path, std::string_view dos_path) {
  auto st = host::Stat(host_path);
  // Tests the owner's write bit, not whether this process could write; a missing file passes.
  if (st && (st->st_mode & S_IWUSR) == 0) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is read-only");
  }
  if (st && S_ISDIR(st->st_mode)) {
    throw Error(kPathFileAccessError, std::string(dos_path) + " is a directory");
  }
}

// On failure, bytes from earlier rounds stay written.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace dos::host
