// DOS file services: text, item, record and atomically replaced files.
//
// Text lines end at CR LF, CR alone or LF alone, and are written with CR LF.
// A Ctrl+Z (0x1A) byte ends a text file, as DOS editors left it.
// Item files are read as the classic INPUT # does. Record files hold fixed
// records numbered from 1. All paths are DOS paths resolved through `Fs`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/paths.h"

namespace dos {

// The longest line (or item) a text file gives in one piece, the longest
// string DOS BASIC had; the rest of a longer line comes as the next one.
inline constexpr std::size_t kMaxLineLength = 32767;

// open(2) of a host file for the file services: only a regular file (or a
// new one, with O_CREAT) is opened; a FIFO, device, socket or directory is
// Error(75), found without blocking (a FIFO's open would wait for ever).
// Returns the descriptor (close-on-exec, blocking).
int OpenRegular(const std::string& host_path, int flags, std::string_view what,
                unsigned mode = 0666);

// Sequential text input (OPEN FOR INPUT + LINE INPUT).
class TextReader {
 public:
  TextReader(const Fs& fs, std::string_view dos_path);  // Error(53) when missing
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool Eof();                        // EOF() as the program tests it
  bool ReadLine(std::string& line);  // false at end of file
  std::string ReadLineOrThrow();     // Error(62) at end of file
  std::int64_t Size() const;

 private:
  std::FILE* f_ = nullptr;
  std::int64_t size_ = 0;
  bool ended_ = false;
  int Peek();
};

// Reads a whole text file; missing file: Error(53).
std::vector<std::string> ReadAllLines(const Fs& fs, std::string_view dos_path);

// Item input with the INPUT # rules: leading blanks skipped; an item ends at
// a comma or a line end; a quoted item keeps commas and ends at the closing
// quote; an empty numeric item is 0; reading past the end is Error(62).
class ItemReader {
 public:
  ItemReader(const Fs& fs, std::string_view dos_path);
  ~ItemReader();
  ItemReader(const ItemReader&) = delete;
  ItemReader& operator=(const ItemReader&) = delete;

  bool Eof();
  std::string ReadString();
  double ReadNumber();  // text that is not a number: the number part (VAL), 0 if none
  // Whole next line (LINE INPUT) mixed with items.
  std::string ReadLine();

 private:
  std::FILE* f_ = nullptr;
  bool ended_ = false;  // end of the bytes or a Ctrl+Z seen
  int Get();
  int Peek();
  void SkipLineEnd(int c);  // after reading c (CR or LF): eats the LF of CR LF
  std::string ReadItem();
};

// Sequential text output (OPEN FOR OUTPUT / APPEND + PRINT #).
class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  // A read-only file is Error(75). Appending first drops a Ctrl+Z that
  // ends the file, or the new lines would be hidden behind it.
  TextWriter(const Fs& fs, std::string_view dos_path, Mode mode = Mode::kCreate);
  ~TextWriter();  // closes (errors on close are lost: call Close() to see them)
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view text);  // text + CR LF
  void Write(std::string_view text);      // no line end
  void Close();                           // flushes; Error(61) on a full disk

 private:
  std::FILE* f_ = nullptr;
  std::string path_;
};

// Fixed-length record file (OPEN FOR RANDOM ... LEN = n), records from 1.
class RecordFile {
 public:
  enum class Mode { kReadWrite, kReadOnly };
  // Creates the file in read-write mode (a read-only file is Error(75));
  // read-only mode needs it (53). Length 0 or over 32767: Error(59).
  RecordFile(const Fs& fs, std::string_view dos_path, std::size_t record_length,
             Mode mode = Mode::kReadWrite);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::size_t record_length() const { return len_; }
  std::int64_t Count() const;  // LOF / record length (whole records)
  // GET: a record past the end reads as zero bytes (as on DOS). n < 1: 63.
  std::string Get(std::int64_t n) const;
  // PUT: pads (NUL) or cuts `data` to the record length. n < 1: 63; in
  // read-only mode: 54.
  void Put(std::int64_t n, std::string_view data);
  void Flush();

 private:
  int fd_ = -1;
  std::size_t len_;
  std::string path_;
  bool read_only_ = false;
};

// Writes a file that replaces another: a temporary file in the same
// directory, flushed with fsync and renamed over the target on Commit().
// Destroyed without Commit(), the temporary is removed and the old file
// stays whole. The temporary is ".NAME.tmpXXXXXX", which is no 8.3 name, so
// DOS searches never see it. A replaced file keeps its permissions.
// kScratch (work files rebuilt from the listing whenever in doubt) still
// replaces by rename but skips both fsyncs.
class AtomicWriter {
 public:
  enum class Durability { kDurable, kScratch };
  AtomicWriter(const Fs& fs, std::string_view dos_path,
               Durability durability = Durability::kDurable);  // read-only target: 75
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  void Write(std::string_view bytes);     // Error(61) on a full disk
  void WriteLine(std::string_view text);  // text + CR LF
  void Commit();

 private:
  int fd_ = -1;
  std::string tmp_path_;
  std::string target_path_;
  std::int64_t written_ = 0;
  std::int64_t flushing_from_ = 0;  // bytes before it are already on their way to disk
  bool committed_ = false;
  bool durable_ = true;
  Fs::WriteFault fault_;  // the file system's test fault, if any
};

// Whole-file helpers.
std::string ReadAllBytes(const Fs& fs, std::string_view dos_path);                    // Error(53)
void WriteAllBytes(const Fs& fs, std::string_view dos_path, std::string_view bytes);  // atomic
// Copies through an AtomicWriter (a copy onto itself loses nothing) and
// keeps the file time.
void CopyFile(const Fs& fs, std::string_view from, std::string_view to);
// Gives the file `from` the second name `to` (a hard link: no byte is
// copied, the file time is the file's own). False, with nothing changed,
// where that cannot or should not be done: `to` exists, another file
// system, one without links, or a file that has other names already (a
// link count someone else relies on); the caller then copies.
bool LinkFile(const Fs& fs, std::string_view from, std::string_view to);

}  // namespace dos
