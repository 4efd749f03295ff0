#include "dos/shell/streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/open_file.h"

namespace dos {

namespace {
// Big enough that a listing is written in a few system calls.
constexpr std::size_t kOutBuffer = 1 << 16;
}  // namespace

std::string ReadFd(int fd, const std::string& what) {
  std::string data;
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, what);
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return data;
}

void WriteFd(int fd, std::string_view bytes, const std::string& what) {
  if (int err = host::WriteAll(fd, bytes)) ThrowErrno(err, what);
}

FileOut::FileOut(const std::string& host_path, bool append) : path_(host_path) {
  // Regular files only: a FIFO would hold the shell for ever.
  fd_ = OpenRegular(host_path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), host_path);
}

FileOut::~FileOut() {
  try {
    Flush();
  } catch (...) {
    // Errors are reported by the explicit Flush at the end of a command.
  }
  if (fd_ >= 0) ::close(fd_);
}

void FileOut::Write(std::string_view bytes) {
  buf_.append(bytes);
  if (buf_.size() >= kOutBuffer) Flush();
}

void FileOut::Flush() {
  if (buf_.empty()) return;
  std::string pending;
  pending.swap(buf_);
  WriteFd(fd_, pending, path_);
}

std::string ConsoleIn::ReadAll() {
  return ReadFd(0, "standard input");
}

FileIn::FileIn(const std::string& host_path) : path_(host_path) {
  fd_ = OpenRegular(host_path, O_RDONLY, host_path);
}

FileIn::~FileIn() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FileIn::ReadAll() {
  return ReadFd(fd_, path_);
}

}  // namespace dos
