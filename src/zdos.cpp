// zdos 'DOS COMMAND LINE'   runs one line through the DOS shell
// zdos WORD WORD ...        runs the words as they are (each one word,
//                           nothing in them is a redirection)
//
// It runs in the current directory with the program's drive map (ZOLT.INI
// there, then ZOLT_DRIVES) and exits with the command's own status. Site
// scripts get host paths from the shell, so a word that is an absolute
// host path inside a mapped drive ("/srv/bbs/FILES/X.ZIP") is turned back
// into its DOS path first; DOS switches such as "/A" are left alone.
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/commands/personalities.h"
#include "bbs/mail.h"
#include "dos/clock.h"
#include "dos/error.h"
#include "dos/paths.h"
#include "dos/shell/command_line.h"
#include "dos/shell/shell.h"
#include "outside/commands.h"
#include "startup/usage.h"

namespace {

const char* const kUsage =
    "usage: zdos 'DOS COMMAND LINE'   run one line through the DOS shell\n"
    "       zdos WORD WORD ...        run the words as they are, each one word\n"
    "       zdos --help | --version\n";

// A word quoted so that the shell's parser gives it back unchanged.
std::string Quote(const std::string& word) {
  std::string q = "\"";
  for (char c : word) {
    if (c == '"')
      q += "\"\"";
    else
      q += c;
  }
  return q + "\"";
}

// The DOS path of a host path inside a mapped drive, else the word itself.
// The name keeps its spelling after the mapped directory, so that a file a
// script names ("/srv/bbs/ZOLT/out.txt") is created under that name, and a
// pattern ("/srv/bbs/TEMP/*.*") stays a pattern.
std::string ToDos(const dos::Fs& fs, const std::string& word) {
  if (word.size() < 2 || word[0] != '/' || word.find('/', 1) == std::string::npos) return word;
  std::size_t cut = word.rfind('/');
  std::string base = word.substr(cut + 1);
  bool pattern = dos::HasWildcards(base) && word.find_first_of("*?") > cut;
  if (pattern || (base != "." && base != ".." && dos::IsDosName(base))) {
    std::string dir = fs.DosPathOf(cut == 0 ? "/" : word.substr(0, cut));
    if (!dir.empty()) return dir + (dir.back() == '\\' ? "" : "\\") + base;
  }
  std::string d = fs.DosPathOf(word);
  return d.empty() ? word : d;
}

// The line again, with host paths mapped, every word quoted.
std::string MapLine(const dos::Fs& fs, const std::string& line) {
  dos::ParsedLine parsed = dos::ParseCommandLine(line);
  if (!parsed.error.empty() || parsed.stages.empty()) return line;  // the shell reports it
  std::string out;
  for (const auto& stage : parsed.stages) {
    if (!out.empty()) out += " | ";
    for (std::size_t i = 0; i < stage.words.size(); ++i) {
      if (i > 0) out += ' ';
      out += Quote(ToDos(fs, stage.words[i]));
    }
    if (stage.in) {
      out += " <";
      out += Quote(ToDos(fs, *stage.in));
    }
    if (stage.out) {
      out += stage.append ? " >>" : " >";
      out += Quote(ToDos(fs, *stage.out));
    }
  }
  return out;
}

std::string SelfDir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, static_cast<std::size_t>(n));
  std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? "" : path.substr(0, cut);
}

}  // namespace

int main(int argc, char** argv) {
  // Without TZ the C library looks at /etc/localtime again on every time
  // conversion; archive listings convert one time per member.
  if (std::getenv("TZ") == nullptr) ::setenv("TZ", ":/etc/localtime", 0);
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("ZDOS %s\n", startup::kVersionText);
    return 0;
  }
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) {
    std::perror("zdos: current directory");
    return 1;
  }
  try {
    dos::Fs fs(dos::DriveMap::Load(cwd));
    std::string line;
    if (argc == 2) {
      line = MapLine(fs, argv[1]);
    } else {
      for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += Quote(ToDos(fs, argv[i]));
      }
    }
    dos::RealClock clock;
    dos::Shell shell(fs, clock);
    outside::RegisterCommands(shell);
    bbs::RegisterMailCommand(shell);
    archive::RegisterCommands(shell, cwd);
    shell.SetHelperDir(SelfDir());
    winsize ws{};
    if (::isatty(1) && ::ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 1)
      shell.SetScreenRows(ws.ws_row);
    return shell.Run(line);
  } catch (const dos::Error& e) {
    std::fprintf(stderr, "zdos: %s\n", e.what());
    return 1;
  }
}
