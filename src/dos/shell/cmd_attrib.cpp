// ATTRIB [+R|-R] [+A|-A] [+H|-H] [+S|-S] [file...]
//
// The program sends "ATTRIB +A -R name" (and "... \*.* >NUL") to make a
// read-only file deletable. Read-only is the owner's write permission.
// Every file carries the archive bit and none is hidden or system, so +A,
// -H and -S hold already; -A, +H and +S cannot be kept and are refused.
// Without changes each file is listed: "A    R    C:\PATH\NAME.EXT".
#include "dos/error.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

int CmdAttrib(CommandContext& ctx) {
  int read_only = 0;  // +1 set, -1 clear
  bool change = false;
  std::vector<std::string> files;
  for (const auto& arg : ctx.args) {
    if (arg.size() == 2 && (arg[0] == '+' || arg[0] == '-')) {
      char attr = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[1])));
      bool set = arg[0] == '+';
      change = true;
      if (attr == 'R') {
        read_only = set ? 1 : -1;
      } else if ((attr == 'A' && set) || ((attr == 'H' || attr == 'S') && !set)) {
        // already so
      } else if (attr == 'A' || attr == 'H' || attr == 'S') {
        WriteLine(ctx.err, "Attribute not supported on this system - " + arg);
        return 1;
      } else {
        WriteLine(ctx.err, "Invalid switch - " + arg);
        return 1;
      }
    } else if (!arg.empty() && arg[0] == '/') {
      WriteLine(ctx.err, "Invalid switch - " + arg);
      return 1;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) files.push_back("*.*");
  int status = 0;
  for (const auto& arg : files) {
    const std::vector<FileMatch> matches = MatchingFiles(ctx.fs, arg);
    if (matches.empty()) {
      WriteLine(ctx.err, "File not found - " + arg);
      status = 1;
      continue;
    }
    for (const auto& [path, e] : matches) {
      if (!change) {
        std::string line = std::string(e.archive ? "A" : " ") + "    " + (e.read_only ? "R" : " ") +
                           "     " + ctx.fs.FullPath(path);
        WriteLine(ctx.out, line);
        continue;
      }
      if (read_only != 0) {
        try {
          ctx.fs.SetReadOnly(path, read_only > 0);
        } catch (const Error& err) {
          WriteLine(ctx.err, DosErrorText(err.number(), path));
          status = 1;
        }
      }
    }
  }
  return status;
}

}  // namespace dos
