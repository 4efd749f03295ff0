// Expected files of a batch run: listings built from entries, and the .IDX
// records computed here on their own (name in directory form, DOS date,
// offset of the first line) so that a writer fault shows as a difference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/commands_site.h"

namespace commands_test {

struct Entry {
  std::string name, date, desc;
  std::vector<std::string> cont;
  long size = 1;
};

inline std::string EntryText(const Entry& e) {
  std::string t = Line(e.name, e.size, e.date, e.desc) + "\r\n";
  for (const auto& c : e.cont) t += Cont(c) + "\r\n";
  return t;
}

inline std::string ListingText(const std::vector<Entry>& entries, const std::string& header = "") {
  std::string t = header.empty() ? "" : header + "\r\n";
  for (const auto& e : entries) t += EntryText(e);
  return t;
}

// The entry records of the .IDX (record 2 onward) for the listing text.
inline std::string IdxEntryRecords(const std::vector<Entry>& entries, std::size_t header_bytes) {
  std::string out;
  std::size_t offset = header_bytes;
  for (const auto& e : entries) {
    std::string rec(16, '\0');
    std::string base = e.name, ext;
    if (auto dot = e.name.find('.'); dot != std::string::npos) {
      base = e.name.substr(0, dot);
      ext = e.name.substr(dot + 1);
    }
    std::string dir = base;
    dir.resize(8, ' ');
    ext.resize(3, ' ');
    rec.replace(0, 11, dir + ext);
    int month = std::stoi(e.date.substr(0, 2)), day = std::stoi(e.date.substr(3, 2));
    int year = std::stoi(e.date.substr(6, 2));
    year += year < 80 ? 2000 : 1900;
    const int dos = ((year - 1980) << 9) | (month << 5) | day;
    rec[11] = static_cast<char>(dos & 0xFF);
    rec[12] = static_cast<char>(dos >> 8);
    rec[13] = static_cast<char>(offset & 0xFF);
    rec[14] = static_cast<char>((offset >> 8) & 0xFF);
    rec[15] = static_cast<char>((offset >> 16) & 0xFF);
    out += rec;
    offset += EntryText(e).size();
  }
  return out;
}

}  // namespace commands_test
