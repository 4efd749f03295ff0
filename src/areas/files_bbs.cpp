/*
 * Turns FILES.BBS and master-list text into listing lines and directory entries, without opening a
 * file or drawing anything itself. ParseFilesBbsLine classifies one line; ConvertFilesBbs calls it
 * in file order and passes back the form of the last file line, without which a continuation
 * cannot be read. Sizes and dates come from the caller through ImportSource. ParseMasterListLine
 * stands apart and keeps nothing between lines.
 */
#include "areas/files_bbs.h"

#include <algorithm>
#include <cstdint>

#include "screen/format.h"

namespace areas {
namespace {

constexpr std::string_view kCommentStarts = "*`';:.,()@^-=!%?/[\\]";

// MID$(s, col, len) with 1-based columns; "" past the end.
std::string Mid(std::string_view s, int col, int len = -1) {
  // Gives "" for columns a short line does not have, so the parsers can test fixed columns without
  // checking the length first.
  if (col < 1 || static_cast<std::size_t>(col) > s.size()) return "";
  std::string_view rest = s.substr(static_cast<std::size_t>(col - 1));
  if (len >= 0 && static_cast<std::size_t>(len) < rest.size()) rest = rest.substr(0, len);
  return std::string(rest);
}

std::string RightTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string LeftTrim(std::string s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string Trim(std::string s) {
  return LeftTrim(RightTrim(std::move(s)));
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// The column a continuation line's text starts at, by the last file's form.
std::string ContinuationText(std::string_view line, int form) {
  switch (form) {
    case 1:
    case 3:
      return RightTrim(Mid(line, 34));
    case 4:
      return RightTrim(Mid(line, 36));
    default:
      // Form 2 text loses its leading blanks; the other forms keep theirs, so indented text stays
      // indented.
      return Trim(Mid(line, 14));
  }
}

// Puts `text` into `buf` at a 1-based column, cut to `width` and to the
// buffer (as the MID$ statement does).
void Place(std::string& buf, int column, int width, std::string_view text) {
  if (column < 1 || width < 1) return;
  const auto at = static_cast<std::size_t>(column - 1);
  if (at >= buf.size()) return;
  // The buffer never grows: in 45 characters, column 40 with width 8 takes at most 6.
  const std::size_t n = std::min({text.size(), static_cast<std::size_t>(width), buf.size() - at});
  buf.replace(at, n, text.substr(0, n));
}

std::string SizeText(double size) {
  if (size < 0) size = 0;
  return std::to_string(static_cast<std::int64_t>(size));
}

}  // namespace

FilesBbsLine ParseFilesBbsLine(std::string_view line, int last_form) {
  FilesBbsLine out;
  // Must come before the test for a leading blank, or an empty-looking line would count as a
  // continuation.
  if (line.empty() || IsBlank(line)) return out;
  // Unsigned, so that codes from 128 up compare as above 122 and not as negative numbers.
  const auto first = static_cast<unsigned char>(line[0]);
  if (first == ' ') {
    out.kind = FilesBbsLineKind::kContinuation;
    out.form = last_form;
    out.description = ContinuationText(line, last_form);
    return out;
  }
  if (first < 32 || first > 122 ||
      kCommentStarts.find(static_cast<char>(first)) != std::string_view::npos) {
    return out;
  }
  out.kind = FilesBbsLineKind::kFile;
  out.name = RightTrim(Mid(line, 1, 12));
  // A date such as 12-31-95 at column 24 puts "12" in columns 24-25 and the dash at index 25. Form
  // 4 is the same test one column further right.
  if (line.size() >= 26 && screen::NumberValue(Mid(line, 24, 2)) > 0 && line[25] == '-') {
    out.form = 1;
    out.date = Mid(line, 24, 8);
    out.listed_size = screen::NumberValue(Mid(line, 15, 9));
    out.description = RightTrim(Mid(line, 34));
  } else if (Mid(line, 15, 3) == "[0]") {
    out.form = 3;
    out.description = RightTrim(Mid(line, 20));
  } else if (screen::NumberValue(Mid(line, 25, 2)) > 0 && line.size() >= 27 && line[26] == '-') {
    out.form = 4;
    out.date = Mid(line, 25, 8);
    out.description = RightTrim(Mid(line, 36));
  } else {
    out.form = 2;
    out.description = Trim(Mid(line, 14));
  }
  return out;
}

std::optional<MasterListEntry> ParseMasterListLine(std::string_view line, std::string_view drive,
                                                   int name_width) {
  MasterListEntry e;
  e.files_name = "FILES.BBS";
  std::string path;
  // True for the two forms where a path without a drive always gets the master list's drive; the
  // "FILES." form gets it only when its path starts with a backslash.
  bool drive_always = true;
  const std::size_t comma = line.find(',');
  // A comma further right is taken as part of a description, and the line is tried as one of the
  // other forms.
  if (comma != std::string_view::npos && comma < 15) {
    path = Trim(std::string(line.substr(0, comma)));
    e.description = Trim(std::string(line.substr(comma + 1)));
  } else if (line.substr(0, 6) == "FILES." && line.find(':') != std::string_view::npos &&
             line.find('[') != std::string_view::npos && line.find(']') != std::string_view::npos) {
    const std::size_t colon = line.find(':');
    const std::size_t open = line.find('[', colon);
    const std::size_t close = open == std::string_view::npos ? open : line.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    // "FILES.012: \GAMES [Arcade]" with drive "D:" gives the listing FILES.012, the path
    // "D:\GAMES\" and the description "Arcade".
    e.files_name = Trim(std::string(line.substr(0, colon)));
    path = Trim(std::string(line.substr(colon + 1, open - colon - 1)));
    e.description = Trim(std::string(line.substr(open + 1, close - open - 1)));
    drive_always = false;
  } else {
    std::string t(line);
    std::replace(t.begin(), t.end(), '\t', ' ');
    t = LeftTrim(t);
    const std::size_t blank = t.find(' ');
    path = t.substr(0, blank);
    e.description = blank == std::string::npos ? "" : Trim(t.substr(blank));
  }
  // The empty test also protects path[0] and path.back() below.
  if (path.empty() || path.find('.') != std::string::npos) return std::nullopt;
  // A path that names its own drive keeps it; otherwise it is on the
  // master list's drive.
  const bool has_drive = path.size() >= 2 && path[1] == ':';
  if (!has_drive && (drive_always || path[0] == '\\')) path = std::string(drive) + path;
  if (path.back() != '\\') path += '\\';
  e.path = path;
  if (name_width >= 0 && e.description.size() > static_cast<std::size_t>(name_width)) {
    e.description.resize(static_cast<std::size_t>(name_width));
  }
  return e;
}

ImportResult ConvertFilesBbs(const std::vector<std::string>& lines, const ImportLayout& layout,
                             const ImportSource& source) {
  ImportResult r;
  const int desc_room = std::max(0, layout.DescWidth - layout.DescReserve);
  const auto cut = [&](std::string text) {
    // Counts only texts that really lose characters; file lines and continuations share this
    // limit.
    if (text.size() > static_cast<std::size_t>(desc_room)) {
      text.resize(static_cast<std::size_t>(desc_room));
      ++r.cut;
    }
    return text;
  };
  int last_form = 0;
  for (const std::string& raw : lines) {
    const FilesBbsLine l = ParseFilesBbsLine(raw, last_form);
    if (l.kind == FilesBbsLineKind::kComment) {
      if (!IsBlank(raw)) ++r.comments;
      continue;
    }
    if (l.kind == FilesBbsLineKind::kContinuation) {
      // Still 0 until the first file line. Comments do not reset it, so a continuation after a
      // comment still belongs to the file before it.
      if (last_form == 0) {
        ++r.orphans;
        continue;
      }
      const std::string text = cut(l.description);
      r.lines.push_back(layout.BbsType == 3 ? std::string(34, ' ') + text
                                            : std::string(31, ' ') + "| " + text);
      ++r.continuations;
      continue;
    }
    last_form = l.form;
    std::optional<double> size = source.Size ? source.Size(l.name) : std::nullopt;
    // Only form 1 carries a size of its own, used when the file is missing or empty on disk. In
    // the other forms a missing file is listed with size 0.
    if (l.form == 1 && (!size || *size <= 0)) size = l.listed_size;
    std::string date = l.date;
    if (l.form == 2 || l.form == 3) date = source.Date ? source.Date(l.name) : "";
    const int lead = std::max(0, layout.DescColumn - 1);
    // With the default layout the buffer starts at 45 characters and is cut to 31 below, so the
    // description begins exactly at column 32 whatever the other fields hold.
    std::string buf(static_cast<std::size_t>(std::max(layout.DescWidth, lead)), ' ');
    Place(buf, layout.NameColumn, layout.NameWidth, l.name);
    std::string sz = SizeText(size.value_or(0));
    if (static_cast<int>(sz.size()) < layout.SizeWidth) {
      // Right-aligns the size: "1234" in a width of 8 gets four blanks in front.
      sz.insert(0, static_cast<std::size_t>(layout.SizeWidth) - sz.size(), ' ');
    }
    Place(buf, layout.SizeColumn, layout.SizeWidth, sz);
    Place(buf, layout.DateColumn, layout.DateWidth, date);
    buf.resize(static_cast<std::size_t>(lead), ' ');
    r.lines.push_back(buf + cut(l.description));
    ++r.files;
  }
  return r;
}

}  // namespace areas
