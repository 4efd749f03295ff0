// ItemReader: INPUT # on a sequential file.
//
//   CONFIG.CFG:   "C:\PCB\DIR1", 12 , "Name, with comma"x,  ,7<CR><LF>
//   items:        C:\PCB\DIR1 | 12 | Name, with comma | (empty = 0) | 7
#include <cmath>
#include <cstdlib>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/open_file.h"

namespace dos {

namespace {

constexpr int kCtrlZ = 0x1A;

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}

// VAL: the leading number of a text (blanks are ignored anywhere in it,
// "&H" and "&O" are hex and octal), 0 when there is none.
double Val(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  }
  if (s.size() >= 2 && s[0] == '&') {
    int base = 8;
    std::size_t start = 1;
    if (s[1] == 'H' || s[1] == 'h')
      base = 16, start = 2;
    else if (s[1] == 'O' || s[1] == 'o')
      start = 2;
    long v = std::strtol(s.c_str() + start, nullptr, base);
    // The classic hex and octal forms are 16-bit signed integers.
    if (v >= 0 && v <= 0xFFFF && v > 0x7FFF) v -= 0x10000;
    return static_cast<double>(v);
  }
  // Take sign, digits, one point and an exponent (E or D) by hand so that
  // strtod's extras (hex floats, "inf", "nan") are not numbers here.
  std::size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      num += c;
      digits = true;
    } else if (c == '.' && !point) {
      num += c;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    std::size_t k = j;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') exp += s[k++];
    if (k > j) num += exp;
  }
  double v = std::strtod(num.c_str(), nullptr);
  if (!std::isfinite(v)) throw Error(kOverflow, std::string(text));
  return v;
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
      if (c == EOF || c == '"' || c == '\r' || c == '\n') break;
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
  return Val(ReadItem());
}

std::string ItemReader::ReadLine() {
  if (Peek() == EOF) throw Error(kInputPastEnd, "input past end of file");
  std::string line;
  for (;;) {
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
