// A BBS log read line by line from any byte offset, without holding the
// file: the transfer log and the caller logs grow to hundreds of megabytes
// and are written by the BBS while they are read.
//
// Lines end at CR LF, CR or LF; the last line may lack its end. Bytes are
// kept as they are (CP437, NULs and other binary junk included: the screen
// shows them as glyphs); a line longer than kMaxLine keeps its first
// kMaxLine bytes and the rest up to its end is skipped, so one runaway
// record never takes the memory. Owns one file descriptor and a buffer of
// kBuffer bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/paths.h"

namespace reports {

class LogReader {
 public:
  static constexpr std::size_t kMaxLine = 1024;
  static constexpr std::size_t kBuffer = std::size_t{64} * 1024;

  // Opens a DOS path; dos::Error 53 when it is missing.
  LogReader(const dos::Fs& fs, std::string_view dos_path);
  ~LogReader();
  LogReader(const LogReader&) = delete;
  LogReader& operator=(const LogReader&) = delete;

  // The size when opened (a log the BBS appends to meanwhile is read up to
  // what is there; Size() stays the opening size for the percentages).
  std::int64_t Size() const { return size_; }
  // Offset of the next line.
  std::int64_t Tell() const { return pos_; }
  // Reading goes on at byte `offset` (clamped to 0..end).
  void Seek(std::int64_t offset);
  bool Eof();
  // The next line without its end; false at the end of the file.
  bool ReadLine(std::string& line);

 private:
  bool Fill();  // false at the end of the file
  int fd_ = -1;
  std::int64_t size_ = 0;
  std::int64_t pos_ = 0;  // offset of buf_[at_]
  std::string buf_;
  std::size_t at_ = 0, end_ = 0;
  std::int64_t buf_start_ = 0;  // file offset of buf_[0]
};

}  // namespace reports
