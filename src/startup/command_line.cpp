#include "startup/command_line.h"

#include <algorithm>

namespace startup {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == ',';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// VAL of an item: the leading digits (items never carry a sign here).
long LeadingNumber(std::string_view t) {
  long v = 0;
  for (char c : t) {
    if (!IsDigit(c)) break;
    v = std::min(v * 10 + (c - '0'), 1000000L);
  }
  return v;
}

// One single number or range item applied to flags[lo..hi] (flag index
// = number - lo). A value of 0 counts only when the item starts with "0".
void ApplyItem(std::string_view item, long lo, long hi, std::string& flags, char mark) {
  auto set = [&](long n) {
    if (n >= lo && n <= hi) flags[static_cast<std::size_t>(n - lo)] = mark;
  };
  std::size_t dash = item.find('-');
  if (dash != std::string_view::npos && dash + 1 < item.size() && IsDigit(item[dash + 1])) {
    long a = LeadingNumber(item.substr(0, dash));
    long b = LeadingNumber(item.substr(dash + 1));
    for (long n = std::max(a, lo); n <= std::min(b, hi); ++n) set(n);
    return;
  }
  long n = LeadingNumber(item);
  if (n == 0 && (item.empty() || item[0] != '0')) return;
  set(n);
}

// Walks the items of `text`; `paren` gets the number text and list of an
// n(...) item, `plain` every other item.
template <typename Plain, typename Paren>
void ScanItems(std::string_view text, Plain plain, Paren paren) {
  std::size_t p = 0;
  while (p < text.size()) {
    if (IsSeparator(text[p])) {
      ++p;
      continue;
    }
    std::size_t q = p;
    while (q < text.size() && !IsSeparator(text[q]) && text[q] != '(') ++q;
    if (q < text.size() && text[q] == '(') {
      std::size_t close = text.find(')', q + 1);
      std::size_t end;
      std::size_t next;
      if (close != std::string_view::npos) {
        end = close;
        next = close + 1;
      } else {
        end = q + 1;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        next = end < text.size() ? end + 1 : end;
      }
      paren(text.substr(p, q - p), text.substr(q + 1, end - q - 1));
      p = next;
    } else {
      plain(text.substr(p, q - p));
      p = q;
    }
  }
}

}  // namespace

std::string MakeCommandLine(std::string_view tail) {
  std::size_t i = 0;
  while (i < tail.size() && tail[i] == ' ') ++i;
  std::string out(tail.substr(i));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string JoinArguments(int argc, const char* const* argv, int first) {
  std::string out;
  for (int i = first; i < argc; ++i) {
    if (i > first) out += ' ';
    out += argv[i];
  }
  return out;
}

bool HasWord(std::string_view command_line, std::string_view word) {
  return command_line.find(word) != std::string_view::npos;
}

Switches MakeSwitchFlags(std::string_view cl) {
  Switches flags;
  flags.NoShell = HasWord(cl, "NOSHELL") || HasWord(cl, "-NS");
  flags.NoDelete = HasWord(cl, "NODEL") || HasWord(cl, "-ND");
  flags.NoConfigChange = HasWord(cl, "NOCFG") || HasWord(cl, "-NC");
  return flags;
}

std::string ReportModeOf(std::string_view cl) {
  if (HasWord(cl, "TIMESDL")) return "T";
  if (HasWord(cl, "STATS")) return "F";
  if (HasWord(cl, "LIST")) return "LIST";
  return {};
}

RunMode RunModeOf(std::string_view cl) {
  if (!ReportModeOf(cl).empty()) return RunMode::kReport;
  if (HasWord(cl, "SHRINK") || HasWord(cl, "SORT")) return RunMode::kBatch;
  return RunMode::kInteractive;
}

ConfSelectionResult BuildConfSelection(std::string_view command_line, int conf_max) {
  ConfSelectionResult r;
  std::string picks;  // "Y", "N" or "P" per conference while the items are applied
  std::size_t count = conf_max >= 0 ? static_cast<std::size_t>(conf_max) + 1 : 0;
  r.AreaLists.assign(count, {});
  std::string text = std::string(command_line) + " ";
  std::string_view rest = std::string_view(text).substr(text.find(' ') + 1);
  // Only words after the keyword ("SORT UPLOAD", "SHRINK REMOTE") name no
  // conference at all: that selects every conference, as the keyword alone
  // does, instead of silently processing nothing.
  bool nothing =
      std::none_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (nothing) {
    picks.assign(count, 'Y');
  } else {
    picks.assign(count, 'N');
    ScanItems(
        rest, [&](std::string_view item) { ApplyItem(item, 0, conf_max, picks, 'Y'); },
        [&](std::string_view number, std::string_view list) {
          long n = LeadingNumber(number);
          if (n == 0 && (number.empty() || number[0] != '0')) return;
          if (n > conf_max) return;
          picks[static_cast<std::size_t>(n)] = 'P';
          r.AreaLists[static_cast<std::size_t>(n)] = std::string(list);
        });
  }
  auto first = picks.find_first_not_of('N');
  if (first != std::string::npos) r.StartConf = std::to_string(first);
  for (const char p : picks)
    r.ConfSelection.push_back(p == 'Y'   ? ConfPick::kYes
                              : p == 'P' ? ConfPick::kPartial
                                         : ConfPick::kNo);
  return r;
}

ConfPick PickOf(const ConfSelectionResult& selection, int c) {
  const auto at = static_cast<std::size_t>(c);
  return c >= 0 && at < selection.ConfSelection.size() ? selection.ConfSelection[at]
                                                       : ConfPick::kNo;
}

std::string ConfPickLetters(const std::vector<ConfPick>& picks) {
  std::string letters;
  for (const ConfPick p : picks)
    letters += p == ConfPick::kYes ? 'Y' : p == ConfPick::kPartial ? 'P' : 'N';
  return letters;
}

std::string AreaFlagsFromList(std::string_view list, int area_count) {
  std::string flags(area_count > 0 ? static_cast<std::size_t>(area_count) : 0, 'N');
  // Areas are numbered from 1; an area list holds only numbers and ranges,
  // so a nested "(" is just part of an item that is ignored.
  ScanItems(
      list, [&](std::string_view item) { ApplyItem(item, 1, area_count, flags, 'Y'); },
      [](std::string_view, std::string_view) {});
  return flags;
}

std::string BatchAreaFlags(std::string_view command_line, const ConfSelectionResult& selection,
                           int conf, int area_count, int upload_area) {
  std::size_t n = area_count > 0 ? static_cast<std::size_t>(area_count) : 0;
  std::string flags(n, 'N');
  if (HasWord(command_line, "UPLOAD")) {
    // A conference without an upload area has nothing to process.
    if (upload_area >= 1 && upload_area <= area_count)
      flags[static_cast<std::size_t>(upload_area - 1)] = 'Y';
    return flags;
  }
  if (PickOf(selection, conf) == ConfPick::kPartial)
    return AreaFlagsFromList(selection.AreaLists[static_cast<std::size_t>(conf)], area_count);
  return std::string(n, 'Y');
}

}  // namespace startup
