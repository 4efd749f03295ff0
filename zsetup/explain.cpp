/*
 * Turns a failed start, or a start by hand, into a message, the check table and a y/N offer to
 * write a starter configuration. The core Explain talks only through the callbacks of ExplainIo;
 * the two wrappers bind those to streams or to a terminal and hand over. RunCheck goes first,
 * because its result decides both the opening message and whether the question is asked at all.
 */
#include "explain.h"

#include <iostream>
#include <sstream>

#include "check.h"
#include "pager.h"
#include "starter.h"

namespace zsetup {

// An empty result also tells Explain that no known reason was given, so that it builds the message
// from the findings of the check instead.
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

int Explain(const std::string& dir, const std::string& reason, const ExplainIo& io) {
  std::ostringstream problem;
  problem << "ZSETUP - the setup program of ZOLT 1.05\n\n";
  std::string why = ReasonText(reason);
  if (!why.empty()) problem << why << "\n\n";

  std::ostringstream report;
  CheckResult r = RunCheck(dir, report, false);
  report << "\n";
  if (why.empty()) {
    // Started by hand: say what the files show.
    if (!r.config_found) {
      problem << "ZOLT.CFG is missing.\n";
    } else if (r.error_code == -1) {
      problem << ReasonText("-1") << "\n";
    } else if (r.error_code == -2) {
      problem << ReasonText("-2") << "\n";
    }
    // Tested apart from the chain above, since the lab's problem can come together with one in
    // ZOLT.CFG or alone.
    if (!r.lab_problem.empty()) {
      problem << r.lab_problem << ": zolt ends at once with "
              << "\"*** ERROR READING VEVOREV.CFG - RUN ZSETUP ***\".\n";
    }
    if (!r.config_found || r.error_code != 0 || !r.lab_problem.empty()) problem << "\n";
  }
  // The problem first: on 25 rows the check table would scroll it away.
  io.paged(problem.str() + report.str());
  if (r.problems == 0) return 0;

  std::ostringstream ask;
  ask << "Write a starter configuration in " << dir
      << (r.config_found ? " (the old ZOLT.CFG is kept as ZOLT.OLD)" : "") << "? (y/N) ";
  io.show(ask.str());
  // The end of input gives -1, which counts as no, so nothing is written without a typed y.
  const int key = io.key();
  const bool yes = key == 'y' || key == 'Y';
  io.show(std::string(yes ? "y" : "n") + "\n");
  if (!yes) {
    io.show("Nothing written. `zsetup check` explains every item of ZOLT.CFG.\n");
    return 1;
  }
  std::ostringstream log;
  const int status = WriteStarter(dir, Overwrite::kBackUp, log);
  io.show(log.str());
  if (status != 0) return 1;
  io.show(
      "\nA starter configuration was written: BbsType 1, no conferences yet (Confs.dat is\n"
      "empty). Edit ZOLT.CFG for your BBS and run `zsetup check`.\n");
  return 0;
}

int Explain(const std::string& dir, const std::string& reason, std::istream& in,
            std::ostream& out) {
  ExplainIo io;
  // The lambdas hold references to the streams, which is enough because io lives no longer than
  // this call.
  io.paged = [&out](const std::string& text) { out << text; };
  io.show = [&out](const std::string& text) { out << text << std::flush; };
  io.key = [&in] { return in.get(); };
  return Explain(dir, reason, io);
}

int ExplainOnTerminal(const std::string& dir, const std::string& reason, int in_fd, int out_fd) {
  ExplainIo io;
  io.paged = [=](const std::string& text) {
    // ShowPaged gets the descriptor and not std::cout, so text still buffered there must go out
    // first to keep the order.
    std::cout.flush();
    ShowPaged(text, in_fd, out_fd, false);
  };
  io.show = [](const std::string& text) { std::cout << text << std::flush; };
  io.key = [in_fd] { return ReadKey(in_fd); };
  return Explain(dir, reason, io);
}

}  // namespace zsetup
