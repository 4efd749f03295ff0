// ARJ l|v|t|e|x|a|u|d|c [-y] [-e] [-zFILE] archive[.ARJ] [target\] [names | !list]
#include "archive/commands/letter_command.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdArj(dos::CommandContext& ctx, const std::string& home) {
  static const LetterArchiver kArj{
      .personality = {"ARJ", Layout::kArj, Format::kArj, ".ARJ"},
      .letters = "LVTEXAUDCM",
      .usage = "Usage: ARJ <command> [-switches] archive [base_dir\\] [names | !list]",
      .comments = true};
  return RunLetterCommand(ctx, home, kArj);
}

}  // namespace archive
