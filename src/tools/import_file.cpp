/*
 * Runs the copy command for one file and judges the outcome by the size of the file found in the
 * target directory, not by anything the command reports. The source is deleted only after that
 * check.
 */
#include "tools/import_file.h"

#include <string>

#include "dos/shell/shell.h"
#include "dos/shell/shell_word.h"
#include "screen/draw.h"
#include "screen/file_helpers.h"
#include "screen/sound.h"
#include "screen/window.h"
#include "tools/shell_on_screen.h"

namespace tools {

bool ImportFile(screen::Ui& ui, const ImportArgs& a) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  video::Video& v = ui.video();
  screen::PutText(ui, p + 13, 26, "Importing " + std::string(a.name) + "... ", 14,
                  ui.state.ColourFlag);
  // Noted right after the message, because the command's output can move the cursor; the result is
  // printed here.
  const int row = v.CursorRow(), col = v.CursorColumn();
  std::string_view target = a.target_dir;
  // "C:\FILES\" is passed as "C:\FILES". An empty target is left alone, as it has no character to
  // remove.
  if (!target.empty()) target.remove_suffix(1);
  if (a.command.starts_with("DVCOPY")) v.Locate(1, 1);
  {
    ShellOnScreen on_screen(ui);  // a copy error is shown, not written past the screen
    ui.shell.Run(std::string(a.command) +
                     dos::ShellWord(std::string(a.source_dir) + std::string(a.name)) + " " +
                     dos::ShellWord(target) + " >NUL",
                 {a.command});
  }
  screen::FileSizeInfo copied =
      screen::GetFileSize(ui.fs, std::string(a.target_dir) + std::string(a.name));
  const bool ok = copied.missing == 0 && copied.size == a.size;
  v.Locate(row, col);
  v.Colour(15, ui.state.ColourFlag);
  if (ok) {
    v.PrintNoNewline("[ok]");
    if (a.delete_source) screen::DeleteFile(ui, std::string(a.source_dir) + std::string(a.name));
    // With SoundOn at 0 the frequency becomes 0.
    screen::Tone(ui, 960 * ui.state.SoundOn, 1);
  } else {
    v.PrintNoNewline("ERROR!");
    screen::Beep(ui);
  }
  return ok;
}

}  // namespace tools
