/*
 * Reads and sets file dates through dos::Fs, keeping no state between calls. The list is collected
 * as one text and written even when the search fails, the error following afterwards. Setting a
 * date checks the words and gathers the files before changing the first one, and reports refusals
 * through an error text; the other two operations throw dos::Error.
 */
#include "outside/duvarir.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/dos_names.h"

namespace outside {

namespace {

constexpr const char* kDateList = "DUVARIR.DAT";

bool ToNumber(std::string_view s, int& v) {
  // Four digits at most keep the value within 9999, so the sum cannot overflow; signs and blanks
  // are refused.
  if (s.empty() || s.size() > 4) return false;
  v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// The month indexes the table and must be 1 to 12. February has 29 days in 2000 but 28 in 2100.
int DaysInMonth(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::string DateListLine(const dos::DirEntry& e) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d  %02d:%02d:%02d", e.time.month, e.time.day,
                e.time.year, e.time.hour, e.time.minute, e.time.second);
  // Name in 1-12, date from 26, time from 38; the size comes last so that
  // no size can move a column.
  return dos::LeftAlign(e.name, 12) + std::string(13, ' ') + stamp + "  " + std::to_string(e.size);
}

int WriteDateList(const dos::Fs& fs, std::string_view arg) {
  // This header has 18 characters, short enough for readers to skip it as no file line.
  std::string text = "DUVARIR file dates\r\n";
  int count = 0;
  std::string error;
  try {
    std::string pattern = dos::FilePattern(fs, arg);
    for (const auto& e : fs.Find(pattern)) {
      text += DateListLine(e) + "\r\n";
      ++count;
    }
  } catch (const dos::Error& e) {
    error = e.what();
  }
  text += dos::RightAlign(std::to_string(count), 6) + " file(s)\r\n";
  dos::WriteAllBytes(fs, kDateList, text);
  // Whatever the search reported, the caller gets kPathNotFound with the argument as typed, and
  // only once the new list is in place.
  if (!error.empty()) throw dos::Error(dos::kPathNotFound, std::string(arg));
  return count;
}

bool TouchFile(const dos::Fs& fs, std::string_view file, std::string_view month_text,
               std::string_view day_text, std::string_view year_text, std::string& error) {
  int month = 0, day = 0, year = 0;
  if (!ToNumber(month_text, month) || !ToNumber(day_text, day) || !ToNumber(year_text, year) ||
      (year_text.size() != 2 && year_text.size() != 4)) {
    error = "Invalid date";
    return false;
  }
  // 95 becomes 1995, while 79 gives 1979, below 1980, and so becomes 2079.
  if (year_text.size() == 2) {
    year += 1900;
    if (year < 1980) year += 100;
  }
  // A DOS date counts years from 1980 in 7 bits, hence 2107 as the last. The month is tested
  // before DaysInMonth uses it as an index.
  if (month < 1 || month > 12 || year < 1980 || year > 2107 || day < 1 ||
      day > DaysInMonth(month, year)) {
    error = "Invalid date";
    return false;
  }
  std::vector<std::string> files;
  if (dos::HasWildcards(dos::SplitDosPath(file).name)) {
    for (auto& m : dos::MatchingFiles(fs, file)) files.push_back(std::move(m.path));
  } else if (fs.Exists(file) && !fs.IsDirectory(file)) {
    files.emplace_back(file);
  }
  if (files.empty()) {
    error = "File not found - " + std::string(file);
    return false;
  }
  for (const auto& f : files) {
    // The present stamp is read first because SetFileTime takes date and time together.
    dos::DosDateTime t = fs.GetFileTime(f);
    t.year = year;
    t.month = month;
    t.day = day;
    fs.SetFileTime(f, t);
  }
  return true;
}

void CopyFileDate(const dos::Fs& fs, std::string_view source, std::string_view target) {
  if (!fs.Exists(source)) throw dos::Error(dos::kFileNotFound, std::string(source));
  if (!fs.Exists(target)) throw dos::Error(dos::kFileNotFound, std::string(target));
  fs.SetFileTime(target, fs.GetFileTime(source));
}

}  // namespace outside
