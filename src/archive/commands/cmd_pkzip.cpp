// PKZIP [-a | -u | -f | -d | -v | -z] [-k] [-p] [-~] archive[.ZIP] [files | @list]
//   -a add, -u update (newer files only), -d delete, -v list, -z comment
//   from standard input (PKZIP -z X.ZIP <comment); -k keeps the archive's
//   date; -p stores directories below the current one. Without an action
//   the files are added.
#include "archive/commands/archiver_run.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdPkzip(dos::CommandContext& ctx, const std::string& home) {
  static const Personality kP{"PKZIP", Layout::kPkunzip, Format::kZip, ".ZIP"};
  ArchiverRun run(ctx, kP, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  if (w.operands.empty()) {
    run.Fail("Usage: PKZIP [-a|-u|-d|-v|-z] [-k] zipfile [files | @list]");
    return 1;
  }
  const std::string& zip = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  bool keep = w.Has("K");
  for (const auto& s : w.switches) {
    if (!s.empty() && s[0] == 'V') return run.List(zip);
    if (s == "T") return run.Test(zip);
  }
  if (w.Has("D")) return run.Delete(zip, run.SplitOperands(rest, false).specs, keep);
  std::string z;
  if (w.Value("Z", z) && rest.empty()) {
    std::string text = ctx.in.ReadAll();
    if (std::size_t eof = text.find('\x1a'); eof != std::string::npos) text.resize(eof);
    return run.Comment(zip, text, keep);
  }
  ArchiverRun::AddRequest req;
  req.files = run.SplitOperands(rest, false).specs;
  req.keep_date = keep;
  req.update_only = w.Has("U") || w.Has("F");
  req.with_paths = w.Has("P") || w.Has("R");
  return run.Add(zip, req);
}

}  // namespace archive
