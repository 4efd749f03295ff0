#include "dos/val.h"

#include <cstdlib>
#include <string>

namespace dos {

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
  return std::strtod(num.c_str(), nullptr);
}

}  // namespace dos
