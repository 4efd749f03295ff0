/*
 * Turns scanner numbers 1 to 10 into what a scan run needs, and the log a run leaves into a
 * version and a list of findings. A fixed table holds each scanner's names, target suffix and the
 * upper-case phrases to look for; the parser goes through the log line by line with its scanner's
 * row and falls back on a second table of doubtful wordings. The numbers tested in the code (2, 3,
 * 5, 8) are positions in the first table, so its order can't change alone.
 */
#include "lab/scanners.h"

#include <array>

#include "screen/text_case.h"

namespace lab {

namespace {

// clang-format off
const std::array<ScannerRow, 10> kScanners = {{
    {"SCAN", "McAfee", "SCAN", "FOUND THE", "SCAN ", "\\*.*"},
    {"SCAN", "McAfee", "SCAN", "FOUND THE", "SCAN V.", "\\*.*"},
    {"TBSCAN", "TbScan", "TBSCAN", "INFECTED BY", "THUNDERBYTE VIRUS DETECTOR V", "\\*.*"},
    {"FINDVIRU", "FindVirus", "FINDVIR", "IDENTIFIED AS", "FINDVIRUS VERSION", "\\"},
    {"F-PROT", "F-Prot", "F-PROT", "INFECTION:", "F-PROT ", "\\"},
    {"AVSCAN", "AVScan", "AVSCAN", "WARNING!, SIGNATURE OF", "VERSION:", ""},
    {"ACHKDIR", "AnsiChek", "ANSICHEK", "", "", "\\*.*"},
    {"AVP", "AVP", "AVP", ": VIRUS ", "VERSION ", "\\*.*"},
    {"AVPLITE", "AVPLite", "AVPLITE", ": VIRUS ", "VERSION ", "\\*.*"},
    {"NAV", "Norton AV", "NAV", "", "", "\\*.*"},
}};
// clang-format on

const std::array<const char*, 10> kDoubt = {
    "COULD HAVE ",     "MIGHT BE A ",    "MIGHT BE INFECTED BY ", "POSSIBLY A VARIANT OF ",
    "SEEMS TO BE AN ", "THIS VIRUS IS ", "SEEMS TO BE A ",        "DAMAGED ",
    "DROPPER OF ",     "POSSIBLY A "};

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
std::string LTrim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

}  // namespace

const ScannerRow& ScannerTableRow(int n) {
  // Static, so the reference returned for an unknown number stays valid after the call.
  static const ScannerRow kNone{};
  return n >= 1 && n <= 10 ? kScanners[static_cast<std::size_t>(n - 1)] : kNone;
}

// The result starts with a blank because ScanForViruses appends it straight to the command line.
std::string ScannerExtras(int n, bool line59_n, bool line21_y, bool archive_or_virus) {
  if (n == 2 && line59_n) return " /NODDA";
  if (n == 3 && line21_y) return " HR";
  if (n == 5 && archive_or_virus) return " /ALL";
  return "";
}

ScannerLogResult ParseScannerLog(const std::vector<std::string>& lines, int k, int code,
                                 bool virus_mode) {
  ScannerLogResult r;
  const ScannerRow& row = ScannerTableRow(k);
  const std::string prefix = k == 8 ? "" : "Found ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    // Phrases are found in the upper-case copy but names are cut from the line as written, so both
    // must keep the same character positions.
    std::string upper = screen::UpperCase(line);
    bool version_line = false;
    if (r.Version.empty() && !row.VersionPhrase.empty()) {
      auto at = upper.find(row.VersionPhrase);
      if (at != std::string::npos) {
        // Five characters are enough: "Thunderbyte virus detector v6.50 beta" gives "6.50 ",
        // trimmed to "6.50".
        r.Version = Trim(line.substr(at + row.VersionPhrase.size(), 5));
        version_line = true;
      }
    }
    if (version_line && code == 0) continue;
    std::size_t p = std::string::npos;
    // Scanners 7 and 10 have no phrase, so p = 0 makes the whole of a non-empty line the name.
    if (row.InfectionPhrase.empty()) {
      if (!line.empty()) p = 0;
    } else {
      p = upper.find(row.InfectionPhrase);
    }
    // Scanner 5 may wrap a name onto the next line. A line with a backslash holds a path and is
    // left for its own turn.
    if (k == 5 && p != std::string::npos && i + 1 < lines.size()) {
      const std::string& next = lines[i + 1];
      if (next.empty()) {
        ++i;
      } else if (next.find('\\') == std::string::npos) {
        line += " " + next;
        upper = screen::UpperCase(line);
        ++i;
      }
    }
    // Dropping the match sends the line to the doubt table, which gives it "Might be " instead of
    // "Found ".
    if (p != std::string::npos && upper.find("MIGHT BE INFECTED BY ") != std::string::npos) {
      p = std::string::npos;
    }
    std::string name, pre = prefix;
    if (p != std::string::npos) {
      name = line.substr(p + row.InfectionPhrase.size());
    } else {
      auto trojan = upper.find("TROJAN NAMED");
      if (trojan != std::string::npos) {
        name = line.substr(trojan);
      } else {
        bool decided = false;
        // The first phrase in table order decides, not the first in the line. A break leaves name
        // empty but decided set, so the TROJAN rule below is passed over as well.
        for (std::size_t d = 0; d < kDoubt.size() && !decided; ++d) {
          auto at = upper.find(kDoubt[d]);
          if (at == std::string::npos) continue;
          decided = true;
          const int idx = static_cast<int>(d) + 1;
          if ((idx == 1 && upper.find("THIS DISK") != std::string::npos) || (idx == 2 && k == 3) ||
              (idx == 8 && k != 5)) {
            break;
          }
          if (virus_mode && (idx == 4 || idx == 8 || idx == 9)) {
            name = line.substr(at);
          } else {
            name = line.substr(at + std::string(kDoubt[d]).size());
            pre = "Might be ";
          }
        }
        if (!decided && k == 5 && upper.find("TROJAN") != std::string::npos) {
          auto blank = line.find(' ');
          name = blank == std::string::npos ? std::string() : LTrim(line.substr(blank + 1));
        }
      }
    }
    // Tested before LTrim, as the blank in front of "one" is part of the test.
    if (name.empty() || name.rfind(" one ", 0) == 0) continue;
    r.Findings.push_back({pre, LTrim(name)});
  }
  return r;
}

}  // namespace lab
