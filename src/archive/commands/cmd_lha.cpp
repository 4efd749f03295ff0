// LHA l|v|t|e|x|a|u|d [/m /n1 ...] archive[.LZH] [target\] [names | @list]
#include "archive/commands/archiver_run.h"
#include "archive/commands/command_word.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdLha(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"LHA", Layout::kLha, Format::kLha, ".LZH"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  std::string cmd = TakeCommandWord(w, "LVTEXAUDM");
  if (cmd.empty() || w.operands.empty()) {
    run.Fail("Usage: LHA <command> [/switches] archive [drive:\\dir\\] [files | @list]");
    return 1;
  }
  const std::string& lzh = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  switch (cmd[0]) {
    case 'L':
    case 'V':
      return run.List(lzh);
    case 'T':
      return run.Test(lzh);
    case 'E':
    case 'X': {
      auto ops = run.SplitOperands(rest, true);
      ArchiverRun::ExtractRequest req;
      req.specs = ops.specs;
      req.target = ops.target;
      req.with_paths = cmd == "X";
      return run.Extract(lzh, req);
    }
    case 'D':
      return run.Delete(lzh, run.SplitOperands(rest, false).specs, false);
    default: {
      ArchiverRun::AddRequest req;
      req.files = run.SplitOperands(rest, false).specs;
      req.update_only = cmd == "U";
      return run.Add(lzh, req);
    }
  }
}

}  // namespace archive
