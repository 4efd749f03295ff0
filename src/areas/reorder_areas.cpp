/*
 * Walks the area list from a starting position and swaps each record with the one the sysop names.
 * The outer loop moves through the positions, the inner one repeats the question until the answer
 * is usable.
 */
#include "areas/reorder_areas.h"

#include "dos/val.h"
#include "areas/area_screen.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/text_case.h"

namespace areas {
namespace {

// A whole answer of digits (Val alone would take "2X" as 2).
bool AllDigits(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

void ReorderAreas(Selection& s, int first) {
  screen::Ui& ui = s.app.ui;
  const AreaSettings settings = AreaSettingsOf(s.app);
  // Read once for the whole run, because a swap leaves the number of records unchanged.
  const int records = ListRecordCount(s);
  const int row = ui.state.BottomRow();
  for (int i = std::max(1, first); i <= records; ++i) {
    for (;;) {
      const std::string prompt =
          "New Area #" + screen::NumberText(i) + " <ENTER>=No Change, <Q>=Quit >";
      screen::AtPrint(ui, row, 1, 7, 0, std::string(80, ' '));
      screen::AtPrint(ui, row, 19, 14, 2, prompt);
      screen::Field f;
      f.column = 19 + static_cast<int>(prompt.size());
      f.row = row;
      f.max_length = 3;
      f.style = 0;
      f.insert = -1;
      screen::EditField(ui, f);
      const std::string answer = screen::UpperCase(f.text);
      if (f.result == screen::kFieldEsc || answer == "Q") return;
      if (answer.empty()) break;
      // "12" gives 12, while "2X" gives 0, which the range test below refuses, so the question is
      // asked again.
      const int n = AllDigits(answer) ? static_cast<int>(dos::Val(answer)) : 0;
      if (n >= 1 && n <= records) {
        // The question is about a position, not a fixed area: answering 3 at position 1 brings the
        // former first area up again at position 3.
        SwapAreaRecords(ui.fs, settings, s.conf.ConfListPath, s.table, i, n);
        screen::Beep(ui);
        DrawAreaList(s);
        break;
      }
      screen::Beep(ui);
    }
  }
}

}  // namespace areas
