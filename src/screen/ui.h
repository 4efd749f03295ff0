// The context every screen routine works in: the console (video, keys,
// clock, sounds), the DOS file system, the command shell and the shared
// screen state. Built once by the program (and by each test) and handed
// down by reference; it owns nothing.
#pragma once

#include <string_view>

#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/paths.h"
#include "screen/screen_state.h"
#include "video/console.h"
#include "video/video.h"

namespace dos {
class Shell;
}

namespace screen {

struct Ui {
  video::Console& console;
  dos::Fs& fs;
  dos::Shell& shell;
  ScreenState& state;

  video::Video& video() { return console.video(); }
  dos::Clock& clock() { return console.clock(); }
};

// Colour pair and position in one call (LOCATE r, c: COLOR f, b).
inline void At(Ui& ui, int row, int col, int fg, int bg) {
  ui.video().Locate(row, col);
  ui.video().Colour(fg, bg);
}

// The same, then the text (LOCATE r, c: COLOR f, b: PRINT text;).
inline void AtPrint(Ui& ui, int row, int col, int fg, int bg, std::string_view text) {
  At(ui, row, col, fg, bg);
  ui.video().PrintNoNewline(text);
}

}  // namespace screen
