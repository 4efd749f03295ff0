// The DOS built-in commands: one file each, one table entry each.
#pragma once

#include "dos/shell/shell.h"

namespace dos {

int CmdCopy(CommandContext& ctx);
int CmdType(CommandContext& ctx);
int CmdDir(CommandContext& ctx);
int CmdErase(CommandContext& ctx);  // ERASE and DEL
int CmdAttrib(CommandContext& ctx);
int CmdMore(CommandContext& ctx);
int CmdComp(CommandContext& ctx);
int CmdDfree(CommandContext& ctx);

struct BuiltinEntry {
  const char* name;
  int (*handler)(CommandContext&);
};

// The table the shell starts with.
const std::vector<BuiltinEntry>& DosBuiltins();

// Writes text + CR LF.
void WriteLine(OutStream& out, std::string_view text);

}  // namespace dos
