#include "listing/bulk_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "dos/error.h"

namespace listing {
namespace {

// Regular files only: a listing linked to a device or a FIFO is refused.
int OpenOrThrow(const std::string& path, int flags) {
  return dos::OpenRegular(path, flags, path, 0644);
}

std::int64_t SizeOf(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) dos::ThrowErrno(errno, path);
  return st.st_size;
}

// One read, retried on EINTR; returns the bytes read (0 at the end).
std::size_t ReadSome(int fd, char* dst, std::size_t n, const std::string& path) {
  for (;;) {
    ssize_t r = ::read(fd, dst, n);
    if (r >= 0) return static_cast<std::size_t>(r);
    if (errno != EINTR) dos::ThrowErrno(errno, path);
  }
}

std::size_t PreadFull(int fd, char* dst, std::size_t n, std::int64_t off, const std::string& path) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd, dst + done, n - done, static_cast<off_t>(off + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      dos::ThrowErrno(errno, path);
    }
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

}  // namespace

std::size_t ReadFront(const std::string& host_path, char* dst, std::size_t n) {
  const int fd = OpenOrThrow(host_path, O_RDONLY);
  std::size_t got = 0;
  try {
    got = PreadFull(fd, dst, n, 0, host_path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return got;
}

BulkLineReader::BulkLineReader(const std::string& host_path, std::int64_t start)
    : fd_(OpenOrThrow(host_path, O_RDONLY)), path_(host_path) {
  size_ = SizeOf(fd_, path_);
  if (start > 0 && ::lseek(fd_, static_cast<off_t>(start), SEEK_SET) < 0) {
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    dos::ThrowErrno(err, path_);
  }
  buf_.resize(kBulkBuffer);
}

BulkLineReader::~BulkLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool BulkLineReader::Fill() {
  if (eof_) return false;
  end_ = ReadSome(fd_, buf_.data(), buf_.size(), path_);
  pos_ = 0;
  if (end_ == 0) eof_ = true;
  return end_ > 0;
}

bool BulkLineReader::ReadLine(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ >= end_ && !Fill()) return any;
    const char* start = buf_.data() + pos_;
    const char* stop = start + (end_ - pos_);
    // memchr passes instead of a byte loop: the listing is read at memory speed.
    const auto find = [](const char* from, const char* to, int c) {
      return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
    };
    const char* p = stop;
    if (const char* lf = find(start, stop, '\n')) p = lf;
    if (const char* cr = find(start, p, '\r')) p = cr;
    if (const char* z = find(start, p, '\x1A')) p = z;
    // A line is taken in pieces of the longest line, so a file without line
    // ends cannot fill the memory; no byte is lost.
    const std::size_t room = dos::kMaxLineLength - line.size();
    if (static_cast<std::size_t>(p - start) > room) {
      line.append(start, room);
      pos_ += room;
      return true;
    }
    line.append(start, static_cast<std::size_t>(p - start));
    if (p > start) any = true;
    pos_ += static_cast<std::size_t>(p - start);
    if (p == stop) continue;
    const char c = *p;
    ++pos_;
    if (c == '\x1A') {
      // The DOS end-of-file mark is dropped, not obeyed: a BBS that appends
      // uploads after a left-over Ctrl+Z must not have them cut off (and
      // lost at the next rewrite).
      continue;
    }
    any = true;
    if (c == '\r') {
      if (pos_ >= end_) Fill();
      if (pos_ < end_ && buf_[pos_] == '\n') ++pos_;
    }
    return true;
  }
}

BulkRecordReader::BulkRecordReader(const std::string& host_path, std::size_t record_length)
    : fd_(OpenOrThrow(host_path, O_RDONLY)), path_(host_path), len_(record_length) {
  buf_.resize((kBulkBuffer / len_ + 1) * len_);
}

BulkRecordReader::~BulkRecordReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view BulkRecordReader::Next() {
  if (end_ - pos_ < len_) {
    // Keep a partial record and refill behind it.
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    for (;;) {
      std::size_t n = ReadSome(fd_, buf_.data() + end_, buf_.size() - end_, path_);
      if (n == 0) break;
      end_ += n;
      if (end_ - pos_ >= len_) break;
    }
    if (end_ - pos_ < len_) return {};
  }
  std::string_view rec(buf_.data() + pos_, len_);
  pos_ += len_;
  return rec;
}

