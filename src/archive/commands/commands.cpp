/*
 * Binds each command name to its handler in the shell, with one table as the single place to add a
 * command.
 */
#include "archive/commands/personalities.h"

namespace archive {

void RegisterCommands(dos::Shell& shell, const std::string& home) {
  struct Entry {
    const char* name;
    int (*handler)(dos::CommandContext&, const std::string&);
  };
  static const Entry kTable[] = {
      {"PKUNZIP", CmdPkunzip}, {"PKZIP", CmdPkzip},     {"PKUNPAK", CmdPkunpak},
      {"PKPAK", CmdPkpak},     {"ARJ", CmdArj},         {"LHA", CmdLha},
      {"PAK", CmdPak},         {"RAR", CmdRar},         {"PKZIPFIX", CmdPkzipfix},
      {"STRIPAV", CmdStripav}, {"GIFLITE", CmdGiflite},
  };
  for (const auto& e : kTable) {
    auto handler = e.handler;
    // The lambda holds its own copy of the home path, so it stays valid after this call returns.
    shell.Register(e.name,
                   [handler, home](dos::CommandContext& ctx) { return handler(ctx, home); });
  }
}

}  // namespace archive
