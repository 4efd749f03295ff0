/*
 * Finds a user's fixed-length record by name and changes its transfer counters in place. The
 * constructor checks once that the configured positions lie inside a record, and the offset
 * arithmetic of the other methods relies on that. Find scans without a lock and yields a 1-based
 * record number; Adjust takes such a number, locks the record and reads it afresh before changing
 * it. The methods share one descriptor, but each read and write carries its own offset, so no file
 * position passes between them.
 */
#include "bbs/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <thread>

#include "bbs/file_lock.h"
#include "dos/binary.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/entry.h"
#include "screen/file_helpers.h"
#include "screen/text_case.h"

namespace bbs {

namespace {

// The highest value an MBF double can hold that we still write.
constexpr double kMaxBytes = 1.0e37;

}  // namespace

UserFile::UserFile(const dos::Fs& fs, std::string_view dos_path, UserFileLayout layout)
    : layout_(std::move(layout)) {
  const int len = layout_.UserRecLength;
  // The two counts take four bytes from UserUploadsPos, and the byte fields run from UserBytesPos
  // - 8 to UserBytesPos + 7. With 64-byte records UserBytesPos may thus be 9 to 57. A length of 0
  // must be refused here because Count divides by it.
  const bool fits = len > 0 && layout_.UserUploadsPos >= 1 && layout_.UserUploadsPos + 3 <= len &&
                    layout_.UserBytesPos >= 9 && layout_.UserBytesPos + 7 <= len;
  if (!fits) {
    throw dos::Error(dos::kBadRecordLength,
                     std::string(dos_path) + ": user record positions do not fit the record");
  }
  path_ = fs.FindHost(dos_path);
  if (path_.empty()) throw dos::Error(dos::kFileNotFound, std::string(dos_path));
  // Opening comes last: a throwing constructor does not run the destructor, so a later throw would
  // leak the descriptor.
  fd_ = dos::OpenRegular(path_, O_RDWR, dos_path);
}

UserFile::~UserFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t UserFile::Count() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) dos::ThrowErrno(errno, path_);
  // The division drops a partial record at the end: 130 bytes of 64-byte records count as 2.
  return st.st_size / layout_.UserRecLength;
}

