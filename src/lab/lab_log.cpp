/*
 * Messages enter through RunLine or Line, which do nothing while the log is inactive. The first
 * active call goes through Open, which moves an oversized log aside and puts a blank line before
 * the new run. AppendLocked then opens, locks, writes and closes for each text, so no lock
 * outlasts one append.
 */
#include "lab/lab_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"

namespace lab {

namespace {

constexpr std::int64_t kRotateAbove = 150000;

// One write under an fcntl lock of the whole file, O_APPEND.
void AppendLocked(const std::string& host, const std::string& bytes) {
  int fd = dos::OpenRegular(host, O_WRONLY | O_CREAT | O_APPEND, host, 0644);
  // Zeroed start and length, counted from SEEK_SET, cover the whole file however far it grows.
  struct flock lk {};
  lk.l_type = F_WRLCK;
  lk.l_whence = SEEK_SET;
  while (::fcntl(fd, F_SETLKW, &lk) < 0 && errno == EINTR) {
  }
  // A write may take only part of the bytes; the loop goes on from there under the same lock.
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);  // releases the lock
  if (err != 0) dos::ThrowErrno(err, host);
}

}  // namespace

LabLog::LabLog(const dos::Fs& fs, const dos::Clock& clock, std::string prefix, std::string node)
    : fs_(fs), clock_(clock), prefix_(std::move(prefix)), node_(std::move(node)) {}

void LabLog::Open() {
  if (opened_) return;
  opened_ = true;
  const std::string log = LogPath();
  std::int64_t size = 0;
  if (fs_.Exists(log)) size = fs_.FileSize(log);
  if (size > kRotateAbove) {
    try {
      if (fs_.Exists(OldPath())) fs_.Delete(OldPath());
    } catch (const dos::Error&) {
    }
    try {
      fs_.Rename(log, OldPath());
      size = 0;
    } catch (const dos::Error&) {
    }
  }
  // After a successful rename size is 0 and no blank line is written; a failed one keeps the old
  // log in use.
  if (size > 0) Append("\r\n");
}

void LabLog::Append(const std::string& line) {
  AppendLocked(fs_.HostPath(LogPath()), line);
}

void LabLog::RunLine(const std::string& file) {
  if (!active_) return;
  Open();
  const std::string date = clock_.DateText();  // MM-DD-YYYY
  // "03-15-1997" gives "03-15-" and "97", so "03-15-97".
  Append(date.substr(0, 6) + date.substr(8, 2) + " - VEVOREV v0.71 Processing " + file +
         " (Local)\r\n");
}

void LabLog::Line(const std::string& text) {
  if (!active_) return;
  Open();
  Append(std::string(12, ' ') + clock_.TimeText().substr(0, 8) + " - " + text + "\r\n");
}

}  // namespace lab
