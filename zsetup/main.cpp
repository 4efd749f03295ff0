// zsetup: the companion setup program of zolt.
//
//   zsetup                  explain why zolt sent you here, offer a starter setup
//   zsetup ?ZOLT [topic]    show a help topic and wait for a key
//   zsetup check [DIR]      explain every ZOLT.CFG item and what is wrong
//   zsetup init [DIR]       write a starter configuration into DIR
//   zsetup demo DIR         write a complete sample BBS into DIR
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "check.h"
#include "demo/demo_site.h"
#include "explain.h"
#include "help_topics.h"
#include "pager.h"
#include "starter.h"
#include "startup/setup_chain.h"
#include "startup/usage.h"

namespace {

const char* const kUsage =
    "Usage: zsetup                  why zolt stopped; offers a starter configuration\n"
    "       zsetup ?ZOLT [topic]    help topic (0 general, 10 conferences, 11 browser,\n"
    "                               12 viewers, 13 reports, 14 editor, 22 areas)\n"
    "       zsetup check [DIR]      explain every ZOLT.CFG item and what is wrong\n"
    "       zsetup init [DIR]       write ZOLT.CFG, Vevorev.cfg, VEVOREV.OPT, Confs.dat\n"
    "       zsetup demo DIR         write a complete sample BBS into DIR\n"
    "Environment: ZOLT_SETUP_REASON (set by zolt: 15 missing, -2 unreadable, -1 other\n"
    "release), ZOLT_DRIVES and ZOLT.INI (the drive map, as for zolt).\n"
    "Exit status: 0 in order / done, 1 problems found or failure, 64 bad usage.\n";

// zolt chains here on the terminal it had; behind a door that is a raw pty
// whose line ends would not return the carriage. Plain "\n" output needs
// the usual output processing while zsetup runs; the old mode comes back at
// the end.
class CookedOutput {
 public:
  explicit CookedOutput(int fd) : fd_(fd) {
    if (isatty(fd) == 0 || tcgetattr(fd, &saved_) != 0) return;
    if ((saved_.c_oflag & OPOST) != 0 && (saved_.c_oflag & ONLCR) != 0) return;
    termios t = saved_;
    t.c_oflag |= OPOST | ONLCR;
    changed_ = tcsetattr(fd, TCSADRAIN, &t) == 0;
  }
  ~CookedOutput() {
    if (changed_) {
      std::cout.flush();
      tcsetattr(fd_, TCSADRAIN, &saved_);
    }
  }
  CookedOutput(const CookedOutput&) = delete;
  CookedOutput& operator=(const CookedOutput&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool changed_ = false;
};

bool IsHelpWord(const std::string& a) {
  std::string u;
  for (char c : a) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u == "?ZOLT";
}

}  // namespace

int main(int argc, char** argv) {
  CookedOutput cooked(STDOUT_FILENO);
  std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd.empty()) {
    const char* reason = std::getenv(startup::kSetupReasonVariable);
    const std::string dir = std::filesystem::current_path().string();
    if (isatty(STDOUT_FILENO) != 0) {
      return zsetup::ExplainOnTerminal(dir, reason ? reason : "", STDIN_FILENO, STDOUT_FILENO);
    }
    return zsetup::Explain(dir, reason ? reason : "", std::cin, std::cout);
  }
  if (IsHelpWord(cmd)) {
    zsetup::ShowPaged(zsetup::HelpText(zsetup::HelpTopicOf(argc > 2 ? argv[2] : nullptr)),
                      STDIN_FILENO, STDOUT_FILENO);
    return 0;
  }
  if (cmd == "check" && argc <= 3) {
    zsetup::CheckResult r = zsetup::RunCheck(argc > 2 ? argv[2] : ".", std::cout);
    return r.problems == 0 ? 0 : 1;
  }
  if (cmd == "init" && argc <= 3) {
    // Like check, the current directory when none is named (zolt's home).
    const char* dir = argc > 2 ? argv[2] : ".";
    std::cout << "Writing a starter configuration into " << dir << "\n";
    return zsetup::WriteStarter(dir, zsetup::Overwrite::kNever, std::cout);
  }
  if (cmd == "demo" && argc == 3) {
    return zolt::demo::WriteDemoSite(argv[2], std::cout);
  }
  if (cmd == "--version") {
    std::cout << "ZSETUP " << startup::kVersionText << "\n";
    return 0;
  }
  if (cmd == "--help" || cmd == "-h") {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << kUsage;
  return 64;
}