std::string UserFile::ReadRecord(std::int64_t n) const {
  const auto len = static_cast<std::size_t>(layout_.UserRecLength);
  std::string rec(len, '\0');
  const off_t at = static_cast<off_t>((n - 1) * layout_.UserRecLength);
  std::size_t got = 0;
  while (got < len) {
    ssize_t r = ::pread(fd_, rec.data() + got, len - got, at + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) dos::ThrowErrno(errno, path_);
    // End of file: the bytes not read stay NUL, so the result has the full record length either
    // way.
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return rec;
}

std::string UserFile::NameOfRecord(std::string_view rec) const {
  switch (layout_.BbsType) {
    case 1:
      return screen::UpperCase(listing::RightTrim(rec.substr(0, 25)));
    case 2: {
      if (rec.empty()) return {};
      // Read as unsigned, so a length byte above 127 does not turn negative; substr cuts a length
      // that runs past the record.
      const auto n = static_cast<unsigned char>(rec[0]);
      return screen::UpperCase(std::string(rec.substr(1, n)));
    }
    case 3: {
      std::string name = screen::UpperCase(listing::RightTrim(rec.substr(0, 30)));
      screen::ResolveBbsPath(name, layout_.BbsHome);
      return listing::RightTrim(name);  // blanks before a NUL too
    }
    default:
      return {};
  }
}

std::int64_t UserFile::Find(std::string_view name) {
  // An empty name would otherwise match the first record whose name field is blank.
  if (name.empty() || layout_.BbsType == 4) return 0;
  if (cached_record_ > 0 && name == cached_name_) return cached_record_;
  // One read of the whole file: the scan is the slow part of a nuke.
  const std::int64_t count = Count();
  const auto len = static_cast<std::size_t>(layout_.UserRecLength);
  // About 1 MiB of whole records per read: 8192 records of 128 bytes. A longer record would give
  // 0, which max raises to 1 so that the loop moves on.
  const std::size_t chunk_records = std::max<std::size_t>(1, (1 << 20) / len);
  std::string buf;
  for (std::int64_t first = 1; first <= count;) {
    const auto take =
        static_cast<std::size_t>(std::min<std::int64_t>(count - first + 1, chunk_records));
    // Cleared for each chunk, so that a file which shrank after Count leaves no names of the
    // previous chunk to match.
    buf.assign(take * len, '\0');
    const off_t at = static_cast<off_t>((first - 1) * layout_.UserRecLength);
    std::size_t got = 0;
    while (got < buf.size()) {
      ssize_t r = ::pread(fd_, buf.data() + got, buf.size() - got, at + static_cast<off_t>(got));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) dos::ThrowErrno(errno, path_);
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    for (std::size_t i = 0; i < take; ++i) {
      // NameOfRecord gives upper case, so `name` must come in upper case too. The first of several
      // equal names wins.
      if (NameOfRecord(std::string_view(buf).substr(i * len, len)) == name) {
        cached_name_ = std::string(name);
        cached_record_ = first + static_cast<std::int64_t>(i);
        return cached_record_;
      }
    }
    first += static_cast<std::int64_t>(take);
  }
  return 0;
}

CreditResult UserFile::Adjust(std::int64_t n, const CreditChange& change,
                              std::chrono::milliseconds lock_wait) {
  CreditResult result;
  // Outside the file the result keeps its initial status, kNoRecord.
  if (n < 1 || n > Count()) return result;
  const off_t at = static_cast<off_t>((n - 1) * layout_.UserRecLength);
  RangeLock lock(fd_, at, layout_.UserRecLength);
  if (!lock.Acquire(lock_wait)) {
    result.status = CreditResult::Status::kLocked;
    return result;
  }
  // Read again under the lock: a node may have changed it since the scan.
  std::string rec = ReadRecord(n);
  const bool uploader = change.side == CreditSide::kUploader;

  const auto count_at = static_cast<std::size_t>(layout_.UserUploadsPos - 1 + (uploader ? 0 : 2));
  result.old_count = dos::GetI16(rec, count_at);
  // Added in a wider type than the stored int16: 32760 + 10 gives 32770, is stored as 32767 and
  // sets clamped. 3 - 5 is stored as 0 without setting it.
  long count = static_cast<long>(result.old_count) + change.count_change;
  if (count < 0) count = 0;
  if (count > std::numeric_limits<std::int16_t>::max()) {
    count = std::numeric_limits<std::int16_t>::max();
    result.clamped = true;
  }
  result.new_count = static_cast<int>(count);
  dos::PutU16(rec, count_at, static_cast<std::uint16_t>(static_cast<std::int16_t>(count)));

  const auto bytes_at = static_cast<std::size_t>(layout_.UserBytesPos - 1 - (uploader ? 0 : 8));
  if (layout_.BbsType == 1) {
    const double old = dos::MbfDoubleToDouble(std::string_view(rec).substr(bytes_at, 8));
    result.old_bytes = result.new_bytes = old;
    if (old < 0) {
      result.bytes_left_alone = true;
    } else {
      double v = old + change.byte_factor * change.size;
      if (v < 0) v = 0;
      if (v > kMaxBytes) {
        v = kMaxBytes;
        result.clamped = true;
      }
      result.new_bytes = v;
      rec.replace(bytes_at, 8, dos::DoubleToMbfDouble(v));
    }
  } else {
    const std::int32_t old = dos::GetI32(rec, bytes_at);
    result.old_bytes = old;
    // Whole kilobytes are taken before the factor: a size of 2500 with factor -2 subtracts 4, not
    // 4.88. The limits below must come before the cast, since converting an out-of-range double to
    // an integer is undefined.
    double v = old + std::floor(change.size / 1024) * change.byte_factor;
    if (v < 0) v = 0;
    if (v > std::numeric_limits<std::int32_t>::max()) {
      v = std::numeric_limits<std::int32_t>::max();
      result.clamped = true;
    }
    result.new_bytes = v;
    dos::PutU32(rec, bytes_at, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
  }

  std::size_t put = 0;
  while (put < rec.size()) {
    ssize_t w = ::pwrite(fd_, rec.data() + put, rec.size() - put, at + static_cast<off_t>(put));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) dos::ThrowErrno(errno, path_);
    put += static_cast<std::size_t>(w);
  }
  // EINVAL means the file cannot be synchronised at all, which is no write failure. kWritten is
  // set only after this step.
  if (::fdatasync(fd_) != 0 && errno != EINVAL) dos::ThrowErrno(errno, path_);
  result.status = CreditResult::Status::kWritten;
  return result;
}

}  // namespace bbs
