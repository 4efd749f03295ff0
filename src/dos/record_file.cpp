// RecordFile: fixed-length records numbered from 1 (RANDOM access).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/host_fs.h"
#include "dos/open_file.h"

namespace dos {

// Read-only mode needs an existing file, while the other mode creates a missing one.
RecordFile::RecordFile(const Fs& fs, std::string_view dos_path, std::size_t record_length,
                       Mode mode)
    : len_(record_length) {
  if (record_length == 0 || record_length > 32767) {
    throw Error(kBadRecordLength, std::string(dos_path));
  }
  if (mode == Mode::kReadOnly) {
    std::string host = fs.FindHost(dos_path);
    if (host.empty()) {
      fs.HostPath(dos_path);
      throw Error(kFileNotFound, std::string(dos_path));
    }
    path_ = host;
    fd_ = OpenRegular(path_, O_RDONLY, dos_path);
  } else {
    path_ = fs.HostPath(dos_path);
    // Must come before the open, which a privileged process could pass despite the missing write
    // bit.
    host::RefuseReadOnly(path_, dos_path);
    fd_ = OpenRegular(path_, O_RDWR | O_CREAT, dos_path);
  }
  read_only_ = mode == Mode::kReadOnly;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

// A partial last record is not counted: 300 bytes with length 128 give 2, though Get(3) still
// returns the remaining 44 bytes padded with NULs.
std::int64_t RecordFile::Count() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) ThrowErrno(errno, path_);
  return st.st_size / static_cast<std::int64_t>(len_);
}

std::string RecordFile::Get(std::int64_t n) const {
  if (n < 1) throw Error(kBadRecordNumber, path_ + ": record " + std::to_string(n));
  std::string rec(len_, '\0');
  // Record 3 of length 128 starts at byte 256; pread takes this offset and leaves the file
  // position alone.
  off_t off = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(len_));
  std::size_t got = 0;
  while (got < len_) {
    ssize_t r = pread(fd_, rec.data() + got, len_ - got, off + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, path_);
    }
    if (r == 0) break;  // past the end: the rest stays NUL
    got += static_cast<std::size_t>(r);
  }
  return rec;
}

void RecordFile::Put(std::int64_t n, std::string_view data) {
  if (n < 1) throw Error(kBadRecordNumber, path_ + ": record " + std::to_string(n));
  if (read_only_) throw Error(kBadFileMode, path_ + " is open for reading only");
  // Longer data is cut and shorter data padded, so no tail of the old record survives.
  std::string rec(data.substr(0, len_));
  rec.resize(len_, '\0');
  // A record past the end extends the file: with length 128, Put(5) on an empty file writes at
  // 512, the gap reads as NULs and Count becomes 5.
  off_t off = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(len_));
  std::size_t done = 0;
  while (done < len_) {
    ssize_t w = pwrite(fd_, rec.data() + done, len_ - done, off + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, path_);
    }
    done += static_cast<std::size_t>(w);
  }
}

void RecordFile::Flush() {
  // EINVAL means the descriptor does not support syncing, so it is not reported.
  if (!read_only_ && fsync(fd_) != 0 && errno != EINVAL) ThrowErrno(errno, path_);
}

}  // namespace dos
