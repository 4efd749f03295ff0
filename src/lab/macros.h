// The lab's "|" macro language: three-character codes ("|FS", "|dz")
// that stand for values of the current run, with an optional width
// suffix "[n]" (pad and cut to n) and, for |DZ and |DW, "[n,m]" (insert
// at most m description lines). Unknown codes stay as they are.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dos/paths.h"

namespace lab {

struct ScannerSlot {
  std::string Result = "PASSED";  // |Vd
  std::string NameVersion;        // |Sd
};

// Every value a code can stand for; the run keeps one and fills it as the
// steps go.
struct MacroValues {
  std::string ResultLine;                                        // |BM
  std::string TypeName;                                          // |AT
  std::string ArchiveInfo;                                       // |AI |GI
  std::string FileName, FullPath, FilePath;                      // |FN |FF |FP
  std::string PicWidth, PicHeight, PicColours;                   // |GW |GH |GC
  std::string Uploader, UploaderPlain;                           // |NM |NU
  std::string NewestDate = "00-00-00", OldestDate = "99-99-99";  // |NF |OF
  std::string NfoDate = "00-00-00", DizDate = "00-00-00";        // |ND |DD
  std::string TodayYmd = "00-00-00";                             // |UD
  std::string TimeHhMm;                                          // |UT
  std::string NodeId = "0";                                      // |UN
  std::string OriginalSize;                                      // |US
  std::string Ratio = "NONE";                                    // |CR
  double FileSize = 0;                                           // |FS
  int FileCount = 0;                                             // |#F
  std::string DizFlag;                                           // |DF
  std::vector<std::string> Description;                          // |DZ |DW: the description table
  std::string VirusName;                                         // |VN
  std::string ScannerList;                                       // |VA
  std::string ScanVersion;                                       // |VV
  std::string LastRunVersion;  // version reported by the last scanner run
  std::string FirstFinder;     // |VP
  std::string Scanner1Name = "McAfee";
  int ScanCount = 0;           // |VT
  std::string OneScannerText;  // "|vp |vv scan" expanded after the scan
  std::string TestResult = "PASSED", AgeResult = "PASSED";    // |TC |TA
  std::string VirusResult = "PASSED", DupeResult = "PASSED";  // |TV |VR, |TD
  std::string DupeChecker;                                    // for |DT
  std::array<ScannerSlot, 10> Scanners;                       // [1..9]
  int DateFormat = 0;
};

// What a |DZ or |DW left to insert after its line has been written.
struct PendingInsertion {
  bool active = false;
  bool plain = false;  // |DW: colour codes removed
  std::string prefix, tail;
  int width = 0;
  int limit = -1;  // -1: the caller's limit
};

// "YY-MM-DD" in the country format with "." between; "00-00-00" and
// "99-99-99" are "NONE".
std::string FormatLabDate(const std::string& ymd, int date_format);

// Expands every code of the text in place.
void ExpandMacros(std::string& text, const MacroValues& v, PendingInsertion& pending);
std::string Expanded(std::string text, const MacroValues& v);

// The further lines of a pending insertion: description lines 2 up to
// min(count, limit), each prefix + line + tail.
std::vector<std::string> InsertionLines(const PendingInsertion& p, const MacroValues& v,
                                        int caller_limit);

// Translates a template file line by line into `target` (a new file).
// False when the source cannot be opened (nothing written).
bool TranslateTemplate(const dos::Fs& fs, const std::string& source, const std::string& target,
                       int line_limit, const MacroValues& v);

// Step 7's target: the source name up to and including its first "." +
// "CMT", or the name + ".CMT".
std::string MacroFileTarget(const std::string& source);

// The description width a template sets: the number after the first
// "|DW[" or "|DZ[" (upper-cased test); -1 when it has none. `matches`
// tells whether a line read equals `first_prev_line` (already applied).
int TemplateWidth(const std::vector<std::string>& lines, const std::string& first_prev_line,
                  bool have_prev, bool& already_applied);

}  // namespace lab
