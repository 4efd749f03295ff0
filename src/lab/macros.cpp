/*
 * Replaces "|" codes in text with values of the current run. ExpandMacros finds each code, asks
 * Lookup for its value, applies the width suffix and puts the result in place. A description code
 * yields only the first description line there and leaves a PendingInsertion, from which
 * InsertionLines builds the rest. TranslateTemplate joins the two for a whole file, and the order
 * is fixed: a line must be expanded before its insertion can be built.
 */
#include "lab/macros.h"

#include <algorithm>
#include <cmath>

#include "dos/error.h"
#include "dos/files.h"
#include "screen/colour_codes.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace lab {

namespace {

// A value may hold codes that expand again (the search goes on one
// character further each time); a value holding its own code would grow
// for ever, so an expansion stops at this size.
constexpr std::size_t kMaxExpandedSize = 16384;

// A width of 0 or less means no width was given and leaves the value alone; otherwise "AB" with 4
// becomes "AB" and two blanks, and with 1 becomes "A".
std::string Fit(std::string value, int n) {
  if (n > 0) value.resize(static_cast<std::size_t>(n), ' ');
  return value;
}

std::string Plain(std::string s) {
  screen::StripColourCodes(s);
  return s;
}

// Expects an upper-cased code of exactly three characters, the bar included. False means unknown,
// and the caller then leaves the text as it is.
bool Lookup(const std::string& code, const MacroValues& v, std::string& out) {
  const char a = code[1], b = code[2];
  // "|V3" reads the result in slot 3 and "|S3" its name and version. Digit 0 is not accepted, so
  // slot 0 is never reached from here.
  if (b >= '1' && b <= '9' && (a == 'V' || a == 'S')) {
    const auto& slot = v.Scanners[static_cast<std::size_t>(b - '0')];
    out = a == 'V' ? slot.Result : slot.NameVersion;
    return true;
  }
  const std::string c = code.substr(1);
  if (c == "BM")
    out = v.ResultLine;
  else if (c == "AT")
    out = v.TypeName;
  else if (c == "AI" || c == "GI")
    out = v.ArchiveInfo;
  else if (c == "FN")
    out = v.FileName;
  else if (c == "FF")
    out = v.FullPath;
  else if (c == "FP")
    out = v.FilePath;
  else if (c == "GW")
    out = v.PicWidth;
  else if (c == "GH")
    out = v.PicHeight;
  else if (c == "GC")
    out = v.PicColours;
  else if (c == "NM")
    out = v.Uploader;
  else if (c == "NU")
    out = v.UploaderPlain;
  else if (c == "NL")
    out = "\r";
  else if (c == "NF")
    out = FormatLabDate(v.NewestDate, v.DateFormat);
  else if (c == "OF")
    out = FormatLabDate(v.OldestDate, v.DateFormat);
  else if (c == "ND")
    out = FormatLabDate(v.NfoDate, v.DateFormat);
  else if (c == "DD")
    out = FormatLabDate(v.DizDate, v.DateFormat);
  else if (c == "UD")
    out = FormatLabDate(v.TodayYmd, v.DateFormat);
  else if (c == "UT")
    out = v.TimeHhMm.substr(0, 5);
  else if (c == "UN")
    out = v.NodeId == "0" ? "1" : v.NodeId;
  else if (c == "VS")
    out = "v0.71";
  else if (c == "US")
    out = v.OriginalSize;
  else if (c == "CR")
    out = v.Ratio;
  else if (c == "FS")
    out = screen::NumberTextTrimmed(v.FileSize);
  else if (c == "#F")
    out = std::to_string(v.FileCount);
  else if (c == "DF")
    out = v.DizFlag;
  else if (c == "DZ")
    out = v.Description.empty() ? "" : v.Description[0];
  else if (c == "DW")
    out = v.Description.empty() ? "" : Plain(v.Description[0]);
  else if (c == "VN")
    out = v.VirusName;
  else if (c == "VA")
    out = v.ScannerList;
  else if (c == "VV")
    out = v.ScanVersion;
  else if (c == "VP")
    out = v.FirstFinder.empty() ? v.Scanner1Name : v.FirstFinder;
  else if (c == "VT") {
    out = v.ScanCount == 0   ? "Virus scan"
          : v.ScanCount == 1 ? v.OneScannerText
                             : "Virus scanned x" + std::to_string(v.ScanCount);
  } else if (c == "TC")
    out = v.TestResult;
  else if (c == "TA")
    out = v.AgeResult;
  else if (c == "TV" || c == "VR")
    out = v.VirusResult;
  else if (c == "TD")
    out = v.DupeResult;
  else if (c == "DT") {
    out = v.DupeChecker + " Dupe checking";
    // Without a checker name the text would start with a blank; this removes it.
    out.erase(0, out.find_first_not_of(' '));
  } else
    return false;
  return true;
}

}  // namespace

std::string FormatLabDate(const std::string& d, int date_format) {
  if (d == "00-00-00" || d == "99-99-99") return "NONE";
  // Text too short to hold a date is returned unchanged, which also keeps the substr calls below
  // in range.
  if (d.size() < 8) return d;
  const std::string yy = d.substr(0, 2), mm = d.substr(3, 2), dd = d.substr(6, 2);
  // "97-03-15" becomes "15.03.97" for 1, "97.03.15" for 2 and "03.15.97" for any other value.
  switch (date_format) {
    case 1:
      return dd + "." + mm + "." + yy;
    case 2:
      return yy + "." + mm + "." + dd;
    default:
      return mm + "." + dd + "." + yy;
  }
}

