/*
 * Turns a command letter and its operands into one ArchiverRun call and returns that call's exit
 * code. The LetterArchiver record supplies the accepted letters and the differences between the
 * programs. Reading commands are dispatched first, then read-only formats are refused, and only
 * after that can a change begin.
 */
#include "archive/commands/letter_command.h"

#include "archive/commands/command_word.h"
#include "dos/shell/dos_names.h"

namespace archive {

int RunLetterCommand(dos::CommandContext& ctx, const std::string& home, const LetterArchiver& a) {
  const Personality& p = a.personality;
  ArchiverRun run(ctx, p, LoadArchiverSettings(home));
  ArchiverWords w = SplitArchiverWords(ctx.args);
  // Must come before operand 0 is read as the archive, since it removes the letter from that
  // place.
  std::string cmd = TakeCommandWord(w, a.letters);
  if (cmd.empty() || w.operands.empty()) {
    run.Fail(std::string(a.usage));
    return 1;
  }
  const std::string& archive = w.operands[0];
  std::vector<std::string> rest(w.operands.begin() + 1, w.operands.end());
  switch (cmd[0]) {
    case 'L':
    case 'V':
      return run.List(archive);
    case 'T':
      return run.Test(archive);
    case 'E':
    case 'X': {
      auto ops = run.SplitOperands(rest, true);
      ArchiverRun::ExtractRequest req;
      req.specs = ops.specs;
      req.target = ops.target;
      req.with_paths = cmd == "X";
      return run.Extract(archive, req);
    }
    default:
      break;
  }
  // This test stands ahead of all the changing commands, so none of them can reach the archive.
  if (!a.writable) {
    run.Fail(std::string(p.program) + ": " + p.program +
             " archives cannot be written with free software; " + dos::UpperAscii(archive) +
             " was not changed");
    return 1;
  }
  std::string comment_file;
  // An empty -z counts as no comment file.
  bool has_comment = a.comments && w.Value("Z", comment_file) && !comment_file.empty();
  if (cmd == "D") return run.Delete(archive, run.SplitOperands(rest, false).specs, false);
  if (cmd == "C" && a.comments) {
    if (!has_comment) {
      run.Fail(std::string(p.program) + ": the comment needs -zFILE");
      return 1;
    }
    return run.CommentFromFile(archive, comment_file, false);
  }
  ArchiverRun::AddRequest req;
  req.files = run.SplitOperands(rest, false).specs;
  req.update_only = a.update_letter && cmd == "U";
  int rc = run.Add(archive, req);
  // The comment is set only after a successful add, and its result then becomes the exit code.
  if (rc == 0 && has_comment) rc = run.CommentFromFile(archive, comment_file, false);
  return rc;
}

}  // namespace archive
