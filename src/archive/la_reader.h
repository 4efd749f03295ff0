// A thin reader over libarchive. libarchive declares a global
// `struct archive`, which clashes with this layer's namespace, so its
// headers are included only in la_reader.cpp.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace la_reader {

enum class Kind { kRar, kLha, k7z, kCab };

struct Entry {
  std::string name_utf8;  // may be empty when libarchive cannot convert it
  std::string name_raw;
  std::uint64_t size = 0;
  std::time_t mtime = 0;
  bool is_file = false, is_dir = false;
  bool is_link = false;  // symlink, hard link or any other type
  bool encrypted = false;
  unsigned perm = 0644;
};

class Reader {
 public:
  static std::unique_ptr<Reader> Open(const std::string& path, Kind kind);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  int Next(Entry& e);  // 1 an entry, 0 the end, -1 an error
  // 1 a block (data, len at offset), 0 the member's end, -1 an error.
  int Data(const char*& data, std::size_t& len, std::int64_t& offset);
  std::int64_t BytesConsumed();
  std::string Error();

 private:
  Reader() = default;
  void* a_ = nullptr;
};

}  // namespace la_reader
