// Large-buffer file access for the passes over whole listings and work
// files: a line reader, an appending writer and a block reader on host
// file descriptors, each owning its descriptor. Errors are dos::Error.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "dos/files.h"

namespace listing {

inline constexpr std::size_t kBulkBuffer = 1 << 20;

// Reads a text file line by line: CR LF, CR alone or LF alone end a line;
// a Ctrl+Z byte ends the file; a last line without an end still counts.
class BulkLineReader {
 public:
  explicit BulkLineReader(const std::string& host_path, std::int64_t start = 0);
  ~BulkLineReader();
  BulkLineReader(const BulkLineReader&) = delete;
  BulkLineReader& operator=(const BulkLineReader&) = delete;

  bool ReadLine(std::string& line);  // false at the end
  std::int64_t Size() const { return size_; }

 private:
  bool Fill();  // false at end of file
  int fd_ = -1;
  std::string path_;
  std::int64_t size_ = 0;
  std::string buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

// Reads the first `n` bytes of a file (fewer at its end) straight into
// `dst` in large reads; returns the bytes read.
std::size_t ReadFront(const std::string& host_path, char* dst, std::size_t n);

// Reads a file sequentially in large blocks (FILES.ZLT records).
class BulkRecordReader {
 public:
  BulkRecordReader(const std::string& host_path, std::size_t record_length);
  ~BulkRecordReader();
  BulkRecordReader(const BulkRecordReader&) = delete;
  BulkRecordReader& operator=(const BulkRecordReader&) = delete;

  // The next whole record, or an empty view at the end.
  std::string_view Next();

 private:
  int fd_ = -1;
  std::string path_;
  std::size_t len_;
  std::string buf_;
  std::size_t pos_ = 0, end_ = 0;
};

// Reads blocks by number from a record file: through a read-only mapping
// of the whole file (no copying, and jumps cost nothing after a sort), or,
// where the file cannot be mapped, a run of ascending blocks is read ahead
// in large reads and a jump costs one read.
class BlockReader {
 public:
  BlockReader(const std::string& host_path, std::size_t block_size);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // Block b (1-based); a block beyond the end of the file reads as blanks.
  std::string_view Get(std::int64_t b);
  // Whether the file is mapped; only then may GetMapped be called, from any
  // number of threads at once.
  bool mapped() const { return map_ != nullptr; }
  // Block b from the mapping; `scratch` holds a block cut short by the end.
  std::string_view GetMapped(std::int64_t b, std::string& scratch) const;

 private:
  int fd_ = -1;
  std::string path_;
  std::size_t size_;
  std::string buf_;
  std::int64_t first_ = 0, count_ = 0;  // blocks held in buf_
  std::int64_t last_ = -1;
  std::string blank_;
  std::string tail_;
  const char* map_ = nullptr;  // the mapped file, or null
  std::size_t map_size_ = 0;
};

// Writes a new file (or into an existing one at an offset) through a large
// buffer. Once more than one buffer's worth is written, full buffers go to
// the file from a thread of the writer's own, so the copying into the page
// cache overlaps the caller's work; an error of such a write is reported by
// a later Write, WriteBehind or by Close(). Close() writes the rest and
// reports errors; the destructor waits for the thread and closes quietly.
class BulkWriter {
 public:
  enum class Mode { kTruncate, kUpdate };
  BulkWriter(const std::string& host_path, Mode mode, std::int64_t offset = 0);
  ~BulkWriter();
  BulkWriter(const BulkWriter&) = delete;
  BulkWriter& operator=(const BulkWriter&) = delete;

  void Write(std::string_view bytes);
  // Writes what is buffered, then `bytes` in the background without copying
  // them: they must stay untouched until the next call of this writer
  // (WriteBehind, Wait, Close) returns.
  void WriteBehind(std::string_view bytes);
  // Until every write handed over is done; rethrows a write's error.
  void Wait();
  void Close();

 private:
  struct Job {
    const char* data = nullptr;
    std::size_t size = 0;
    std::int64_t offset = 0;
  };
  void Flush();
  void Submit(const char* data, std::size_t n);
  void Put(const Job& job) const;
  void Reserve(const Job& job);
  void TrimReserve() noexcept;
  void Run();
  void Stop() noexcept;

  int fd_ = -1;
  std::string path_;
  std::string buf_;
  std::string spare_;  // the buffer being written by the thread
  std::int64_t offset_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable cv_;
  Job job_;
  bool has_job_ = false;
  bool stop_ = false;
  std::exception_ptr error_;
  // Disk space taken ahead of the thread's writes (theirs alone).
  std::int64_t reserved_ = 0;
  bool reserving_ = true;
  bool reserved_any_ = false;
};

// Buffers output for a dos::AtomicWriter so it sees few, large writes.
class ChunkedOutput {
 public:
  explicit ChunkedOutput(dos::AtomicWriter& out) : out_(out) { buf_.reserve(kBulkBuffer); }
  // Large pieces are cut, so every write but the last is one buffer long.
  void Write(std::string_view bytes) {
    written_ += static_cast<std::int64_t>(bytes.size());
    while (buf_.size() + bytes.size() >= kBulkBuffer) {
      const std::size_t take = kBulkBuffer - buf_.size();
      buf_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      Flush();
    }
    buf_.append(bytes);
  }
  void WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
  }
  void Flush() {
    if (!buf_.empty()) out_.Write(buf_);
    buf_.clear();
  }
  std::int64_t written() const { return written_; }

 private:
  dos::AtomicWriter& out_;
  std::string buf_;
  std::int64_t written_ = 0;
};

}  // namespace listing
