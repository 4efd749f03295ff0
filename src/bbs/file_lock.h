// RangeLock: an fcntl write lock of a byte range of an open file (length 0:
// to the end of the file and beyond), held until the object goes away.
// fcntl locks are what the BBS's nodes take on the same files, so a record
// or an append is never written while a node holds it.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace bbs {

class RangeLock {
 public:
  RangeLock(int fd, off_t start, off_t length) : fd_(fd), start_(start), length_(length) {}
  ~RangeLock();
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;

  // Tries until the lock is free or `wait` has passed (polling every few
  // milliseconds, so a node that holds it briefly only delays us). False:
  // still held by someone else.
  bool Acquire(std::chrono::milliseconds wait);

 private:
  int fd_;
  off_t start_, length_;
  bool held_ = false;
};

}  // namespace bbs
