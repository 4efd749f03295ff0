// PKPAK [-a | -u | -d | -v | -t] archive[.ARC] [files | @list]
#include "archive/commands/archiver_run.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdPkpak(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"PKPAK", Layout::kPkunpak, Format::kArc, ".ARC"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  if (w.operands.empty()) {
    run.Fail("Usage: PKPAK [-a|-u|-d|-v|-t] arcfile [files | @list]");
    return 1;
  }
  const std::string& arc = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  // The first V or T switch in command line order decides, and either one wins over -d, -u and
  // adding wherever it stands. "V" may carry further letters, "T" must stand alone.
  for (const auto& s : w.switches) {
    if (!s.empty() && s[0] == 'V') return run.List(arc);
    if (s == "T") return run.Test(arc);
  }
  // Passing false asks for no target directory, as the words after the archive name members here
  // and files below.
  if (w.Has("D")) return run.Delete(arc, run.SplitOperands(rest, false).specs, false);
  ArchiverRun::AddRequest req;
  req.files = run.SplitOperands(rest, false).specs;
  req.update_only = w.Has("U");
  return run.Add(arc, req);
}

}  // namespace archive
