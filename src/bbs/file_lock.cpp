/*
 * Takes an fcntl write lock by polling with the non-blocking call, which keeps the wait bounded.
 * Such locks belong to the process, so two RangeLocks within one process do not exclude each
 * other.
 */
#include "bbs/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "dos/error.h"

namespace bbs {

namespace {

bool SetLock(int fd, short type, off_t start, off_t length, int& err) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  while (::fcntl(fd, F_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    err = errno;
    return false;
  }
  return true;
}

}  // namespace

RangeLock::~RangeLock() {
  // After a failed Acquire, unlocking could release a range that another object in this process
  // holds.
  if (!held_) return;
  int err = 0;
  SetLock(fd_, F_UNLCK, start_, length_, err);
}

bool RangeLock::Acquire(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int err = 0;
    if (SetLock(fd_, F_WRLCK, start_, length_, err)) {
      held_ = true;
      return true;
    }
    // These two errors mean that another process holds the range; others throw at once. Even a
    // zero wait gets one attempt.
    if (err != EACCES && err != EAGAIN) dos::ThrowErrno(err, "lock");
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace bbs
