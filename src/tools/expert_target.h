// AskExpertMoveTarget: the target conference and area of one move key in
// expert move mode, kept in a slot string of 4 bytes per key:
//
//   byte (n - 1) x 4 + 1:  conference (int16, little-endian)
//   byte (n - 1) x 4 + 3:  area       (int16, little-endian)
#pragma once

#include <cstdint>
#include <string>

#include "screen/ui.h"

namespace tools {

struct MoveTarget {
  std::int16_t conference = 0;
  std::int16_t area = 0;
};

MoveTarget ReadMoveTarget(const std::string& slots, int key_number);
void WriteMoveTarget(std::string& slots, int key_number, MoveTarget target);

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
bool AskExpertMoveTarget(screen::Ui& ui, std::string& slots, const ExpertTargetArgs& args);

}  // namespace tools
