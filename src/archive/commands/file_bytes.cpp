/*
 * Reads a whole file into memory and replaces a file in one step, using POSIX calls directly.
 * Failures come out as std::system_error carrying the path the caller gave, not that of the
 * temporary.
 */
#include "archive/commands/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace archive {

std::string ReadHostFile(const std::string& host_path) {
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), host_path);
  std::string data;
  std::string buf(1 << 16, '\0');
  while (true) {
    ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close() may change errno, so it is saved first.
      int err = errno;
      ::close(fd);
      throw std::system_error(err, std::generic_category(), host_path);
    }
    if (n == 0) break;
    data.append(buf.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

void WriteHostFileAtomic(const std::string& host_path, std::string_view bytes) {
  // Keeps the trailing slash; without any slash npos + 1 wraps to 0 and gives "". The temporary
  // must share the directory because rename() cannot cross file systems.
  std::string dir = host_path.substr(0, host_path.find_last_of('/') + 1);
  std::string temp = (dir.empty() ? std::string("./") : dir) + ".zolt-new-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), host_path);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), host_path);
  };
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    // write() may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // mkstemp() creates the file as 0600, so the old file's mode is copied, or 0644 used for a new
  // one.
  struct stat st {};
  ::fchmod(fd, ::stat(host_path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  // Syncing before the rename keeps the name from pointing at unwritten data after a crash.
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw std::system_error(errno, std::generic_category(), host_path);
  }
  if (::rename(temp.c_str(), host_path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw std::system_error(err, std::generic_category(), host_path);
  }
}

}  // namespace archive
