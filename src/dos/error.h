// DOS run-time errors: `dos::Error` carries the classic error number that
// the program's traps test and the fatal error screen shows.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dos {

// The classic run-time error numbers the program uses.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kOutOfStringSpace = 14,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kBadRecordLength = 59,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kDiskNotReady = 71,
  kPermissionDenied = 70,
  kRenameAcrossDisks = 74,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class Error : public std::runtime_error {
 public:
  Error(int number, std::string detail)
      : std::runtime_error("DOS error " + std::to_string(number) +
                           (detail.empty() ? "" : ": " + detail)),
        number_(number),
        detail_(std::move(detail)) {}
  int number() const { return number_; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string detail_;
};

// Runs `step` and ignores a dos::Error whose number is one of `expected`;
// any other error (a full disk above all) goes on to the caller. The local
// error trap of a place that expects only some errors.
template <class Step>
void IgnoreErrors(std::initializer_list<int> expected, Step&& step) {
  try {
    step();
  } catch (const Error& e) {
    for (int n : expected) {
      if (e.number() == n) return;
    }
    throw;
  }
}

// The one place errno values become DOS error numbers.
int ErrorFromErrno(int err);
// Throws dos::Error for errno `err`, naming `what` (a path, usually).
[[noreturn]] void ThrowErrno(int err, std::string_view what);

}  // namespace dos