void ExpandMacros(std::string& text, const MacroValues& v, PendingInsertion& pending) {
  pending = PendingInsertion{};
  std::size_t s = 0;
  for (;;) {
    std::size_t at = text.find('|', s);
    if (at == std::string::npos || text.size() > kMaxExpandedSize) return;
    // The next search starts one character past this bar, not past the value, so codes inside an
    // inserted value are expanded too. It also gets the loop past unknown codes.
    s = at + 1;
    // Fewer than two characters follow the bar, so there is no complete code here.
    if (at + 3 > text.size()) continue;
    const std::string code = screen::UpperCase(text.substr(at, 3));
    std::string value;
    if (!Lookup(code, v, value)) continue;
    const bool desc = code == "|DZ" || code == "|DW";
    std::size_t end = at + 3;  // first character after the code (and suffix)
    int n = 0, m = -1;
    if (end < text.size() && text[end] == '[') {
      const std::size_t close = text.find(']', end);
      if (close != std::string::npos) {
        const std::string inside = text.substr(end + 1, close - end - 1);
        // For "|DZ[30,5]" the width n is 30 and the limit m is 5. Other codes use the width alone.
        n = static_cast<int>(screen::NumberValue(inside));
        const std::size_t comma = inside.find(',');
        if (desc && comma != std::string::npos) {
          m = static_cast<int>(screen::NumberValue(inside.substr(comma + 1)));
          // A given limit is held within 1 to 60; without a comma m stays -1 and the caller's
          // limit applies.
          m = m > 60 ? 60 : m < 1 ? 1 : m;
        }
        text.erase(end, close - end + 1);
      }
    }
    if (desc) {
      // Taken before the code is replaced, while at and end still mark its borders; the suffix is
      // already erased, so the tail starts right after it. With several description codes in a
      // line, the last one is kept.
      pending.active = true;
      pending.plain = code == "|DW";
      pending.prefix = text.substr(0, at);
      pending.tail = text.substr(end);
      pending.width = n;
      pending.limit = m;
    }
    std::size_t len = 3;
    if (code == "|VV" && v.LastRunVersion.empty()) {
      // No version from the last scanner: "|vv scan" reads "scan".
      value.clear();
      // The width is dropped as well, since padding would put blanks where the version was. Length
      // 4 also removes the character after the code.
      n = 0;
      if (at + 3 < text.size()) len = 4;
    }
    value = Fit(value, n);
    text.replace(at, len, value);
  }
}

// The pending insertion is thrown away, so a description code gives just its first line here.
std::string Expanded(std::string text, const MacroValues& v) {
  PendingInsertion p;
  ExpandMacros(text, v, p);
  return text;
}

std::vector<std::string> InsertionLines(const PendingInsertion& p, const MacroValues& v,
                                        int caller_limit) {
  std::vector<std::string> out;
  // A code at the very start of its line has an empty prefix and adds no further lines.
  if (!p.active || p.prefix.empty()) return out;
  const int limit = p.limit >= 0 ? p.limit : caller_limit;
  const int last = std::min(static_cast<int>(v.Description.size()), limit);
  for (int i = 2; i <= last; ++i) {
    std::string line = v.Description[static_cast<std::size_t>(i - 1)];
    if (p.plain) line = Plain(line);
    out.push_back(p.prefix + Fit(line, p.width) + p.tail);
  }
  return out;
}

namespace {
std::string RTrim(std::string s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
}  // namespace

bool TranslateTemplate(const dos::Fs& fs, const std::string& source, const std::string& target,
                       int line_limit, const MacroValues& v) {
  std::vector<std::string> lines;
  try {
    // The source is read in full before the target is opened, so a failed read leaves the target
    // untouched.
    lines = dos::ReadAllLines(fs, source);
  } catch (const dos::Error&) {
    return false;
  }
  dos::TextWriter out(fs, target);
  for (auto line : lines) {
    PendingInsertion p;
    ExpandMacros(line, v, p);
    // Trailing blanks are cut from the template's own line only; inserted lines keep their
    // padding.
    out.WriteLine(RTrim(line));
    for (const auto& extra : InsertionLines(p, v, line_limit)) out.WriteLine(extra);
  }
  out.Close();
  return true;
}

std::string MacroFileTarget(const std::string& source) {
  // "FRAME.TXT" and "FRAME" both give "FRAME.CMT", and "A.B.TXT" gives "A.CMT".
  auto dot = source.find('.');
  return dot == std::string::npos ? source + ".CMT" : source.substr(0, dot + 1) + "CMT";
}

int TemplateWidth(const std::vector<std::string>& lines, const std::string& first_prev,
                  bool have_prev, bool& already_applied) {
  already_applied = false;
  for (const auto& l : lines) {
    // Tested before the width, because the function returns at the first width found: a match
    // counts up to and including that line, not after it. Without a previous line, have_prev keeps
    // an empty text from matching a blank line.
    if (have_prev && l == first_prev) already_applied = true;
    const std::string u = screen::UpperCase(l);
    std::size_t at = u.find("|DW[");
    const std::size_t dz = u.find("|DZ[");
    // When a line holds both codes, the one further left sets the width; "|DW[45,10]" gives 45.
    if (at == std::string::npos || (dz != std::string::npos && dz < at)) at = dz;
    if (at != std::string::npos) return static_cast<int>(screen::NumberValue(l.substr(at + 4)));
  }
  return -1;
}

}  // namespace lab
