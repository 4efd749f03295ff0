/*
 * Reads byte ranges from a string or an open host file; a range that runs past the end comes back
 * shorter, so callers have to check the length they got.
 */
#include "lab/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"

namespace lab {

std::string MemorySource::Read(std::int64_t offset, std::size_t n) const {
  if (offset < 0 || offset >= Size()) return {};
  return bytes_.substr(static_cast<std::size_t>(offset), n);
}

HostFileSource::HostFileSource(const std::string& host_path) {
  fd_ = dos::OpenRegular(host_path, O_RDONLY, host_path);
  struct stat st {};
  if (::fstat(fd_, &st) == 0) size_ = st.st_size;
}

HostFileSource::~HostFileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::string HostFileSource::Read(std::int64_t offset, std::size_t n) const {
  std::string out;
  if (offset < 0 || offset >= size_) return out;
  out.resize(n);
  std::size_t got = 0;
  while (got < n) {
    // pread takes its own offset, so const reads share no file position. A short count resumes at
    // got, EINTR retries, and end of file or another error returns what was gathered.
    ssize_t r = ::pread(fd_, out.data() + got, n - got, offset + static_cast<std::int64_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  out.resize(got);
  return out;
}

}  // namespace lab
