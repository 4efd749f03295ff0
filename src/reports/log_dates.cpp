/*
 * Recognises a date by character positions at the start of a text and cuts it into a sortable key
 * or its other form. DateKeyOf and OtherDateForm both get the length from DateForm but pick the
 * century themselves, so a new cut-off year must go into both. Only digits and separators are
 * checked, so month 99 passes.
 */
#include "reports/log_dates.h"

#include <cctype>

namespace reports {
namespace {

bool Digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool Separator(char c) {
  return c == '-' || c == '/';
}

// Length of the date form at the start of text: 10, 8 or 0.
std::size_t DateForm(std::string_view t) {
  if (t.size() < 8 || !Digit(t[0]) || !Digit(t[1]) || !Separator(t[2]) || !Digit(t[3]) ||
      !Digit(t[4]) || !Separator(t[5]) || !Digit(t[6]) || !Digit(t[7])) {
    return 0;
  }
  if (t.size() >= 10 && Digit(t[8]) && Digit(t[9])) return 10;
  return 8;
}

}  // namespace

std::string DateKeyOf(std::string_view t) {
  const std::size_t form = DateForm(t);
  if (form == 0) return {};
  std::string year;
  if (form == 10) {
    year = std::string(t.substr(6, 4));
  } else {
    // "03-15-79" gives 20790315 and "03-15-80" gives 19800315.
    year = (t[6] < '8' ? "20" : "19") + std::string(t.substr(6, 2));
  }
  return year + std::string(t.substr(0, 2)) + std::string(t.substr(3, 2));
}

std::string OtherDateForm(std::string_view t) {
  const std::size_t form = DateForm(t);
  if (form == 10) return std::string(t.substr(0, 6)) + std::string(t.substr(8, 2));
  if (form == 8) {
    return std::string(t.substr(0, 6)) + (t[6] < '8' ? "20" : "19") + std::string(t.substr(6, 2));
  }
  return {};
}

std::string ShortDateKey(std::string_view date) {
  if (date.size() < 8) return std::string(date);
  return std::string(date.substr(date.size() - 2)) + std::string(date.substr(0, 6));
}

}  // namespace reports
