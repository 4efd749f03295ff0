// PAK l|t|e|x|a|d [/wa ...] archive[.PAK] [names | @list] [target\]
// (the command may also be written as a switch: PAK -a /wa X.PAK FILE).
// PAK archives cannot be written here: adding and deleting are refused.
#include "archive/commands/letter_command.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdPak(dos::CommandContext& ctx, const std::string& home) {
  static const LetterArchiver kPak{
      .personality = {"PAK", Layout::kPak, Format::kPak, ".PAK"},
      .letters = "LVTEXAUDM",
      .usage = "Usage: PAK <command> [/switches] archive [files | @list] [d:\\path\\]",
      .update_letter = false};
  return RunLetterCommand(ctx, home, kPak);
}

}  // namespace archive
