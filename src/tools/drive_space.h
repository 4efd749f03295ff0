// The drive overview: free and total space of the drives C: to Z: as the
// free-space program (the shell's DFREE) reports them in DFREE.TXT, and
// the "« Free Drive Space »" window that shows eleven drives at a time.
//
// DFREE.TXT, one line per drive:
//   C: 123456789012 999999999999 LABEL
//   ^1 ^4-15 free   ^17-28 total ^30 volume label
#pragma once

#include <array>
#include <functional>
#include <string>

#include "screen/ui.h"

namespace tools {

// Drive totals and labels, filled together with the free bytes (which
// live in the program's DriveFree, -1 = not measured).
struct DriveTable {
  std::array<double, 26> DriveTotal{};
  std::array<std::string, 26> DriveLabel;
  bool Measured = false;  // the free-space program ran in this run
};

// Free far and expanded memory for the "[MEM:...]" line; the host gives
// its available memory and free swap.
struct MemoryFigures {
  double far_bytes = 0;
  double expanded_kb = 0;
};
MemoryFigures HostMemory();

// Reads DFREE.TXT (current directory) into drive_free and the table, then
// deletes it. A missing file changes nothing.
void ReadDriveSpaceFile(screen::Ui& ui, std::array<double, 26>& drive_free, DriveTable& table);

// Runs "DFREE.EXE" (every drive) and reads its result; sets Measured.
void MeasureDrives(screen::Ui& ui, std::array<double, 26>& drive_free, DriveTable& table);

// First drive shown (index: 2 = C:) and the last one that may come first.
inline constexpr int kFirstDrive = 2;  // C:
inline constexpr int kLastFirst = 15;  // P:
inline constexpr int kDrivesShown = 11;

// The window; any key other than the scroll keys closes it. `memory`
// defaults to HostMemory.
void ShowDriveSpace(screen::Ui& ui, const std::array<double, 26>& drive_free,
                    const DriveTable& table, int frame_colour,
                    const std::function<MemoryFigures()>& memory = {});

// The next first drive for a scroll key, and whether the key scrolls at
// all (false: the window closes). At the ends Up/Down keep the drive and
// set `at_end` (the caller sounds the tone).
bool ScrollDrives(const std::string& key, int& first, bool& at_end);

}  // namespace tools
