// ERASE / DEL file...: deletes the matching files (wildcards allowed; a
// directory means all its files). Nothing asks before "*.*": the program
// has asked the sysop already. A read-only file is refused and the others
// are still deleted.
#include "dos/error.h"
#include "dos/shell/builtins.h"
#include "dos/shell/dos_names.h"

namespace dos {

int CmdErase(CommandContext& ctx) {
  SplitArgs a = SplitSwitches(ctx.args);
  if (!a.switches.empty()) {
    WriteLine(ctx.err, "Invalid switch - " + a.switches[0]);
    return 1;
  }
  if (a.operands.empty()) {
    WriteLine(ctx.err, "Required parameter missing");
    return 1;
  }
  int status = 0;
  for (const auto& arg : a.operands) {
    const std::vector<FileMatch> matches = MatchingFiles(ctx.fs, arg);
    if (matches.empty()) {
      WriteLine(ctx.err, "File not found - " + arg);
      status = 1;
      continue;
    }
    for (const auto& [path, entry] : matches) {
      try {
        ctx.fs.Delete(path);
      } catch (const Error& err) {
        WriteLine(ctx.err, DosErrorText(err.number(), path));
        status = 1;
      }
    }
  }
  return status;
}

}  // namespace dos
