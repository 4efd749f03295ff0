/*
 * Shows the three row counts as a list and returns the one chosen. It only reports the choice and
 * does not switch the mode itself. The loop repaints all the items before each key, so moving the
 * highlight only means changing one index.
 */
#include "tools/screen_mode_menu.h"

#include <array>
#include <string_view>

#include "dos/cp437.h"
#include "screen/draw.h"
#include "screen/window.h"
#include "video/keys.h"

namespace tools {
namespace {

struct ModeItem {
  int rows;
  std::string_view text;
};

constexpr std::array<ModeItem, 3> kModes = {{
    {25, "25 line mode (CGA)"},
    {43, "43 line mode (EGA)"},
    {50, "50 line mode (VGA)"},
}};

// Items that are not current get a space in the arrow's column, which wipes the arrow left by the
// previous position.
void DrawItems(screen::Ui& ui, int current) {
  const int p = ui.state.PromptRowOffset;
  const int body = ui.state.ColourFlag;
  for (int i = 0; i < static_cast<int>(kModes.size()); ++i) {
    bool on = i == current;
    screen::PutText(ui, p + 12 + i, 29, on ? "►"_cp.str() : std::string(" "), 14, on ? 0 : body);
    screen::PutText(ui, p + 12 + i, 30, kModes[i].text, 14, on ? 0 : body);
  }
}

}  // namespace

int ChooseScreenModeMenu(screen::Ui& ui, int current_rows) {
  screen::OpenPromptWindow(ui, 4);
  const int p = ui.state.PromptRowOffset;
  screen::PutText(ui, p + 10, 32, "« SCREEN MODE »"_cp, 15, 0);
  int current = 0;
  for (int i = 0; i < static_cast<int>(kModes.size()); ++i) {
    if (kModes[i].rows == current_rows) current = i;
  }
  ui.video().ShowCursor(false);
  for (;;) {
    DrawItems(ui, current);
    std::string k = ui.console.WaitKey();
    if (k == video::kKeyUp) {
      // The list stops at both ends and does not wrap.
      if (current > 0) --current;
    } else if (k == video::kKeyDown) {
      if (current + 1 < static_cast<int>(kModes.size())) ++current;
    } else if (k == "2" || k == "4" || k == "5") {
      for (int i = 0; i < static_cast<int>(kModes.size()); ++i) {
        // A digit picks the item whose text starts with it: "4" goes to "43 line mode (EGA)". It
        // only moves the highlight; Enter is still needed. This relies on the first digits being
        // different.
        if (kModes[i].text[0] == k[0]) current = i;
      }
    } else if (k == std::string(1, video::kEnter)) {
      return kModes[current].rows;
    } else if (k == std::string(1, video::kEsc)) {
      return 0;
    }
  }
}

}  // namespace tools
