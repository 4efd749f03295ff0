// ItemReader: INPUT # on a sequential file.
//
//   CONFIG.CFG:   "C:\PCB\DIR1", 12 , "Name, with comma"x,  ,7<CR><LF>
//   items:        C:\PCB\DIR1 | 12 | Name, with comma | (empty = 0) | 7
#include <cmath>
#include <cstdlib>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/open_file.h"
#include "dos/val.h"

namespace dos {

namespace {

constexpr int kCtrlZ = 0x1A;

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}

}  // namespace

ItemReader::ItemReader(const Fs& fs, std::string_view dos_path) {
  f_ = host::OpenForInput(fs, dos_path).release();
}

ItemReader::~ItemReader() {
  if (f_) std::fclose(f_);
}

int ItemReader::Peek() {
  if (ended_) return EOF;
  int c = std::getc(f_);
  if (c == EOF || c == kCtrlZ) {
    if (c == EOF && std::ferror(f_)) throw Error(kDeviceIoError, "read error");
    ended_ = true;
    return EOF;
  }
  std::ungetc(c, f_);
  return c;
}

int ItemReader::Get() {
  int c = Peek();
  if (c != EOF) std::getc(f_);
  return c;
}

void ItemReader::SkipLineEnd(int c) {
  if (c == '\r' && Peek() == '\n') Get();
}

bool ItemReader::Eof() {
  return Peek() == EOF;
}

std::string ItemReader::ReadItem() {
  if (Peek() == EOF) throw Error(kInputPastEnd, "input past end of file");
  while (IsBlank(Peek())) Get();
  std::string item;
  if (Peek() == '"') {
    Get();
    for (;;) {
      int c = Peek();
      // An unclosed quote ends with its line, so one bad item cannot eat the file.
      if (c == EOF || c == '"' || c == '\r' || c == '\n' || item.size() == kMaxLineLength) break;
      item.push_back(static_cast<char>(Get()));
    }
    if (Peek() == '"') Get();
    // Whatever follows the closing quote up to the separator is dropped.
    for (;;) {
      int c = Get();
      if (c == EOF || c == ',') break;
      if (c == '\r' || c == '\n') {
        SkipLineEnd(c);
        break;
      }
    }
    return item;
  }
  for (;;) {
    if (item.size() == kMaxLineLength && Peek() != EOF && Peek() != ',' && Peek() != '\r' &&
        Peek() != '\n') {
      break;  // the rest is the next item
    }
    int c = Get();
    if (c == EOF || c == ',') break;
    if (c == '\r' || c == '\n') {
      SkipLineEnd(c);
      break;
    }
    item.push_back(static_cast<char>(c));
  }
  while (!item.empty() && IsBlank(static_cast<unsigned char>(item.back()))) item.pop_back();
  return item;
}

std::string ItemReader::ReadString() {
  return ReadItem();
}

double ItemReader::ReadNumber() {
  const std::string item = ReadItem();
  const double v = Val(item);
  if (!std::isfinite(v)) throw Error(kOverflow, item);
  return v;
}

std::string ItemReader::ReadLine() {
  if (Peek() == EOF) throw Error(kInputPastEnd, "input past end of file");
  std::string line;
  for (;;) {
    if (line.size() == kMaxLineLength && Peek() != '\r' && Peek() != '\n')
      break;  // rest: next line
    int c = Get();
    if (c == EOF) break;
    if (c == '\r' || c == '\n') {
      SkipLineEnd(c);
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace dos
