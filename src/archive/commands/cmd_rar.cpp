// RAR l|v|t|e|x [-y ...] archive[.RAR] [names | @list] [target\]
// RAR cannot be written with free software: a, d, c and u are refused
// with a clear line and the archive is left alone.
#include "archive/commands/letter_command.h"
#include "archive/commands/personalities.h"

namespace archive {

int CmdRar(dos::CommandContext& ctx, const std::string& home) {
  static const LetterArchiver kRar{
      .personality = {"RAR", Layout::kRar, Format::kRar, ".RAR"},
      .letters = "LVTEXAUDCMF",
      .usage = "Usage: RAR <command> [-switches] archive [files | @list] [path\\]",
      .writable = false};
  return RunLetterCommand(ctx, home, kRar);
}

}  // namespace archive
