/*
 * Asks for a conference and an area in one window and stores the pair in the slot of a move key.
 * The answers live in two strings outside the loop, so a refused pair comes back for correction.
 * The slot is written only after both answers pass, or at once when clear is set.
 */
#include "tools/expert_target.h"

#include "dos/val.h"
#include "dos/cp437.h"
#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/wait.h"
#include "screen/window.h"

namespace tools {
bool AskExpertMoveTarget(screen::Ui& ui, listing::MoveTargets& slots,
                         const ExpertTargetArgs& args) {
  if (args.key_number < 1) return false;
  if (args.clear) {
    listing::SetTarget(slots, args.key_number, {});
    return true;
  }
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  std::string conf_text = screen::NumberTextTrimmed(args.current_conf);
  std::string area_text = screen::NumberTextTrimmed(args.current_area);
  for (;;) {
    screen::OpenPromptWindow(ui, 4);
    screen::PutText(ui, p + 10, 32, "« EXPERT MOVE »"_cp, 15, 0);
    const std::string conf_label = "Move File to Conference # >";
    screen::PutText(ui, p + 12, 25, conf_label, 14, bg);
    screen::PutText(ui, p + 13, 25, "Move File to File Area  # >", 14, bg);
    // The area's value stands where its field will be edited (the column
    // after the label, as the conference's).
    screen::PutText(ui, p + 13, 25 + static_cast<int>(conf_label.size()), area_text, 15, bg);
    screen::Field f;
    // The label fills columns 25 to 51, so this gives 51, its last column; the typed text starts
    // at 52.
    f.column = 24 + static_cast<int>(conf_label.size());
    f.row = p + 12;
    f.max_length = 3;
    f.style = bg;
    f.insert = -1;
    f.text = conf_text;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return false;
    conf_text = f.text;
    f.row = p + 13;
    f.text = area_text;
    // The same Field serves both questions, so the first result is reset before the second edit.
    f.result = 0;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return false;
    area_text = f.text;
    const int conf = static_cast<int>(dos::Val(conf_text));
    const int area = static_cast<int>(dos::Val(area_text));
    // Must come before the range test, which would also catch -1 and ask again.
    if (area == -1) return false;
    // Only the current conference has a known area count: with 12 areas, area 13 is refused there
    // but accepted for another conference.
    if (area <= 0 || (conf == args.current_conf && area > args.area_count)) {
      screen::Beep(ui);
      screen::PutText(ui, p + 14, 29, "*** OUT OF RANGE ***", 31, bg);
      screen::WaitSeconds(ui, 2);
      continue;
    }
    listing::SetTarget(slots, args.key_number,
                       {static_cast<std::int16_t>(conf), static_cast<std::int16_t>(area)});
    return true;
  }
}

}  // namespace tools
