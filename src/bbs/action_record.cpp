/*
 * Turns a nuke, bonus or warning into its texts and its log record, and reads such a record back.
 * ActionRecordLines and ParseActionRecord are counterparts that rely on the same line order;
 * WriteActionRecord joins the lines with CR LF and picks the file by whether mail is on.
 */
#include "bbs/action_record.h"

#include "bbs/append_log.h"
#include "dos/cp437.h"
#include "dos/files.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace bbs {

namespace {

std::string LeftTrim(std::string_view s) {
  // Only leading blanks go; a text of nothing but blanks becomes empty.
  const auto p = s.find_first_not_of(' ');
  return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}

const std::string kMark(50, '\x1f');

}  // namespace

std::string ActionText(CreditKind kind, double multiplier) {
  switch (kind) {
    case CreditKind::kNuke:
      if (multiplier == 0) return "FIRST AND ONLY WARNING!";
      return "CREDIT NUKED x" + screen::NumberText(multiplier);
    case CreditKind::kBonus:
      return "CREDIT BONUS x" + screen::NumberText(multiplier);
    case CreditKind::kWarning:
      break;
  }
  return "THIS IS A WARNING";
}

std::vector<std::string> NukeBanner(std::string_view version, double multiplier,
                                    std::string_view reason) {
  // The version is cut to at most 5 characters, and the reason appears as given, whereas the log
  // record upper-cases it.
  return {
      "@X04┌───@X0C▄▒▓██▄@X04─────── ─·· ·"_cp.str(),
      "@X04│@X0C  ░▀████▀█   @X0CZΩLT NUKE v"_cp.str() + std::string(version.substr(0, 5)),
      "@X04│@X0C  ▀▄▄▀▀▄▄▀   ■ FILE WAS NUKED!!!"_cp.str(),
      "@X04│@X0C    ▀▀▀▀     ■ CREDIT LOST x"_cp.str() + screen::NumberText(multiplier),
      "@X04└────@X0C ▀▀ @X04──── ─·· · ·"_cp.str(),
      "@X0C■ "_cp.str() + std::string(reason),
      "",
  };
}

std::vector<std::string> ActionRecordLines(const ActionRecord& r) {
  // ParseActionRecord reads these lines by position, so a change of order or number has to be made
  // there and in kActionRecordLines too.
  return {kMark,
          r.file,
          LeftTrim(r.size) + " BYTES",
          r.date,
          r.uploader,
          r.action,
          screen::UpperCase(std::string(r.reason)),
          "ZOLT " + r.version + " "};
}

std::optional<ActionRecord> ParseActionRecord(const std::vector<std::string>& lines) {
  // The last record of the file counts (a log may hold several).
  std::size_t start = std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == kMark) start = i;
  }
  // With 16 lines and the last mark at index 8, exactly 8 remain and the record is read. With 15
  // lines the result is nullopt; an earlier complete record is not used instead.
  if (start == std::string::npos || lines.size() - start < kActionRecordLines) return std::nullopt;
  ActionRecord r;
  r.file = lines[start + 1];
  r.size = lines[start + 2];
  r.date = lines[start + 3];
  r.uploader = lines[start + 4];
  r.action = lines[start + 5];
  r.reason = lines[start + 6];
  r.version = lines[start + 7];
  // "123456 BYTES" becomes "123456"; a size without the suffix is kept as it is.
  if (r.size.size() >= 6 && r.size.ends_with(" BYTES")) r.size.resize(r.size.size() - 6);
  // "ZOLT 1.05 " loses its prefix here and its trailing blank in the loop below, leaving "1.05".
  if (r.version.starts_with("ZOLT ")) r.version = r.version.substr(5);
  while (!r.version.empty() && r.version.back() == ' ') r.version.pop_back();
  if (r.file.empty() || r.uploader.find_first_not_of(' ') == std::string::npos ||
      r.action.empty()) {
    return std::nullopt;
  }
  return r;
}

std::string WriteActionRecord(const dos::Fs& fs, const ActionRecord& r, bool mail_on,
                              std::string_view macro_dir) {
  std::string bytes;
  // The whole record is gathered in one string so that AppendRecord can write it in one piece.
  for (const auto& line : ActionRecordLines(r)) bytes += line + "\r\n";
  if (mail_on) {
    dos::WriteAllBytes(fs, "ZAVOVUZI.LOG", bytes);
    return fs.FullPath("ZAVOVUZI.LOG");
  }
  std::string path(macro_dir);
  // "C:\MAC" gets a backslash, but "D:" does not, as that would turn the drive's current directory
  // into its root. An empty macro_dir leaves the bare file name.
  if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
  path += "ZOLTNUKE.LOG";
  AppendRecord(fs, path, bytes);
  return fs.FullPath(path);
}

}  // namespace bbs
