/*
 * Measures the drives through an external program and shows the figures in a scrolling window.
 * MeasureDrives runs the program, and ReadDriveSpaceFile moves its text report into two tables
 * indexed by drive letter, the caller's free bytes and the DriveTable. ShowDriveSpace only reads
 * those tables, so measuring has to come first for real figures to appear. Its loop redraws the
 * rows, waits for a key and lets ScrollDrives decide between moving and closing.
 */
#include "tools/drive_space.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "dos/cp437.h"
#include "dos/files.h"
#include "dos/host_memory.h"
#include "dos/shell/shell.h"
#include "dos/val.h"
#include "screen/draw.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/window.h"
#include "video/keys.h"

namespace tools {
namespace {

constexpr std::string_view kDfreeFile = "DFREE.TXT";

// Takes a substring by 1-based position, matching the column numbers of the report; a start past
// the end gives an empty view instead of the exception substr would throw.
std::string_view Mid(std::string_view s, std::size_t start, std::size_t len) {
  if (start - 1 >= s.size()) return {};
  return s.substr(start - 1, len);
}

// "#####.# " megabytes; a figure of 100000 MB or more takes the format's
// overflow form ("%" in front, every digit kept), as formatted print has it.
std::string Megabytes(double bytes) {
  return screen::FormatUsing("#####.# ", bytes / 1048576);
}

void DrawDriveRow(screen::Ui& ui, int row, int drive, const std::array<double, 26>& drive_free,
                  const DriveTable& table) {
  const int bg = ui.state.ColourFlag;
  const char letter = static_cast<char>('A' + drive);
  screen::PutText(ui, row, 13, "▐"_cp, 7, bg);
  screen::PutText(ui, row, 14, std::string(1, letter) + ":", 0, 7);
  screen::PutText(ui, row, 16, "▌"_cp, 7, bg);
  // Blanks columns 17-66 first, since scrolling draws another drive over the same row.
  screen::PutText(ui, row, 17, std::string(50, ' '), 15, bg);
  const double free = drive_free[static_cast<std::size_t>(drive)];
  const double total = table.DriveTotal[static_cast<std::size_t>(drive)];
  // A negative free figure means not measured. The test on total also keeps the divisions below
  // from dividing by zero.
  if (free < 0 || total <= 0) {
    screen::PutText(ui, row, 17, "N/A", 7, bg);
    return;
  }
  if (table.DriveLabel[static_cast<std::size_t>(drive)].starts_with("CD")) {
    screen::PutText(ui, row, 17,
                    screen::Repeat("█"_cp, 11) + " CD-ROM " + screen::Repeat("█"_cp, 11), 14, bg);
    return;
  }
  screen::PutText(ui, row, 17, screen::Repeat("░"_cp, 30), 7, bg);
  // Rounds the free share to the nearest of 30 blocks: 250 free of 1000 gives 7.5, plus 0.5 and
  // floored is 8. The clamp keeps the bar in its 30 columns even if free exceeds total.
  int blocks = static_cast<int>(std::floor(free / total * 30 + 0.5));
  blocks = std::max(0, std::min(30, blocks));
  screen::PutText(ui, row, 17, screen::Repeat("█"_cp, blocks), 10, bg);
  // Two 8-character megabyte figures and a 4-character percentage fill the 20 columns exactly.
  std::string figures =
      Megabytes(free) + Megabytes(total) + screen::FormatUsing("###%", free / total * 100);
  screen::PutText(ui, row, 47, screen::Fit(figures, 20), 15, bg);  // never over the frame
}

}  // namespace

MemoryFigures HostMemory() {
  const dos::HostMemoryInfo host = dos::ReadHostMemory();
  MemoryFigures m;
  m.far_bytes = static_cast<double>(host.available_bytes);
  m.expanded_kb = static_cast<double>(host.swap_free_kb);
  return m;
}

// Drives the report doesn't name keep their earlier figures, and a later line for the same letter
// replaces the earlier one.
void ReadDriveSpaceFile(screen::Ui& ui, std::array<double, 26>& drive_free, DriveTable& table) {
  if (screen::FileMissing(ui.fs, kDfreeFile) != 0) return;
  {
    dos::TextReader in(ui.fs, kDfreeFile);
    std::string line;
    while (in.ReadLine(line)) {
      if (line.empty()) continue;
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
      // Skips lines that don't start with a letter, which also keeps the table index within 0-25.
      if (letter < 'A' || letter > 'Z') continue;
      auto d = static_cast<std::size_t>(letter - 'A');
      drive_free[d] = dos::Val(Mid(line, 4, 12));
      table.DriveTotal[d] = dos::Val(Mid(line, 17, 12));
      std::string label(Mid(line, 30, std::string_view::npos));
      while (!label.empty() && label.back() == ' ') label.pop_back();
      table.DriveLabel[d] = label;
    }
  }
  // The reader's scope has ended before the delete. Removing the report keeps a later run from
  // taking old figures for new ones.
  screen::DeleteFile(ui, kDfreeFile);
}

void MeasureDrives(screen::Ui& ui, std::array<double, 26>& drive_free, DriveTable& table) {
  ui.shell.Run("DFREE.EXE");
  ReadDriveSpaceFile(ui, drive_free, table);
  // Set even when no report appeared, so a caller that checks Measured doesn't start the program
  // again.
  table.Measured = true;
}

// Up and Down refuse a step beyond the range and report it, while the page keys clamp silently:
// PgDn from 12 would reach 18 and stops at 15. With eleven rows shown, a first drive of 15 ends at
// index 25, Z:, so the rows never run past the tables.
bool ScrollDrives(const std::string& key, int& first, bool& at_end) {
  at_end = false;
  if (key == video::kKeyDown || key == video::kKeyUp) {
    int next = first + (key == video::kKeyDown ? 1 : -1);
    if (next < kFirstDrive || next > kLastFirst) {
      at_end = true;
    } else {
      first = next;
    }
    return true;
  }
  if (key == video::kKeyPgDn) {
    first = std::min(first + 6, kLastFirst);
  } else if (key == video::kKeyPgUp) {
    first = std::max(first - 6, kFirstDrive);
  } else if (key == video::kKeyHome) {
    first = kFirstDrive;
  } else if (key == video::kKeyEnd) {
    first = kLastFirst;
  } else {
    return false;
  }
  return true;
}

void ShowDriveSpace(screen::Ui& ui, const std::array<double, 26>& drive_free,
                    const DriveTable& table, int frame_colour,
                    const std::function<MemoryFigures()>& memory) {
  double c = ui.state.ColourFlag;
  int k = frame_colour;
  screen::DrawWindow(ui, 6, 6, 0, c, k);
  const int frame = ui.state.ColourFlag != 0 ? k : 7;
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  screen::PutText(ui, p + 6, 30, "« Free Drive Space »"_cp, 15, 0);
  // A supplied memory function replaces the host's figures. Below, far_bytes is divided by 1024
  // because it is in bytes, while expanded_kb is already in kilobytes.
  MemoryFigures mem = memory ? memory() : HostMemory();
  std::string mem_text = "[MEM:" + screen::NumberText(std::floor(mem.far_bytes / 1024)) + "k/" +
                         screen::NumberText(std::floor(mem.expanded_kb)) + "k]";
  // Right-aligned, so the closing bracket stands in column 66 whatever the length of the figures.
  screen::PutText(ui, p + 19, 67 - static_cast<int>(mem_text.size()), mem_text, 14, bg);
  screen::PutText(ui, p + 20, 33, "╡"_cp, frame, 0);
  screen::PutText(ui, p + 20, 34, "↓↑ to Scroll"_cp, 15, 0);
  screen::PutText(ui, p + 20, 46, "╞"_cp, frame, 0);
  ui.video().ShowCursor(false);
  int first = kFirstDrive;
  for (;;) {
    for (int i = 0; i < kDrivesShown; ++i)
      DrawDriveRow(ui, p + 8 + i, first + i, drive_free, table);
    std::string key = ui.console.WaitKey();
    bool at_end = false;
    if (!ScrollDrives(key, first, at_end)) return;
    if (at_end) screen::Beep(ui);
  }
}

}  // namespace tools
