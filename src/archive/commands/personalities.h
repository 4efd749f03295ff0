// The archiver commands of the DOS shell, one file each, and the table
// that registers them.
#pragma once

#include <string>

#include "dos/shell/shell.h"

namespace archive {

int CmdPkunzip(dos::CommandContext& ctx, const std::string& home);
int CmdPkzip(dos::CommandContext& ctx, const std::string& home);
int CmdPkunpak(dos::CommandContext& ctx, const std::string& home);
int CmdPkpak(dos::CommandContext& ctx, const std::string& home);
int CmdArj(dos::CommandContext& ctx, const std::string& home);
int CmdLha(dos::CommandContext& ctx, const std::string& home);
int CmdPak(dos::CommandContext& ctx, const std::string& home);
int CmdRar(dos::CommandContext& ctx, const std::string& home);
int CmdPkzipfix(dos::CommandContext& ctx, const std::string& home);
int CmdStripav(dos::CommandContext& ctx, const std::string& home);
int CmdGiflite(dos::CommandContext& ctx, const std::string& home);

// Adds PKZIP, PKUNZIP, PKPAK, PKUNPAK, ARJ, LHA, PAK, RAR, PKZIPFIX,
// STRIPAV and GIFLITE to the shell. `home` is the host directory where
// ZOLT.INI and VEVOREV.CFG are read at each run (country date format,
// extraction limits).
void RegisterCommands(dos::Shell& shell, const std::string& home);

}  // namespace archive
