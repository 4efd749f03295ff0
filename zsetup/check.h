// `zsetup check [DIR]`: ZOLT.CFG item by item as the program reads it, in
// a table of number, name, type, value and what is wrong, followed by the
// checks of the site: BbsType, rows, the paths through the drive map,
// Confs.dat, the area lists and listings, and Vevorev.cfg.
#pragma once

#include <ostream>
#include <string>

namespace zsetup {

struct CheckResult {
  int problems = 0;
  bool config_found = false;
  int error_code = 0;       // what zolt's ReadConfig gives: 0, 15, -2 or -1
  std::string lab_problem;  // Vevorev.cfg, empty when fine
};

// Checks the configuration in host directory `dir` and prints the report;
// with lab_lines the 65 lines of Vevorev.cfg are explained one by one too
// (`zsetup check`; the explanation zolt chains to keeps to the problems).
CheckResult RunCheck(const std::string& dir, std::ostream& out, bool lab_lines = true);

}  // namespace zsetup
