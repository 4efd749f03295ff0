/*
 * Sends the output of shell commands to the video at the cursor and takes their keys from the
 * program's console. The constructor copies the present hooks and then fills only the empty ones;
 * the destructor puts the whole copy back.
 */
#include "tools/shell_on_screen.h"

#include <string>

#include "screen/sound.h"

namespace tools {

void WriteToScreen(screen::Ui& ui, std::string_view bytes) {
  video::Video& v = ui.video();
  for (char ch : bytes) {
    switch (ch) {
      case '\r':
        v.Locate(v.CursorRow(), 1);
        break;
      case '\n':
        v.Print();
        break;
      case '\b':
        // Moves the cursor without erasing, and stops at column 1.
        if (v.CursorColumn() > 1) v.Locate(v.CursorRow(), v.CursorColumn() - 1);
        break;
      case '\t':
        // Prints at least one space: from column 5 it goes on to 9, and from 9 to 17. The last
        // column ends it too.
        do {
          v.PrintNoNewline(" ");
        } while ((v.CursorColumn() - 1) % 8 != 0 && v.CursorColumn() < video::kColumns);
        break;
      case '\a':
        screen::BeepCharacter(ui);
        break;
      default:
        v.PrintNoNewline(std::string_view(&ch, 1));
    }
  }
  ui.console.Present();
}

ShellOnScreen::ShellOnScreen(screen::Ui& ui) : ui_(ui), saved_(ui.shell.hooks()) {
  dos::ShellHooks& h = ui.shell.hooks();
  auto write = [&ui](std::string_view bytes) { WriteToScreen(ui, bytes); };
  if (!h.console_write) h.console_write = write;
  if (!h.error_write) h.error_write = write;
  if (!h.console_key) {
    h.console_key = [&ui] {
      std::string k = ui.console.WaitKey();
      // Only the first character is passed on; an empty key becomes -1.
      return k.empty() ? -1 : static_cast<int>(static_cast<unsigned char>(k[0]));
    };
  }
}

ShellOnScreen::~ShellOnScreen() {
  ui_.shell.hooks() = saved_;
}

}  // namespace tools
