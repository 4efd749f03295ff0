// ERASE / DEL file...: deletes the matching files (wildcards allowed; a
// directory means all its files). Nothing asks before "*.*": the program
// has asked the sysop already. A read-only file is refused and the others
// are still deleted.
#include <set>
#include <string>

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
    std::vector<FileMatch> matches = MatchingFiles(ctx.fs, arg);
    if (matches.empty()) {
      WriteLine(ctx.err, "File not found - " + arg);
      status = 1;
      continue;
    }
    // Case twins ("README.TXT", "readme.txt") are one DOS name, listed once:
    // a pattern is searched again until no new file shows, so that "*.*"
    // leaves no file behind.
    const bool pattern = HasWildcards(FilePattern(ctx.fs, arg));
    std::set<std::string> tried;  // host paths
    for (;;) {
      bool any = false;
      for (const auto& [path, entry] : matches) {
        if (!tried.insert(entry.host_path).second) continue;
        any = true;
        try {
          ctx.fs.Delete(path);
        } catch (const Error& err) {
          WriteLine(ctx.err, DosErrorText(err.number(), path));
          status = 1;
        }
      }
      if (!any || !pattern) break;
      matches = MatchingFiles(ctx.fs, arg);
    }
  }
  return status;
}

}  // namespace dos
