// What every method decoder returns: the unpacked bytes, or why it stopped.
// A decoder never writes more than the size it was given and never reads
// past the end of its input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace archive::legacy {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

enum class DecodeStatus {
  kOk,
  kTruncated,  // the packed data ended before the stated size was reached
  kCorrupt,    // the packed data cannot have come from the method's encoder
};

struct Decoded {
  Bytes bytes;
  DecodeStatus status = DecodeStatus::kOk;
  std::string error;  // empty when status is kOk
  bool ok() const { return status == DecodeStatus::kOk; }
};

inline Decoded Fail(DecodeStatus status, std::string error) {
  return Decoded{{}, status, std::move(error)};
}
inline Decoded Truncated() {
  return Fail(DecodeStatus::kTruncated, "packed data ends early");
}
inline Decoded Corrupt(std::string why) {
  return Fail(DecodeStatus::kCorrupt, std::move(why));
}

// The output of one member: appends until the stated size is reached, then
// drops the rest, so a decoder only needs to test Full() once per symbol.
class Output {
 public:
  // Reserves at most 16 MB up front: the size comes from a header that may lie.
  explicit Output(std::size_t size) : size_(size) {
    bytes_.reserve(std::min<std::size_t>(size, std::size_t{1} << 24));
  }
  bool Full() const { return bytes_.size() >= size_; }
  std::size_t Size() const { return bytes_.size(); }
  void Put(std::uint8_t c) {
    if (bytes_.size() < size_) bytes_.push_back(c);
  }
  // Copies length bytes from distance back; bytes before the start read as
  // zero (the methods that need another fill say so themselves).
  void CopyBack(std::size_t distance, std::size_t length) {
    for (std::size_t i = 0; i < length && bytes_.size() < size_; ++i) {
      std::size_t at = bytes_.size();
      bytes_.push_back(at >= distance ? bytes_[at - distance] : 0);
    }
  }
  std::uint8_t Back(std::size_t distance) const { return bytes_[bytes_.size() - distance]; }
  Decoded Done() { return Decoded{std::move(bytes_), DecodeStatus::kOk, {}}; }

 private:
  Bytes bytes_;
  std::size_t size_;
};

}  // namespace archive::legacy
