/*
 * Converts text at run time between CP437 and UTF-8, both ways through kCp437ToUnicode; the round
 * trip isn't exact for 0x00, which is shown as a blank and comes back as 0x20.
 */
#include "dos/cp437.h"

namespace dos {

std::string Cp437CharToUtf8(unsigned char c) {
  char32_t cp = kCp437ToUnicode[c];
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes are enough, as no table entry is above 0xFFFF: 0xDB is U+2588 and becomes E2 96
    // 88.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    auto c = static_cast<unsigned char>(ch);
    // Line ends and tabs stay control characters in a host text file.
    if (c == '\r' || c == '\n' || c == '\t')
      out += ch;
    else
      out += Cp437CharToUtf8(c);
  }
  return out;
}

std::string Utf8ToCp437(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80             ? 1
                      : (b & 0xE0) == 0xC0 ? 2
                      : (b & 0xF0) == 0xE0 ? 3
                      : (b & 0xF8) == 0xF0 ? 4
                                           : 1;
    // A lead byte whose sequence runs past the end counts as one byte and becomes '?', so s[i + k]
    // stays inside the text.
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? b : (len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07);
    for (std::size_t k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    int c = (len == 1 && b >= 0x80) ? -1 : UnicodeToCp437(cp);
    out += c < 0 ? '?' : static_cast<char>(c);
    i += len;
  }
  return out;
}

}  // namespace dos
