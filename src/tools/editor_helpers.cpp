/*
 * Supports the editor with a duplicate-checked append to a text list and an optional rename on
 * disk. Both draw their messages on a row of the current screen and report through the return
 * value whether anything was changed.
 */
#include "tools/editor_helpers.h"

#include <string>

#include "dos/error.h"
#include "dos/files.h"
#include "screen/draw.h"
#include "screen/file_helpers.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/wait.h"

namespace tools {
namespace {

// Strips spaces only, not tabs; a line of nothing but spaces becomes empty.
std::string Trim(std::string_view s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool AddToRemoverList(screen::Ui& ui, std::string_view line, std::string_view list_file) {
  const std::string text = Trim(line);
  if (text.empty() || list_file.empty()) return false;
  const int row = ui.state.BottomRow();
  if (screen::FileMissing(ui.fs, list_file) == 0) {
    dos::TextReader in(ui.fs, list_file);
    std::string l;
    while (in.ReadLine(l)) {
      // Both sides are trimmed, so " AD " matches "AD", but letter case must agree.
      if (Trim(l) == text) {
        screen::PutText(ui, row, 30, " Line Already Added! ", 31, 4);
        // With SoundOn at 0 the frequency passed is 0.
        screen::Tone(ui, 960 * ui.state.SoundOn, 1);
        screen::WaitSeconds(ui, 2);
        return false;
      }
    }
  }
  screen::PutText(ui, row, 30, " *Adding* ", 31, 5);
  // The reader's scope is over by now, so the list isn't open for reading while it is appended to.
  dos::TextWriter out(ui.fs, list_file, dos::TextWriter::Mode::kAppend);
  out.WriteLine(text);
  out.Close();
  screen::Tone(ui, 960 * ui.state.SoundOn, 1);
  screen::WaitSeconds(ui, 1);
  return true;
}

bool AskRenameFile(screen::Ui& ui, int row, std::string_view old_name, std::string_view new_name) {
  // The 14 spaces clear columns 59-72, where the answer is typed.
  screen::PutText(ui, row, 38, "- Rename actual file?" + std::string(14, ' '), 14,
                  ui.state.ColourFlag);
  if (!screen::AskYesNo(ui, "", 60, row).yes) return false;
  try {
    ui.fs.Rename(old_name, new_name);
    return true;
  } catch (const dos::Error&) {
    return false;  // the new name stays in the listing either way
  }
}

}  // namespace tools
