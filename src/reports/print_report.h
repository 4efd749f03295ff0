// Printing a report: its lines without colour codes go to the print
// command of ZOLT.INI ([print] command = ...; `lpr` when that is not set
// and lpr is installed), as a plain-text file handed to the command; with
// no print command the plain text stays in that file, whose name the
// message shows, so nothing is lost.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_run.h"

namespace reports {

// The print command: ZOLT.INI [print] "command" in the current directory;
// "lpr" when none is set and lpr is on PATH; "" when there is none. A
// command set to "none" (or empty) turns printing to a file.
std::string PrintCommand(const dos::Fs& fs);

// The value of `key` in `section` of ZOLT.INI ("" when absent).
std::string IniValue(const dos::Fs& fs, std::string_view section, std::string_view key);

// The plain-text copy of a report: its name with ".PRN" for the extension.
std::string PlainTextName(std::string_view report);

struct PrintResult {
  std::string plain_file;  // the DOS path of the plain text
  std::string command;     // the command run, "" when none
  std::string message;     // what the status row said
};

// Writes the plain text of `report`, hands it to the print command and
// tells the sysop on the status row (a batch run on stderr).
PrintResult PrintReport(ReportRun& run, std::string_view report);

}  // namespace reports
