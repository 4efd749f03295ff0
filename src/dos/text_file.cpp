// Sequential text files: TextReader, ReadAllLines, TextWriter.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/host_fs.h"
#include "dos/open_file.h"

namespace dos {

namespace {
constexpr int kCtrlZ = 0x1A;
}

TextReader::TextReader(const Fs& fs, std::string_view dos_path) {
  f_ = host::OpenForInput(fs, dos_path).release();
  struct stat st {};
  if (fstat(fileno(f_), &st) == 0) size_ = st.st_size;
}

TextReader::~TextReader() {
  if (f_) std::fclose(f_);
}

// Next byte without taking it; EOF at the end of the bytes or at Ctrl+Z.
int TextReader::Peek() {
  if (ended_) return EOF;
  int c = getc_unlocked(f_);
  if (c == EOF || c == kCtrlZ) {  // Ctrl+Z: the DOS end-of-file mark
    if (c == EOF && std::ferror(f_)) throw Error(kDeviceIoError, "read error");
    ended_ = true;
    return EOF;
  }
  std::ungetc(c, f_);
  return c;
}

bool TextReader::Eof() {
  return Peek() == EOF;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (ended_) return false;
  // Bytes are taken straight from the stream (this runs over whole listings);
  // only a CR not followed by LF needs a byte put back.
  for (bool first = true;; first = false) {
    int c = getc_unlocked(f_);
    if (c == EOF || c == kCtrlZ) {
      if (c == EOF && std::ferror(f_)) throw Error(kDeviceIoError, "read error");
      ended_ = true;
      return !first;
    }
    if (c == '\n') return true;
    if (c == '\r') {
      int next = getc_unlocked(f_);
      if (next != '\n' && next != EOF) std::ungetc(next, f_);
      return true;
    }
    // A file without line ends (or a hostile one) is taken in pieces of
    // the longest line, so memory stays bounded and no byte is lost.
    if (line.size() == kMaxLineLength) {
      std::ungetc(c, f_);
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

std::string TextReader::ReadLineOrThrow() {
  std::string line;
  if (!ReadLine(line)) throw Error(kInputPastEnd, "input past end of file");
  return line;
}

std::int64_t TextReader::Size() const {
  return size_;
}

std::vector<std::string> ReadAllLines(const Fs& fs, std::string_view dos_path) {
  TextReader r(fs, dos_path);
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  return lines;
}

TextWriter::TextWriter(const Fs& fs, std::string_view dos_path, Mode mode) {
  path_ = fs.HostPath(dos_path);
  host::RefuseReadOnly(path_, dos_path);
  // Append reads the last byte (Ctrl+Z test), so it needs read access too.
  int flags = O_CREAT | (mode == Mode::kAppend ? (O_RDWR | O_APPEND) : (O_WRONLY | O_TRUNC));
  int fd = OpenRegular(path_, flags, dos_path);
  if (mode == Mode::kAppend) {
    // A file that ends in Ctrl+Z would hide everything appended after it.
    struct stat st {};
    char last = 0;
    if (fstat(fd, &st) == 0 && st.st_size > 0 && pread(fd, &last, 1, st.st_size - 1) == 1 &&
        last == kCtrlZ) {
      if (ftruncate(fd, st.st_size - 1) != 0) {
        int err = errno;
        ::close(fd);
        ThrowErrno(err, dos_path);
      }
    }
  }
  f_ = fdopen(fd, mode == Mode::kAppend ? "ab" : "wb");
  if (f_ == nullptr) {
    int err = errno;
    ::close(fd);
    ThrowErrno(err, dos_path);
  }
}

TextWriter::~TextWriter() {
  if (f_) std::fclose(f_);
}

void TextWriter::Write(std::string_view text) {
  if (f_ == nullptr) throw Error(kBadFileNumber, path_ + " is closed");
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f_) != text.size()) {
    ThrowErrno(errno, path_);
  }
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Close() {
  if (f_ == nullptr) return;
  std::FILE* f = f_;
  f_ = nullptr;
  int err = 0;
  if (std::fflush(f) != 0) err = errno;
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (err != 0) ThrowErrno(err, path_);
}

}  // namespace dos
