#include "areas/hub_keys.h"

#include <cstdint>
#include <vector>

#include "video/traps.h"

namespace areas {
namespace {

// How long one wait lasts before the screen is checked for a handler's
// drawing.
constexpr std::int64_t kCheckMs = 200;

}  // namespace

void RearmHubTraps(screen::Ui& ui) {
  video::KeyTraps& traps = ui.console.traps();
  for (int n : {1, 7}) {
    if (traps.State(n) == video::TrapState::kUntrapped) continue;
    traps.Off(n);
    traps.On(n);
  }
}

std::string WaitHubKey(screen::Ui& ui, const std::function<void()>& redraw) {
  video::Video& v = ui.video();
  std::vector<video::Cell> shown = v.PageCells(v.VisualPage());
  for (;;) {
    std::string key = ui.console.WaitKey(kCheckMs);
    if (ui.state.ColourFlag == 0 && redraw && v.PageCells(v.VisualPage()) != shown) {
      redraw();
      shown = v.PageCells(v.VisualPage());
    }
    if (!key.empty()) return UpperKey(std::move(key));
  }
}

}  // namespace areas
