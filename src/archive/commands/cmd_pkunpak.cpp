// PKUNPAK [-v | -t | -r | -e | -er] archive[.ARC] [names | @list] [target\]
#include "archive/commands/archiver_run.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdPkunpak(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"PKUNPAK", Layout::kPkunpak, Format::kArc, ".ARC"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  if (w.operands.empty()) {
    run.Fail("Usage: PKUNPAK [-v|-t|-r|-e] arcfile [files | @list] [d:\\path\\]");
    return 1;
  }
  const std::string& arc = w.operands[0];
  // Listing and testing return before the operands are split, so names after the archive have no
  // effect on them. With both switches given, the first one wins.
  for (const auto& s : w.switches) {
    if (!s.empty() && s[0] == 'V') return run.List(arc);
    if (s == "T") return run.Test(arc);
  }
  // Passing true lets one of the words be the target directory. with_paths and overwrite keep the
  // defaults of ExtractRequest: no paths, overwriting on.
  auto ops = run.SplitOperands({w.operands.begin() + 1, w.operands.end()}, true);
  ArchiverRun::ExtractRequest req;
  req.specs = ops.specs;
  req.target = ops.target;
  return run.Extract(arc, req);
}

}  // namespace archive
