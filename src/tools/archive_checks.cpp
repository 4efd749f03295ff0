/*
 * Runs an outside archiver or repair program on one file and leaves its output on a cleared
 * screen. Both functions test the name first and return false before the screen is touched, so a
 * refused name needs no redraw. The path and name are joined as they stand, so the path must bring
 * its own trailing separator.
 */
#include "tools/archive_checks.h"

#include "dos/cp437.h"
#include "dos/shell/archive_commands.h"
#include "dos/shell/shell.h"
#include "dos/shell/shell_word.h"
#include "screen/file_helpers.h"
#include "screen/text_case.h"
#include "tools/shell_on_screen.h"

namespace tools {
namespace {

void ClearScreen(screen::Ui& ui, int fg) {
  video::Video& v = ui.video();
  v.Colour(fg, 0);
  v.ClsScreen();
}

}  // namespace

bool TestArchive(screen::Ui& ui, std::string_view path, std::string_view name) {
  const std::string command = dos::ArchiveTestCommand(name);
  if (command.empty()) return false;
  ClearScreen(ui, 7);
  {
    // The inner scope ends ShellOnScreen before the key prompt is drawn.
    ShellOnScreen on_screen(ui);  // the archiver's report stays on the screen
    ui.shell.Run(command + " " + dos::ShellWord(std::string(path) + std::string(name)));
  }
  video::Video& v = ui.video();
  v.Print();
  v.Colour(15, 0);
  v.Print("« Press Enter »"_cp);
  ui.console.WaitKey();
  return true;
}

bool FixZip(screen::Ui& ui, std::string_view path, std::string_view name) {
  const std::string upper = screen::UpperCase(std::string(name));
  if (upper.find(".ZIP") == std::string::npos) return false;
  const std::string file = std::string(path) + std::string(name);
  ClearScreen(ui, 15);
  ShellOnScreen on_screen(ui);
  // Only the repair of this run may replace the file.
  if (screen::FileMissing(ui.fs, "pkfixed.zip") == 0) screen::DeleteFile(ui, "pkfixed.zip");
  ui.shell.Run("pkzipfix " + dos::ShellWord(file));
  ui.video().Print("Replacing " + upper + " with PKFIXED.ZIP");
  // The file is overwritten only when the repair left a result; otherwise the original stays as it
  // was.
  if (screen::FileMissing(ui.fs, "pkfixed.zip") == 0) {
    ui.shell.Run("copy pkfixed.zip " + dos::ShellWord(file));
    screen::DeleteFile(ui, "pkfixed.zip");
  }
  return true;
}

}  // namespace tools
