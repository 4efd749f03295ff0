/*
 * Prompts for a second file in a window, then clears the screen and lets the shell run COMP on the
 * pair. Leaving the prompt returns before the screen is cleared.
 */
#include "tools/compare_file.h"

#include <string>

#include "dos/shell/shell.h"
#include "dos/shell/shell_word.h"
#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/window.h"
#include "tools/shell_on_screen.h"

namespace tools {

bool CompareFile(screen::Ui& ui, std::string_view path, std::string_view name) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  screen::PutText(ui, p + 12, 22, "Compare " + std::string(name) + " to: ", 14, bg);
  screen::PutText(ui, p + 13, 22, ">", 14, bg);
  // Only the display is cut to 31 characters; the command below uses the whole path.
  screen::PutText(ui, p + 14, 22, "Path=" + std::string(path.substr(0, 31)), 7, bg);
  screen::Field f;
  f.column = 22;
  f.row = p + 13;
  f.max_length = 35;
  f.style = bg;
  f.insert = -1;
  screen::EditField(ui, f);
  if (f.result == screen::kFieldEsc || f.text.empty()) return false;
  std::string other = f.text;
  // With path "C:\UP\", the answer "B.TXT" becomes "C:\UP\B.TXT", while "D:\B.TXT" is used as
  // typed.
  if (other.find('\\') == std::string::npos) other = std::string(path) + other;
  video::Video& v = ui.video();
  v.Colour(7, 0);
  v.Cls();
  ShellOnScreen on_screen(ui);  // COMP prints and waits for its key here
  ui.shell.Run("comp " + dos::ShellWord(std::string(path) + std::string(name)) + " " +
               dos::ShellWord(other));
  return true;
}

}  // namespace tools
