/*
 * Shows a text file page by page, turning @X codes into screen colours and dropping a few other
 * control codes. The file is read whole before the first line is drawn. A line holding an ANSI
 * sequence hands the entire file to the shell's TYPE command instead. Both routes finish at the
 * same end-of-file prompt, which Esc or Q at a page break skips.
 */
#include <cctype>
#include <cmath>

#include "dos/error.h"
#include "dos/files.h"
#include "screen/sound.h"
#include "screen/window.h"
#include "tools/shell_on_screen.h"
#include "viewers/archive_viewer.h"

namespace viewers {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void RemoveAll(std::string& s, const std::string& what) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
    s.erase(at, what.size());
}

void EndOfFile(screen::Ui& ui) {
  const int status = ui.state.StatusRow;
  screen::PrintAt(ui, status, 1, std::string(79, ' '), 7, 0);
  screen::PrintAt(ui, status, 32, "« End of file »"_cp, 15, 0);
  ui.console.WaitKey();
}

}  // namespace

void ShowTextFile(screen::Ui& ui, const std::string& file) {
  video::Video& v = ui.video();
  v.Colour(7, 0);
  v.ClsScreen();
  std::vector<std::string> lines;
  std::int64_t size = 0;
  try {
    lines = dos::ReadAllLines(ui.fs, file);
    size = ui.fs.FileSize(file);
  } catch (const dos::Error&) {
    screen::Beep(ui);
    return;
  }
  // At 25 screen rows the limit is 22, so text fills rows 1 to 22 and the prompt takes row 23.
  const int limit = ui.state.ScreenRows - 3;
  int row = 1;
  std::int64_t read = 0;
  for (std::string line : lines) {
    // The 2 counts the line end; a last line without one would push the total past the file size,
    // hence the min below.
    read += static_cast<std::int64_t>(line.size()) + 2;
    if (row > limit) {
      std::string pos;
      if (size > 0)
        pos = "Read " +
              std::to_string(static_cast<int>(std::floor(
                  100.0 * static_cast<double>(std::min(read, size)) / static_cast<double>(size)))) +
              "% - ";
      screen::PrintAt(ui, row, 1, pos, 15, 0);
      screen::PrintAt(ui, row, static_cast<int>(pos.size()) + 1, "[More]", 31, 0);
      std::string k = ui.console.WaitKey();
      if (k == "\x1b" || k == "q" || k == "Q") return;
      v.Colour(7, 0);
      v.ClsScreen();
      row = 1;
    }
    if (line.find("\x1b[") != std::string::npos) {
      // ANSI: the whole file through TYPE.
      v.Colour(7, 0);
      v.ClsScreen();
      {
        tools::ShellOnScreen on_screen(ui);
        ui.shell.Run("type " + file);
      }
      EndOfFile(ui);
      return;
    }
    for (const char* code : {"@CLS", "@PON", "@POFF", "\f"}) RemoveAll(line, code);
    // Colours start afresh on each line, so a code does not carry over to the next.
    int fg = 7, bg = 0, col = 1;
    std::size_t start = 0;
    for (std::size_t at = 0; at + 3 < line.size();) {
      // "@X1FHello" sets background 1 and foreground 15 and prints Hello from the column where the
      // code stood. Text before a code is printed first, in the old colours.
      if (line[at] == '@' && (line[at + 1] == 'X' || line[at + 1] == 'x') &&
          HexDigit(line[at + 2]) >= 0 && HexDigit(line[at + 3]) >= 0) {
        std::string before = line.substr(start, at - start);
        screen::PrintAt(ui, row, col, before, fg, bg);
        col += static_cast<int>(before.size());
        bg = HexDigit(line[at + 2]);
        fg = HexDigit(line[at + 3]);
        at += 4;
        start = at;
      } else {
        ++at;
      }
    }
    screen::PrintAt(ui, row, col,
                    line.substr(start).substr(0, static_cast<std::size_t>(std::max(0, 81 - col))),
                    fg, bg);
    ++row;
  }
  EndOfFile(ui);
}

}  // namespace viewers
