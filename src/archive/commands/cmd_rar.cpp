// RAR l|v|t|e|x [-y ...] archive[.RAR] [names | @list] [target\]
// RAR cannot be written with free software: a, d, c and u are refused
// with a clear line and the archive is left alone.
#include "archive/commands/archiver_run.h"
#include "archive/commands/command_word.h"
#include "archive/commands/personalities.h"
#include "dos/shell/dos_names.h"

namespace archive {

int CmdRar(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"RAR", Layout::kRar, Format::kRar, ".RAR"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  std::string cmd = TakeCommandWord(w, "LVTEXAUDCMF");
  if (cmd.empty() || w.operands.empty()) {
    run.Fail("Usage: RAR <command> [-switches] archive [files | @list] [path\\]");
    return 1;
  }
  const std::string& rar = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  switch (cmd[0]) {
    case 'L':
    case 'V':
      return run.List(rar);
    case 'T':
      return run.Test(rar);
    case 'E':
    case 'X': {
      auto ops = run.SplitOperands(rest, true);
      ArchiverRun::ExtractRequest req;
      req.specs = ops.specs;
      req.target = ops.target;
      req.with_paths = cmd == "X";
      return run.Extract(rar, req);
    }
    default:
      run.Fail("RAR: RAR archives cannot be written with free software; " + dos::UpperAscii(rar) +
               " was not changed");
      return 1;
  }
}

}  // namespace archive
