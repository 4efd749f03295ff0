// PAK l|t|e|x|a|d [/wa ...] archive[.PAK] [names | @list] [target\]
// (the command may also be written as a switch: PAK -a /wa X.PAK FILE).
// PAK archives cannot be written here: adding and deleting are refused.
#include "archive/commands/archiver_run.h"
#include "archive/commands/command_word.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdPak(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"PAK", Layout::kPak, Format::kPak, ".PAK"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  std::string cmd = TakeCommandWord(w, "LVTEXAUDM");
  if (cmd.empty() || w.operands.empty()) {
    run.Fail("Usage: PAK <command> [/switches] archive [files | @list] [d:\\path\\]");
    return 1;
  }
  const std::string& pak = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  switch (cmd[0]) {
    case 'L':
    case 'V':
      return run.List(pak);
    case 'T':
      return run.Test(pak);
    case 'E':
    case 'X': {
      auto ops = run.SplitOperands(rest, true);
      ArchiverRun::ExtractRequest req;
      req.specs = ops.specs;
      req.target = ops.target;
      req.with_paths = cmd == "X";
      return run.Extract(pak, req);
    }
    case 'D':
      return run.Delete(pak, run.SplitOperands(rest, false).specs, false);
    default: {
      ArchiverRun::AddRequest req;
      req.files = run.SplitOperands(rest, false).specs;
      return run.Add(pak, req);
    }
  }
}

}  // namespace archive
