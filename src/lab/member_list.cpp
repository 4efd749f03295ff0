/*
 * Turns the lines an archiver printed into fixed-layout text entries and reads the fields back out
 * of them. ParseListing first shifts ZIP lines into place, keeps the lines that pass IsMemberLine,
 * and cuts fields at the 1-based columns of the ArchiverRow; a line near the end then supplies
 * ratio and size. The accessors rely on the offsets ParseListing builds, and FindDescriptionFile
 * searches through MemberName.
 */
#include "lab/member_list.h"

#include <array>

#include "screen/text_case.h"

namespace lab {

namespace {

// Columns count from 1, and a field running past the line's end is clipped: column 4, length 5 of
// "ABCDE" gives "DE". A column outside the line gives an empty text.
std::string Mid(const std::string& s, int column, int length) {
  if (column < 1 || static_cast<std::size_t>(column) > s.size()) return {};
  return s.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

std::string Trim(std::string s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string RTrim(std::string s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// The ZIP listing's own shifts: a "%" at column 29 means a ratio printed
// one column further right; an attribute field "---" followed by a blank
// gets its fourth character so that the name stays at its column.
std::string AdjustZipLine(std::string line) {
  // Must come before the attribute test, whose offset 55 counts on the shifted line.
  if (line.size() >= 29 && line[28] == '%') line.erase(8, 1);
  if (line.size() >= 60 && line.compare(55, 5, " --- ") == 0) line.insert(58, "w");
  return line;
}

bool IsMemberLine(const std::string& line, const ArchiverRow& row) {
  const auto dc = static_cast<std::size_t>(row.DateColumn);
  if (line.size() < dc) return false;
  const char d = line[dc - 1];
  if (d < '0' || d > ':') return false;
  if (line.size() < dc + 2) return false;
  const char sep = line[dc + 1];
  if (sep != '-' && sep != '/') return false;
  // For type 1 a "%" must also stand three columns left of the date; the dc test keeps the index
  // from wrapping below zero.
  if (row.Type == 1 && (dc < 4 || line[dc - 4] != '%')) return false;
  return true;
}

}  // namespace

MemberList ParseListing(const std::vector<std::string>& raw, const ArchiverRow& row,
                        std::string original_size) {
  MemberList out;
  out.OriginalSize = std::move(original_size);
  std::vector<std::string> lines;
  lines.reserve(raw.size());
  for (const auto& l : raw) lines.push_back(row.Type == 1 ? AdjustZipLine(l) : l);
  for (const auto& line : lines) {
    if (!IsMemberLine(line, row)) continue;
    if (RTrim(Mid(line, row.RatioColumn, row.RatioLength)).empty()) {
      out.Members.emplace_back();
      continue;
    }
    std::string crc = Trim(Mid(line, row.CrcColumn, row.CrcLength));
    // Pads or cuts to exactly 8, because MemberName expects the name at offset 16.
    crc.resize(8, ' ');
    crc = screen::UpperCase(crc);
    std::string name;
    if (row.Type == 5) {
      name = RTrim(Mid(line, row.NameColumn, 8));
      // Skips the one column between base and extension: "GAME", five blanks and "EXE" become
      // "GAME.EXE".
      std::string ext = Mid(line, row.NameColumn + 9, 3);
      if (!ext.empty() && ext[0] != ' ') name += "." + ext;
    } else {
      name = Mid(line, row.NameColumn, row.NameLength);
    }
    std::string date = Mid(line, row.DateColumn, 8);
    date.resize(8, ' ');
    out.Members.push_back(date + crc + screen::UpperCase(Trim(name)));
  }
  // The totals line is the last line (RAR: the one before it).
  std::size_t n = lines.size();
  std::size_t total_index = row.Type == 6 ? (n >= 2 ? n - 2 : n) : (n >= 1 ? n - 1 : n);
  if (total_index < n) {
    const std::string& t = lines[total_index];
    std::string ratio = Mid(t, row.RatioColumn, row.RatioLength);
    auto b = ratio.find_first_not_of(' ');
    out.Ratio = b == std::string::npos ? std::string() : ratio.substr(b);
    out.OriginalSize = Trim(Mid(t, row.SizeColumn, row.SizeLength));
  }
  if (row.Type == 3 && out.Members.size() >= 2) out.Members.pop_back();
  return out;
}

// The length test lets an empty entry give an empty name; substr beyond the end would throw.
std::string MemberName(const std::string& e) {
  return e.size() > 16 ? e.substr(16) : "";
}
std::string MemberCrc(const std::string& e) {
  return e.size() > 8 ? e.substr(8, 8) : "";
}
std::string MemberDate(const std::string& e) {
  return e.substr(0, 8);
}

const std::string& DescriptionName(int index) {
  static const std::array<std::string, 4> kNames = {"", "FILE_ID.DIZ", "DESC.SDI", "DISK.ID"};
  return kNames[index >= 1 && index <= 3 ? static_cast<std::size_t>(index) : 0];
}

// A whole-name match on a later description name still beats an earlier partial one: with
// "DOCS/FILE_ID.DIZ" and "DISK.ID" the result is index 3.
DescriptionFile FindDescriptionFile(const std::vector<std::string>& members) {
  DescriptionFile partial;
  for (int i = 1; i <= 3; ++i) {
    const std::string& want = DescriptionName(i);
    for (const auto& m : members) {
      std::string name = MemberName(m);
      if (name == want) return {i, want};
      if (name.find(want) != std::string::npos) partial = {i, name};
    }
  }
  return partial;
}

}  // namespace lab
