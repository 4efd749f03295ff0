// PKUNZIP [-v | -t | -o -d -$ ...] archive[.ZIP] [target\] [names | @list]
#include "archive/commands/archiver_run.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdPkunzip(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"PKUNZIP", Layout::kPkunzip, Format::kZip, ".ZIP"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  if (w.operands.empty()) {
    run.Fail("Usage: PKUNZIP [-v|-t|-o -d] zipfile [d:\\path\\] [files | @list]");
    return 1;
  }
  const std::string& zip = w.operands[0];
  // The first V or T switch returns at once, so -o and -d matter only when extracting. "V" may
  // have letters after it, "T" may not.
  for (const auto& s : w.switches) {
    if (!s.empty() && s[0] == 'V') return run.List(zip);
    if (s == "T") return run.Test(zip);
  }
  auto ops = run.SplitOperands({w.operands.begin() + 1, w.operands.end()}, true);
  ArchiverRun::ExtractRequest req;
  req.specs = ops.specs;
  req.target = ops.target;
  req.with_paths = w.Has("D");
  // This replaces the default of ExtractRequest, which is true: without -o the request does not
  // ask for overwriting. In the same way stored paths are used only with -d.
  req.overwrite = w.Has("O");
  return run.Extract(zip, req);
}

}  // namespace archive
