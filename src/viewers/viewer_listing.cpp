/*
 * Turns an archiver's printed output into fixed-width lines and reads names, CRCs and sizes back
 * out of them by column. BuildListing finds the bounds of the member area; IsMemberLine then
 * relies on those bounds and on the date column to tell members from other text. The row passed
 * later must be the one the listing was built with. Columns count from 1 and include the leading
 * tag character.
 */
#include "viewers/viewer_listing.h"

#include <cstdlib>

#include "screen/text_case.h"

namespace viewers {

namespace {

// A column below 1 or past the end gives an empty string.
std::string Mid(const std::string& s, int col, int len) {
  auto c = static_cast<std::size_t>(col - 1);
  if (col < 1 || c >= s.size()) return {};
  return s.substr(c, static_cast<std::size_t>(len));
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A tab adds at least one blank: after "AB" it fills up to length 8, and at length 8 it goes on to
// 16.
std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      do {
        out += ' ';
      } while (out.size() % 8 != 0);
    } else {
      out += c;
    }
  }
  return out;
}

// The first blank of each text is the tag position, since it is compared with the stored line.
const char* HeaderOf(int row) {
  switch (row) {
    case 1:
      return "  Length";
    case 2:
    case 4:
      return " Filename";
    case 3:
      return "   Name";
    case 5:
      return " Name  ";
    case 6:
      return "  Name ";
    default:
      return "";
  }
}

// The date column of a row's member lines in the stored line.
int DateColumnOf(int row) {
  switch (row) {
    case 1:
      return 33;
    case 2:
      return 43;
    case 3:
      return 44;
    case 4:
      return 52;
    case 5:
      return 26;
    case 6:
      return 41;
    default:
      return 0;
  }
}

}  // namespace

ViewerListing BuildListing(const std::vector<std::string>& output, const ArchiverRow& row) {
  ViewerListing l;
  bool header_seen = false;
  const std::string header = HeaderOf(row.number);
  for (const auto& raw : output) {
    if (l.lines.size() >= kMaxViewerLines) break;
    std::string stored = " " + ExpandTabs(raw);
    // " --- " becomes " --w- ", which moves the rest of the line one column to the right. This
    // comes before the resize, so the line still ends up 100 long.
    if (row.number == 1 && header_seen && stored.size() >= 60 &&
        stored.compare(55, 5, " --- ") == 0)
      stored.insert(58, "w");
    stored.resize(100, ' ');
    if (!header_seen && !header.empty() && stored.compare(0, header.size(), header) == 0) {
      header_seen = true;
      // With the header at index 5, the member area starts at index 7.
      l.first_file_line = static_cast<int>(l.lines.size()) + 2;
    }
    l.lines.push_back(stored);
  }
  // Output that ends before the member area could start has no members.
  if (l.first_file_line >= static_cast<int>(l.lines.size())) l.first_file_line = -1;
  l.last_file_line = static_cast<int>(l.lines.size());
  if (l.first_file_line >= 0) {
    for (int i = l.first_file_line; i < static_cast<int>(l.lines.size()); ++i) {
      std::string t = Trim(l.lines[static_cast<std::size_t>(i)].substr(1));
      if (t.rfind("---", 0) == 0) {
        l.last_file_line = i;
        break;
      }
    }
  }
  return l;
}

bool IsMemberLine(const ViewerListing& l, int index, const ArchiverRow& row) {
  if (l.first_file_line < 0 || index < l.first_file_line || index >= l.last_file_line) return false;
  const std::string& s = l.lines[static_cast<std::size_t>(index)];
  int dc = DateColumnOf(row.number);
  std::string d = Mid(s, dc, 3);
  if (d.size() < 3 || d[0] < '0' || d[0] > '9' || (d[2] != '-' && d[2] != '/')) return false;
  std::string name = MemberNameOf(s, row);
  return !name.empty() && name.back() != '/';
}

std::string MemberNameOf(const std::string& stored, const ArchiverRow& row) {
  std::string name = screen::UpperCase(Trim(Mid(stored, row.name_col, row.name_len)));
  // "README   TXT" gives README.TXT: the first 8 characters are trimmed and the ninth is dropped.
  if (row.number == 5 && name.size() > 8) {
    std::string base = Trim(name.substr(0, 8));
    std::string ext = name.size() > 9 ? Trim(name.substr(9)) : "";
    name = ext.empty() ? base : base + "." + ext;
  }
  return name;
}

std::string CrcOf(const std::string& stored, const ArchiverRow& row) {
  return screen::UpperCase(Trim(Mid(stored, row.crc_col, row.crc_len)));
}

double SizeOf(const std::string& stored, const ArchiverRow& row) {
  return std::atof(Trim(Mid(stored, row.size_col, row.size_len)).c_str());
}

std::string ListFileName(std::string name) {
  for (char& c : name) {
    if (c == '\xff') c = '?';
  }
  // "LONGFILENAME" becomes "LONGFILE.NAME".
  if (name.size() > 8 && name.find_first_of(".\\/:") == std::string::npos)
    name = name.substr(0, 8) + "." + name.substr(8);
  return name;
}

}  // namespace viewers
