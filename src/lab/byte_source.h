// Random reads of an upload's bytes, from a host file or from memory, so
// that type detection reads only the head, the tail and the central
// directory of a large archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lab {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::int64_t Size() const = 0;
  // Up to n bytes from the 0-based offset; fewer (or none) past the end.
  virtual std::string Read(std::int64_t offset, std::size_t n) const = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::string Read(std::int64_t offset, std::size_t n) const override;

 private:
  std::string bytes_;
};

// Owns a read-only descriptor of a host file; throws dos::Error when it
// cannot be opened.
class HostFileSource : public ByteSource {
 public:
  explicit HostFileSource(const std::string& host_path);
  ~HostFileSource() override;
  HostFileSource(const HostFileSource&) = delete;
  HostFileSource& operator=(const HostFileSource&) = delete;
  std::int64_t Size() const override { return size_; }
  std::string Read(std::int64_t offset, std::size_t n) const override;

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace lab
