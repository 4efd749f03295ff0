// LHA l|v|t|e|x|a|u|d [/m /n1 ...] archive[.LZH] [target\] [names | @list]
#include "archive/commands/letter_command.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdLha(dos::CommandContext& ctx, const std::string& home) {
  static const LetterArchiver kLha{
      .personality = {"LHA", Layout::kLha, Format::kLha, ".LZH"},
      .letters = "LVTEXAUDM",
      .usage = "Usage: LHA <command> [/switches] archive [drive:\\dir\\] [files | @list]"};
  return RunLetterCommand(ctx, home, kLha);
}

}  // namespace archive