BlockReader::BlockReader(const std::string& host_path, std::size_t block_size)
    : fd_(OpenOrThrow(host_path, O_RDONLY)),
      path_(host_path),
      size_(block_size),
      blank_(block_size, ' ') {
  const std::int64_t file_size = SizeOf(fd_, path_);
  if (size_ > 0 && file_size > 0 &&
      static_cast<std::uint64_t>(file_size) <= std::numeric_limits<std::size_t>::max()) {
    void* m = ::mmap(nullptr, static_cast<std::size_t>(file_size), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (m != MAP_FAILED) {
      map_ = static_cast<const char*>(m);
      map_size_ = static_cast<std::size_t>(file_size);
    }
  }
}

BlockReader::~BlockReader() {
  if (map_ != nullptr) ::munmap(const_cast<char*>(map_), map_size_);
  if (fd_ >= 0) ::close(fd_);
}

std::string_view BlockReader::GetMapped(std::int64_t b, std::string& scratch) const {
  if (size_ == 0 || b < 1) return blank_;
  const std::uint64_t off = static_cast<std::uint64_t>(b - 1) * size_;
  if (off + size_ <= map_size_) return std::string_view(map_ + off, size_);
  // Past the end, or cut short by it: the missing part reads blank.
  scratch.assign(off < map_size_ ? map_ + off : map_, off < map_size_ ? map_size_ - off : 0);
  scratch.resize(size_, ' ');
  return scratch;
}

std::string_view BlockReader::Get(std::int64_t b) {
  if (size_ == 0 || b < 1) return blank_;
  if (map_ != nullptr) return GetMapped(b, tail_);
  if (b < first_ || b >= first_ + count_) {
    // Read ahead only while the blocks come in ascending order.
    const std::size_t want = (b == last_ + 1) ? std::max<std::size_t>(1, kBulkBuffer / size_) : 1;
    buf_.resize(want * size_);
    const std::size_t got =
        PreadFull(fd_, buf_.data(), buf_.size(), (b - 1) * static_cast<std::int64_t>(size_), path_);
    first_ = b;
    count_ = static_cast<std::int64_t>(got / size_);
    if (count_ == 0) {
      // Past the end, or cut short by it: the missing part reads blank.
      first_ = 0;
      last_ = b;
      tail_.assign(buf_.data(), got);
      tail_.resize(size_, ' ');
      return tail_;
    }
  }
  last_ = b;
  return std::string_view(buf_.data() + static_cast<std::size_t>(b - first_) * size_, size_);
}

BulkWriter::BulkWriter(const std::string& host_path, Mode mode, std::int64_t offset)
    : fd_(OpenOrThrow(host_path, mode == Mode::kTruncate ? (O_WRONLY | O_CREAT | O_TRUNC)
                                                         : (O_WRONLY | O_CREAT))),
      path_(host_path),
      offset_(offset) {
  buf_.reserve(kBulkBuffer);
}

BulkWriter::~BulkWriter() {
  Stop();
  if (fd_ >= 0) {
    TrimReserve();
    ::close(fd_);
  }
}

void BulkWriter::Write(std::string_view bytes) {
  buf_.append(bytes);
  if (buf_.size() >= kBulkBuffer) Flush();
}

void BulkWriter::Put(const Job& job) const {
  std::size_t done = 0;
  while (done < job.size) {
    ssize_t w = ::pwrite(fd_, job.data + done, job.size - done,
                         static_cast<off_t>(job.offset + static_cast<std::int64_t>(done)));
    if (w < 0) {
      if (errno == EINTR) continue;
      dos::ThrowErrno(errno, path_);
    }
    done += static_cast<std::size_t>(w);
  }
}

// Space for the next writes is taken in large steps first: writing into
// reserved space is much cheaper for the file system than block by block.
// Reserved space past the end is given back (TrimReserve) once the writes
// are done, or at once if reserving fails (a nearly full disk).
void BulkWriter::Reserve(const Job& job) {
  constexpr std::int64_t kStep = std::int64_t{16} << 20;
  if (!reserving_) return;
  const std::int64_t end = job.offset + static_cast<std::int64_t>(job.size);
  reserved_ = std::max(reserved_, job.offset);
  while (reserved_ < end) {
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(reserved_), kStep) != 0) {
      reserving_ = false;
      TrimReserve();
      return;
    }
    reserved_any_ = true;
    reserved_ += kStep;
  }
}

void BulkWriter::TrimReserve() noexcept {
  if (!reserved_any_) return;
  struct stat st {};
  if (::fstat(fd_, &st) == 0) (void)::ftruncate(fd_, st.st_size);  // the size stays
  reserved_any_ = false;
}

void BulkWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [this] { return has_job_ || stop_; });
      if (!has_job_) return;
      job = job_;
    }
    std::exception_ptr error;
    try {
      Reserve(job);
      Put(job);
    } catch (...) {
      error = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (error && !error_) error_ = error;
      has_job_ = false;
    }
    cv_.notify_all();
  }
}

void BulkWriter::Wait() {
  if (!worker_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait(lock, [this] { return !has_job_; });
  if (error_) {
    std::exception_ptr error = error_;
    error_ = nullptr;
    std::rethrow_exception(error);
  }
}

void BulkWriter::Submit(const char* data, std::size_t n) {
  if (n == 0) return;
  Wait();
  if (!worker_.joinable()) worker_ = std::thread(&BulkWriter::Run, this);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = Job{data, n, offset_};
    has_job_ = true;
  }
  offset_ += static_cast<std::int64_t>(n);
  cv_.notify_all();
}

void BulkWriter::Flush() {
  if (buf_.empty()) return;
  Wait();  // the spare buffer is free again
  buf_.swap(spare_);
  buf_.clear();
  buf_.reserve(kBulkBuffer);
  Submit(spare_.data(), spare_.size());
}

void BulkWriter::WriteBehind(std::string_view bytes) {
  Flush();
  Submit(bytes.data(), bytes.size());
}

void BulkWriter::Stop() noexcept {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  worker_.join();  // after the job in hand, if any
}

void BulkWriter::Close() {
  if (fd_ < 0) return;
  if (worker_.joinable()) {
    Flush();
    Wait();
  } else if (!buf_.empty()) {
    // A small file: written at once, without a thread.
    Put(Job{buf_.data(), buf_.size(), offset_});
    offset_ += static_cast<std::int64_t>(buf_.size());
  }
  buf_.clear();
  Stop();
  TrimReserve();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) dos::ThrowErrno(errno, path_);
}

}  // namespace listing
