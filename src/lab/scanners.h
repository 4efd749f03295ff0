// The virus scanners the lab can drive through the site's KRAXSCAN
// script, and the reading of a scanner's log (SCANLOG.0): its version and
// the virus names it reports.
#pragma once

#include <string>
#include <vector>

namespace lab {

struct ScannerRow {
  std::string Program, DisplayName, ShortName, InfectionPhrase, VersionPhrase, TargetSuffix;
};

// Rows 1..10; any other number gives an empty row.
const ScannerRow& ScannerTableRow(int number);

// One scanner run of SCANNERS.CFG ("number,parameters") or line 13/9.
struct ScannerRun {
  int Number = 0;
  std::string Parameters;
};

// The extra words a scanner gets after its target: " /NODDA" (2, line 59
// "N"), " HR" (3, line 21 "Y"), " /ALL" (5, an archive or mode VIRUS).
std::string ScannerExtras(int number, bool line59_n, bool line21_y, bool archive_or_virus);

struct ScanFinding {
  std::string Prefix;  // "Found ", "Might be " or ""
  std::string Name;
};

struct ScannerLogResult {
  std::string Version;  // "" when the log names none
  std::vector<ScanFinding> Findings;
};

// Reads a scanner log. `code` is the SCANFAIL code of the run (0 clean):
// on the line that names the version, virus names are looked for only
// when it is not 0.
ScannerLogResult ParseScannerLog(const std::vector<std::string>& lines, int scanner, int code,
                                 bool virus_mode);

}  // namespace lab
