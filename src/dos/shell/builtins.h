// The DOS built-in commands: one file each, one table entry each.
#pragma once

#include <cstdint>
#include <string>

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

// One DFREE.TXT figure in its 12 columns: digits, or 1.234567E+12 form
// (VAL reads both) when the digits would not fit.
std::string DfreeFigure(std::int64_t bytes);

struct BuiltinEntry {
  const char* name;
  int (*handler)(CommandContext&);
};

// The table the shell starts with.
const std::vector<BuiltinEntry>& DosBuiltins();

// Writes text + CR LF.
void WriteLine(OutStream& out, std::string_view text);

}  // namespace dos
