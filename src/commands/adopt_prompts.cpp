/*
 * Draws the questions of the adopt commands in the prompt window, with rows counted from
 * PromptRowOffset. AskAdopt only paints and leaves the key to its caller; the other two read the
 * answer themselves and return it.
 */
#include "commands/adopt_prompts.h"

#include "dos/cp437.h"
#include "dos/shell/shell.h"
#include "screen/edit_field.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/window.h"

namespace commands {

void AskAdopt(screen::Ui& ui, int mode) {
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  if (mode == 1) {
    screen::PrintAt(ui, p + 13, 23, "<A> = Adopt ALL w/o prompts", 7, bg);
    // Printed after the hint, though it stands above it, so that the cursor is left behind the
    // question.
    screen::PrintAt(ui, p + 12, 23, "ADOPT files not listed: (y/N/a) >", 15, bg);
  } else {
    // With SoundOn at 0 the product gives a frequency of 0 in place of 960.
    screen::Tone(ui, 960 * ui.state.SoundOn, 0.2);
    screen::PrintAt(ui, p + 13, 23, "Adopt this file:", 14, bg);
    // The first part has 16 characters from column 23, so this one joins it at 39.
    screen::PrintAt(ui, p + 13, 39, " (y/N/a/d/q) >", 15, bg);
  }
  ui.video().ShowCursor(true);
}

int AskUploadDate(screen::Ui& ui, const std::string& directory) {
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  screen::OpenPromptWindow(ui, 4);
  screen::PrintAt(ui, p + 13, 24, "<C> = Current date (default)", 7, bg);
  screen::PrintAt(ui, p + 14, 24, "<F> = File creation date", 7, bg);
  screen::PrintAt(ui, p + 15, 24, "<G> = Get FILE_ID.DIZ date", 7, bg);
  screen::PrintAt(ui, p + 12, 24, "Date to use for Upload Date: ", 15, bg);
  ui.video().ShowCursor(true);
  const std::string key = screen::GetKey(ui, true);
  int choice = 0;
  if (key == "\x1b") {
    choice = -1;
  } else if (key == "F") {
    choice = 1;
    // Runs at once, because the pass reads the date list when it starts.
    ui.shell.Run("DUVARIR " + directory + "*.*");
  } else if (key == "G") {
    choice = 2;
  }
  screen::OpenPromptWindow(ui, 4);
  return choice;
}

bool AskSentBy(screen::Ui& ui, bool can_scan, const std::string& default_uploader,
               std::string& text) {
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  screen::PrintAt(ui, p + 13, 23, std::string(34, ' '), 15, bg);
  screen::PrintAt(ui, p + 13, 23, "Sent By ► "_cp.str(), 15, bg);
  // The hint ends inside the window's frame.
  std::string hint = std::string(can_scan ? "?=Scan," : "") + " <Enter>=" + default_uploader;
  if (hint.size() > 36) hint.resize(36);
  screen::PrintAt(ui, p + 14, 23, std::string(36, ' '), 7, bg);
  screen::PrintAt(ui, p + 14, 23, hint, 7, bg);
  screen::Field f;
  f.column = 31;
  f.row = p + 13;
  f.max_length = 26;
  f.style = bg;
  f.text = text;
  f.insert = -1;
  screen::EditField(ui, f);
  // On Esc the caller's `text` keeps what it held before the question.
  if (f.result == screen::kFieldEsc) return false;
  text = f.text;
  return true;
}

}  // namespace commands
