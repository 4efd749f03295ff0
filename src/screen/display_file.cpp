#include "screen/display_file.h"

#include <optional>
#include <string>

#include "dos/error.h"
#include "dos/files.h"
#include "screen/colour_codes.h"
#include "screen/sound.h"

namespace screen {

void ShowDisplayFile(Ui& ui, std::string_view name) {
  video::Video& v = ui.video();
  bool shown = false;
  try {
    if (ui.fs.Exists(name) && !ui.fs.IsDirectory(name)) {
      dos::TextReader in(ui.fs, name);
      std::string line;
      shown = true;
      // Lines past the bottom row are never shown: stop reading there.
      for (int row = 1; row < 26 - ui.state.RemoteMode && in.ReadLine(line); ++row) {
        v.Locate(row, 1);
        int p = 1;
        PrintColourCoded(v, p, line, 79);
      }
    }
  } catch (const dos::Error&) {
    // An unreadable display file is reported like a missing one, unless
    // part of it is already on the screen.
  }
  if (!shown) {
    BeepCharacter(ui);
    v.Colour(12);
    v.Print("■ ERROR: "_cp.str() + std::string(name) + " is missing!!!");
  }
  v.SetActivePage(0);
  v.SetVisualPage(0);
}

}  // namespace screen
