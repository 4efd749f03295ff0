/*
 * Builds the fixed-column lines of a file listing by padding each column and joining them with
 * blanks.
 */
#include "demo/listing_text.h"

#include <chrono>
#include <cstdio>

namespace zolt::demo {

namespace {

std::string Left(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}

std::string Right(const std::string& s, std::size_t w) {
  // Unlike Left, this never cuts: a value wider than the column keeps all its digits and pushes
  // the rest of the line right.
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

}  // namespace

std::string FirstLine(const std::string& name, const std::string& size, const std::string& date,
                      const std::string& desc) {
  // The columns and gaps take 12 + 1 + 8 + 2 + 8 + 2 = 33 characters, which puts the description
  // at column 34.
  return Left(name, 12) + " " + Right(size, 8) + "  " + Left(date, 8) + "  " + desc;
}

std::string ContLine(const std::string& text) {
  return std::string(31, ' ') + "| " + text;
}

std::string ListingDate(long days) {
  using namespace std::chrono;
  year_month_day ymd{sys_days{} + std::chrono::days{days}};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()) % 100);
  return buf;
}

}  // namespace zolt::demo
