#include "explain.h"

#include "check.h"
#include "starter.h"

namespace zsetup {
namespace {

// One answer line; a CR alone ends it too (a door's raw line sends no LF).
std::string ReadAnswer(std::istream& in) {
  std::string answer;
  for (int c = in.get(); c != EOF && c != '\r' && c != '\n'; c = in.get())
    answer += static_cast<char>(c);
  return answer;
}

}  // namespace

std::string ReasonText(const std::string& reason) {
  if (reason == "15") return "zolt could not find ZOLT.CFG in its home directory.";
  if (reason == "-2") {
    return "zolt could not read ZOLT.CFG: the file ends early or holds text where a number "
           "is due.";
  }
  if (reason == "-1") {
    return "ZOLT.CFG was written for another release of zolt (item 2 must begin with "
           "\"1.05 \").";
  }
  return {};
}

int Explain(const std::string& dir, const std::string& reason, std::istream& in,
            std::ostream& out) {
  out << "ZSETUP - the setup program of ZOLT 1.05\n\n";
  std::string why = ReasonText(reason);
  if (!why.empty()) out << why << "\n\n";

  CheckResult r = RunCheck(dir, out, false);
  out << "\n";
  if (why.empty()) {
    // Started by hand: say what the files show.
    if (!r.config_found) {
      out << "ZOLT.CFG is missing.\n";
    } else if (r.error_code == -1) {
      out << ReasonText("-1") << "\n";
    } else if (r.error_code == -2) {
      out << ReasonText("-2") << "\n";
    }
    if (!r.lab_problem.empty()) {
      out << r.lab_problem << ": zolt ends at once with "
          << "\"*** ERROR READING VEVOREV.CFG - RUN ZSETUP ***\".\n";
    }
  }
  if (r.problems == 0) return 0;

  out << "Write a starter configuration in " << dir
      << (r.config_found ? " (the old ZOLT.CFG is kept as ZOLT.OLD)" : "") << "? (y/N) ";
  out.flush();
  std::string answer = ReadAnswer(in);
  out << "\n";
  if (answer.empty() || (answer[0] != 'y' && answer[0] != 'Y')) {
    out << "Nothing written. `zsetup check` explains every item of ZOLT.CFG.\n";
    return 1;
  }
  if (WriteStarter(dir, Overwrite::kBackUp, out) != 0) return 1;
  out << "\nA starter configuration was written: BbsType 1, no conferences yet (Confs.dat is\n"
         "empty). Edit ZOLT.CFG for your BBS and run `zsetup check`.\n";
  return 0;
}

}  // namespace zsetup
