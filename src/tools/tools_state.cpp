/*
 * Shows the drive space, measuring the drives first only while Drives.Measured is not set.
 */
#include "tools/tools_state.h"

namespace tools {

void DriveOverview(screen::Ui& ui, std::array<double, 26>& drive_free, ToolsState& tools,
                   int frame_colour) {
  if (!tools.Drives.Measured) MeasureDrives(ui, drive_free, tools.Drives);
  ShowDriveSpace(ui, drive_free, tools.Drives, frame_colour);
}

}  // namespace tools
