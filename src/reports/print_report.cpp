/*
 * Turns a report into a plain text file beside it and hands that file to a print command, if there
 * is one. PrintReport strips the colour codes line by line through LogReader, so its line length
 * limit applies to the copy too. PrintCommand then looks in ZOLT.INI through IniValue and falls
 * back to lpr on the PATH. With no command the written file is itself the result, and the message
 * names it.
 */
#include "reports/print_report.h"

#include <cstdlib>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "reports/log_reader.h"
#include "reports/report_frame.h"
#include "screen/colour_codes.h"
#include "screen/text_case.h"
#include "startup/setup_chain.h"

namespace reports {
namespace {

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

}  // namespace

// Section and key match without regard to case, and the first matching key wins. A missing or
// unreadable file, a missing key and an empty value all give "", so callers cannot tell them
// apart.
std::string IniValue(const dos::Fs& fs, std::string_view section, std::string_view key) {
  if (!fs.Exists("ZOLT.INI")) return {};
  std::vector<std::string> lines;
  try {
    lines = dos::ReadAllLines(fs, "ZOLT.INI");
  } catch (const dos::Error&) {
    return {};
  }
  const std::string want_section = screen::UpperCase(std::string(section));
  const std::string want_key = screen::UpperCase(std::string(key));
  bool inside = false;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      // A heading without its "]" ends the current section instead of extending it.
      inside = close != std::string::npos &&
               screen::UpperCase(Trim(line.substr(1, close - 1))) == want_section;
      continue;
    }
    if (!inside) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (screen::UpperCase(Trim(line.substr(0, eq))) == want_key) return Trim(line.substr(eq + 1));
  }
  return {};
}

std::string PrintCommand(const dos::Fs& fs) {
  std::string set = IniValue(fs, "print", "command");
  // NONE switches printing off even when lpr is installed; an empty value goes on to the search
  // for it.
  if (screen::UpperCase(set) == "NONE") return {};
  if (!set.empty()) return set;
  const char* path = std::getenv("PATH");
  if (!startup::FindProgram("lpr", "", path ? path : "").empty()) return "lpr";
  return {};
}

std::string PlainTextName(std::string_view report) {
  std::string name(report);
  const std::size_t slash = name.find_last_of("\\:");
  // The search starts after the last separator, so dots in directory names stay: "C:\A.B\OUT.TXT"
  // becomes "C:\A.B\OUT.PRN".
  const std::size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot != std::string::npos) name.resize(dot);
  return name + ".PRN";
}

PrintResult PrintReport(ReportRun& run, std::string_view report) {
  screen::Ui& ui = run.ui();
  PrintResult r;
  r.plain_file = ui.fs.FullPath(PlainTextName(report));
  {
    // The block ends before the print command starts, so the copy is committed and both files are
    // closed by then.
    LogReader in(ui.fs, report);
    dos::AtomicWriter out(ui.fs, r.plain_file);
    std::string line;
    while (in.ReadLine(line)) {
      screen::StripColourCodes(line);
      out.WriteLine(line);
    }
    out.Commit();
  }
  r.command = PrintCommand(ui.fs);
  if (r.command.empty()) {
    r.message = "No print command: report written to " + r.plain_file;
  } else {
    // The file name is one word of the command line: the shell splits
    // words itself and never hands the line to /bin/sh.
    ui.shell.Run(r.command + " " + r.plain_file);
    r.message = "Printed with " + r.command + ": " + r.plain_file;
  }
  run.Say("zolt: " + r.message);
  if (!run.Unattended()) {
    StatusText(run, 2, r.message.substr(0, 78));
    run.Pause(2);
  }
  return r;
}

}  // namespace reports
