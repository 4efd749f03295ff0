/*
 * Reads lines through one block buffer filled by pread at an explicit file offset, so the
 * descriptor's own position plays no part. ReadLine takes bytes from the buffer and calls Fill
 * when it runs dry; Seek moves inside the buffer or just empties it, leaving the read to the next
 * Eof or ReadLine. Between calls pos_ equals buf_start_ + at_, which Tell and Fill rely on.
 */
#include "reports/log_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"

namespace reports {

LogReader::LogReader(const dos::Fs& fs, std::string_view dos_path) {
  const std::string host = fs.FindHost(dos_path);
  if (host.empty()) throw dos::Error(dos::kFileNotFound, std::string(dos_path));
  fd_ = dos::OpenRegular(host, O_RDONLY, dos_path);
  struct stat st {};
  // The destructor does not run when a constructor throws, so the descriptor has to be closed
  // here.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw dos::Error(dos::kPathFileAccessError, std::string(dos_path));
  }
  size_ = st.st_size;
  buf_.resize(kBuffer);
}

LogReader::~LogReader() {
  if (fd_ >= 0) ::close(fd_);
}

void LogReader::Seek(std::int64_t offset) {
  if (offset < 0) offset = 0;
  // Inside the buffer: no read needed.
  if (offset >= buf_start_ && offset <= buf_start_ + static_cast<std::int64_t>(end_)) {
    at_ = static_cast<std::size_t>(offset - buf_start_);
    pos_ = offset;
    return;
  }
  buf_start_ = offset;
  at_ = end_ = 0;
  pos_ = offset;
}

bool LogReader::Fill() {
  // Keeps nothing of the old buffer: a line is copied out as it is read.
  buf_start_ = pos_;
  at_ = 0;
  end_ = 0;
  for (;;) {
    const ssize_t n = ::pread(fd_, buf_.data(), buf_.size(), buf_start_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) dos::ThrowErrno(errno, "log");
    end_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

bool LogReader::Eof() {
  // A used-up buffer means another read on each call, so lines appended to the log meanwhile are
  // still found.
  if (at_ < end_) return false;
  return !Fill();
}

bool LogReader::ReadLine(std::string& line) {
  line.clear();
  if (Eof()) return false;
  for (;;) {
    if (at_ >= end_ && !Fill()) return true;  // the last line without its end
    const char* p = buf_.data() + at_;
    const std::size_t avail = end_ - at_;
    std::size_t n = 0;
    while (n < avail && p[n] != '\r' && p[n] != '\n') ++n;
    if (line.size() < kMaxLine) line.append(p, std::min(n, kMaxLine - line.size()));
    at_ += n;
    pos_ += static_cast<std::int64_t>(n);
    if (n == avail) continue;  // the line goes on in the next block
    const char c = buf_[at_];
    ++at_;
    ++pos_;
    if (c == '\r') {
      // The CR may be the last byte of a block; without loading the next one, its LF would later
      // count as an empty line.
      if (at_ >= end_ && !Fill()) return true;
      if (buf_[at_] == '\n') {
        ++at_;
        ++pos_;
      }
    }
    return true;
  }
}

}  // namespace reports
