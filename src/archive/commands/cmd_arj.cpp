// ARJ l|v|t|e|x|a|u|d|c [-y] [-e] [-zFILE] archive[.ARJ] [target\] [names | !list]
#include "archive/commands/archiver_run.h"
#include "archive/commands/command_word.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdArj(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"ARJ", Layout::kArj, Format::kArj, ".ARJ"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  std::string cmd = TakeCommandWord(w, "LVTEXAUDCM");
  if (cmd.empty() || w.operands.empty()) {
    run.Fail("Usage: ARJ <command> [-switches] archive [base_dir\\] [names | !list]");
    return 1;
  }
  const std::string& arj = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  switch (cmd[0]) {
    case 'L':
    case 'V':
      return run.List(arj);
    case 'T':
      return run.Test(arj);
    case 'E':
    case 'X': {
      auto ops = run.SplitOperands(rest, true);
      ArchiverRun::ExtractRequest req;
      req.specs = ops.specs;
      req.target = ops.target;
      req.with_paths = cmd == "X";
      return run.Extract(arj, req);
    }
    case 'D':
      return run.Delete(arj, run.SplitOperands(rest, false).specs, false);
    case 'C': {
      std::string file;
      if (!w.Value("Z", file) || file.empty()) {
        run.Fail("ARJ: the comment needs -zFILE");
        return 1;
      }
      return run.CommentFromFile(arj, file, false);
    }
    default: {
      ArchiverRun::AddRequest req;
      req.files = run.SplitOperands(rest, false).specs;
      req.update_only = cmd == "U";
      int rc = run.Add(arj, req);
      std::string file;
      if (rc == 0 && w.Value("Z", file) && !file.empty())
        rc = run.CommentFromFile(arj, file, false);
      return rc;
    }
  }
}

}  // namespace archive
