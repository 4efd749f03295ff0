// What the tools keep for the whole run: the drive table of the drive
// overview and the last frame file named. Owned by the program's top,
// next to the App.
#pragma once

#include <string>

#include "tools/drive_space.h"

namespace tools {

struct ToolsState {
  DriveTable Drives;
  std::string LastFrameFile;
};

// The drive overview of the hub screens and the browser (H): the
// free-space program the first time in the run, then the window.
void DriveOverview(screen::Ui& ui, std::array<double, 26>& drive_free, ToolsState& tools,
                   int frame_colour);

}  // namespace tools
