// The BBS's user file, read and changed in place while the BBS runs.
//
// A random file of UserRecLength-byte records (record n at (n - 1) x length);
// positions are 1-based within the record:
//
//   1                 user name: BbsType 1 25 characters blank-padded;
//                     2 a length byte then the name; 3 30 characters,
//                     ended by the first NUL; 4 no name is read
//   UserUploadsPos    uploads   (int16, little-endian)
//   UserUploadsPos+2  downloads (int16, little-endian)
//   UserBytesPos      uploaded bytes: BbsType 1 an 8-byte MBF double,
//                     other types kilobytes as int32
//   UserBytesPos-8    downloaded bytes, the same encoding
//
// `UserFile` owns the open file. It never rewrites the file: a credit change
// takes an fcntl write lock of that one record's bytes, reads the record
// again, changes the two fields and writes the record back, so a BBS node
// changing another record meanwhile loses nothing. Counters stop at the ends
// of their range instead of wrapping (the result says when one did).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/paths.h"

namespace bbs {

struct UserFileLayout {
  int BbsType = 1;
  int UserRecLength = 0;
  int UserUploadsPos = 0;  // 1-based
  int UserBytesPos = 0;    // 1-based
  std::string BbsHome;     // "..\" in a BbsType 3 name is taken from here
};

enum class CreditSide { kUploader, kDownloader };

// AdjustUserCredit's arguments: count + count_change (at least 0); bytes +
// byte_factor x size (BbsType 1) or + int(size / 1024) x byte_factor
// kilobytes (other types), at least 0.
struct CreditChange {
  CreditSide side = CreditSide::kUploader;
  int count_change = 0;
  double byte_factor = 0;
  double size = 0;
};

struct CreditResult {
  enum class Status { kWritten, kLocked, kNoRecord };
  Status status = Status::kNoRecord;
  int old_count = 0, new_count = 0;
  double old_bytes = 0, new_bytes = 0;  // bytes (type 1) or kilobytes
  bool clamped = false;                 // a counter stopped at the end of its range
  bool bytes_left_alone = false;        // a negative MBF value is not touched
};

class UserFile {
 public:
  // Opens the file for reading and writing: dos::Error 53 when missing,
  // 75 when read-only. Positions that do not fit the record: dos::Error 59.
  UserFile(const dos::Fs& fs, std::string_view dos_path, UserFileLayout layout);
  ~UserFile();
  UserFile(const UserFile&) = delete;
  UserFile& operator=(const UserFile&) = delete;

  std::int64_t Count() const;  // whole records
  std::string ReadRecord(std::int64_t n) const;
  // UserNameOfRecord: the record's user name, upper-cased ("" for type 4).
  std::string NameOfRecord(std::string_view record) const;

  // FindUserRecord: the record number of the user, 0 when none. The last
  // hit is cached, so the same name again costs no scan.
  std::int64_t Find(std::string_view name);

  // AdjustUserCredit on record n. Waits up to `lock_wait` for a node that
  // holds the record's lock; then kLocked and nothing is written.
  CreditResult Adjust(std::int64_t n, const CreditChange& change,
                      std::chrono::milliseconds lock_wait = std::chrono::seconds(5));

  const UserFileLayout& layout() const { return layout_; }

 private:
  int fd_ = -1;
  std::string path_;
  UserFileLayout layout_;
  std::string cached_name_;
  std::int64_t cached_record_ = 0;
};

}  // namespace bbs
