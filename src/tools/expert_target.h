// AskExpertMoveTarget: the target conference and area of one move key in
// expert move mode, kept in a list of targets by key number.
#pragma once

#include <cstdint>
#include <string>

#include "listing/move_target.h"
#include "screen/ui.h"

namespace tools {

using listing::MoveTarget;

struct ExpertTargetArgs {
  int key_number = 1;    // 1-based
  int current_conf = 0;  // the conference being worked on
  int current_area = 1;
  int area_count = 0;  // areas of the current conference
  bool clear = false;  // empty the slot, no questions
};

// Asks "Move File to Conference # >" and "Move File to File Area  # >"; an
// area 0, or above the area count in the current conference, shows
// "*** OUT OF RANGE ***" for two seconds and asks again. Returns false
// (slot unchanged) after Esc or the area answer -1.
bool AskExpertMoveTarget(screen::Ui& ui, listing::MoveTargets& slots,
                         const ExpertTargetArgs& args);

}  // namespace tools
