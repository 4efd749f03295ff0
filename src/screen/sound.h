// The program's sounds, all through the console (the terminal bell).
#pragma once

#include "screen/ui.h"

namespace screen {

// BEEP of the library: 960 x SoundOn Hz for 0.2 clock ticks.
inline void Beep(Ui& ui) {
  ui.console.Beep(960.0 * ui.state.SoundOn, 0.2);
}

// The PC's beep character (PRINT CHR$(7)): the fixed BIOS tone.
inline void BeepCharacter(Ui& ui) {
  ui.console.Beep(800.0, 4.0);
}

// A tone of its own (SOUND f, ticks), not scaled by SoundOn.
inline void Tone(Ui& ui, double frequency, double ticks) {
  ui.console.Beep(frequency, ticks);
}

}  // namespace screen
