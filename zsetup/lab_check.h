// `zsetup check` for the lab: the 65 lines of Vevorev.cfg one by one (what
// each means, its value, what is wrong with it) and the list files and
// site scripts they name.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "dos/paths.h"

namespace zsetup {

struct LabLineReport {
  int line = 0;
  std::string name;
  std::string value;    // CP437
  std::string meaning;  // what the value does
  std::string problem;  // "" when fine
  std::string note;     // worth knowing, not counted as a problem
};

// The lines as read (element n = line n); fewer than 65 give problems for
// the missing lines.
std::vector<LabLineReport> CheckLabLines(const dos::Fs& fs, const std::vector<std::string>& lines);

// Prints the table; returns the number of problems.
int PrintLabReport(const std::vector<LabLineReport>& rows, std::ostream& out);

}  // namespace zsetup
