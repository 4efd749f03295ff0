// Built-in commands run from a tool window (COMP, the archiver
// personalities) talk to the console as DOS programs do: their output goes
// onto the screen at the cursor (so the next redraw covers it) and their
// pause key comes from the program's keyboard. Without this they would
// write past the full-screen video straight to the terminal and leave
// stray text behind.
#pragma once

#include <string_view>

#include "dos/shell/shell.h"
#include "screen/ui.h"

namespace tools {

// Teletype output into the video: CR, LF, BS, TAB and BEL act, the rest
// is printed (wrapping and scrolling as PRINT does).
void WriteToScreen(screen::Ui& ui, std::string_view bytes);

// Installs the console hooks of ui.shell for its lifetime, unless the
// program installed its own; the previous hooks come back afterwards.
class ShellOnScreen {
 public:
  explicit ShellOnScreen(screen::Ui& ui);
  ~ShellOnScreen();
  ShellOnScreen(const ShellOnScreen&) = delete;
  ShellOnScreen& operator=(const ShellOnScreen&) = delete;

 private:
  screen::Ui& ui_;
  dos::ShellHooks saved_;
};

}  // namespace tools
