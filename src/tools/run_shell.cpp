/*
 * Runs the interactive shell or a single command, then goes back to the drive and directory noted
 * at the start, since either run may change them. Only the single command gets the on-screen
 * console hooks.
 */
#include "tools/run_shell.h"

#include <string>

#include "dos/cp437.h"
#include "dos/shell/shell.h"
#include "screen/messages.h"
#include "tools/shell_on_screen.h"

namespace tools {

void RunShell(screen::Ui& ui, std::string_view command) {
  const char drive = ui.fs.CurrentDrive();
  const std::string dir = ui.fs.CurrentDir();
  video::Video& v = ui.video();
  if (command.empty()) {
    v.Colour(15, 0);
    v.Cls();
    v.Print("« Type EXIT to return to ZOLT »"_cp);
    v.Print();
    ui.shell.Run("");
  } else {
    int top = 0;
    screen::ShowStatusWord(ui, top, 0, 1);
    ShellOnScreen on_screen(ui);  // a built-in command prints onto the screen
    ui.shell.Run(command);
  }
  ui.fs.ChDrive(drive);
  ui.fs.ChDir(dir);
}

}  // namespace tools
