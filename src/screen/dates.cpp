/*
 * Converts listing dates between text forms and into day numbers that can be compared. The work is
 * done by fixed character positions, so the two-digit fields and their separators must stand where
 * MM-DD-YY has them.
 */
#include "screen/dates.h"

#include "dos/val.h"
#include "dos/clock.h"
#include "screen/format.h"

namespace screen {

double DateToDays(std::string_view date) {
  if (date.size() <= 7) return 0;
  double y = dos::Val(date.substr(date.size() - 2));
  if (y < 70) y += 100;
  double days = y * 365;
  double m = dos::Val(date.substr(0, 2));
  if (m > 0 && m < 13) {
    auto mi = static_cast<std::size_t>(m);
    // "03-15-95" gives 95 * 365 + 59 + 15 = 34749.
    days += dos::Val(kMonthTable.substr((mi - 1) * 3, 3));
  }
  days += dos::Val(date.substr(3, 2));
  return days;
}

void ConvertDateFormat(std::string& date, int direction, int date_format) {
  if (dos::Val(date) == 0) return;
  if (date.size() == 10) date = date.substr(0, 6) + date.substr(8, 2);
  if (date_format == 0 || date.size() != 8) return;
  if (date_format == 1) {
    // The three characters taken from the front bring their own dash: "03-15-95" becomes
    // "15-03-95". The same swap undoes itself, so direction does not matter here.
    date = date.substr(3, 2) + "-" + date.substr(0, 3) + date.substr(6, 2);
  } else if (direction == 1) {
    date = date.substr(6, 2) + "-" + date.substr(0, 5);
  } else {
    date = date.substr(3, 5) + "-" + date.substr(0, 2);
  }
}

std::string TodayShort(const dos::Clock& clock) {
  std::string d = clock.DateText();
  return d.substr(0, 6) + d.substr(8, 2);
}

}  // namespace screen
