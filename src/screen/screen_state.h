// The screen state every drawing and input routine reads: display type,
// geometry, the bottom-bar colour and the input hand-over of the function
// keys. Set at start-up; `BarColour` is reset by DrawMainFrame.
#pragma once

#include <string>

namespace screen {

struct ScreenState {
  int ColourFlag = 1;       // 1 colour display, 0 monochrome; used as a colour number
  int SoundOn = 1;          // 1 sounds on, 0 off; multiplies the beep frequency
  int ScreenRows = 25;      // 25, 43 or 50
  int RemoteMode = 0;       // 1 for a remote sysop: bottom rows move up one row
  int PromptRowOffset = 0;  // (ScreenRows - 25) / 2, added to every dialog row
  int BarColour = 2;        // bottom bar filler background; -1 hides the insert indicator
  std::string ProgramVersion = "1.05";
  int ListRows = 22;   // file lines per page: ScreenRows - RemoteMode - 3
  int StatusRow = 24;  // ScreenRows - RemoteMode - 1: the cursor is parked here at exit
  int LastRow = 25;    // ScreenRows - RemoteMode
  int DateFormat = 0;  // 0 U.S. MM-DD-YY, 1 European DD-MM-YY, 2 Japanese YY-MM-DD

  // Input hand-over: a key buffer that replaces the next key EditField
  // reads, and the code a function-key handler leaves for an open field.
  std::string KeyBuffer;
  int PendingHotKey = 0;

  // Sets the row count and recomputes the geometry from it and RemoteMode.
  void SetRows(int rows) {
    ScreenRows = rows;
    UpdateGeometry();
  }
  void UpdateGeometry() {
    PromptRowOffset = (ScreenRows - 25) / 2;
    ListRows = ScreenRows - RemoteMode - 3;
    StatusRow = ScreenRows - RemoteMode - 1;
    LastRow = ScreenRows - RemoteMode;
  }
  // The bottom row: ScreenRows - RemoteMode.
  int BottomRow() const { return ScreenRows - RemoteMode; }
};

}  // namespace screen
