/*
 * Collects the choices for a delete or a nuke in a window the caller has already opened. A nuke
 * presets its choices, while a delete asks three questions that can be revisited. Both paths meet
 * at the 0-byte question, which is asked only when files are to be erased.
 */
#include "tools/delete_options.h"

#include <array>
#include <string>

#include "screen/draw.h"
#include "screen/edit_field.h"
#include "screen/prompts.h"
#include "screen/text_case.h"

namespace tools {

DeleteOptions AskDeleteOptions(screen::Ui& ui, bool nuke) {
  DeleteOptions o;
  const int r = ui.state.PromptRowOffset + 12;
  const int bg = ui.state.ColourFlag;
  if (nuke) {
    o.erase = 1;
    o.remove_credit = 1;
  } else {
    static constexpr std::array<const char*, 3> kQuestions = {"Erase Files on Disk......(y/N) >",
                                                              "Remove Descriptions......(y/N) >",
                                                              "Remove Uploader Credit...(y/N) >"};
    std::array<std::string, 3> answers = {"N", "N", "N"};
    for (int i = 0; i < 3; ++i) {
      screen::PutText(ui, r + i, 23, kQuestions[static_cast<std::size_t>(i)], 14, bg);
      screen::PutText(ui, r + i, 55, answers[static_cast<std::size_t>(i)], 15, bg);
    }
    int i = 0;
    while (i < 3) {
      screen::Field f;
      f.column = 54;
      f.row = r + i;
      f.max_length = 1;
      f.style = bg;
      f.insert = -1;
      // The field starts from the stored answer, so going back with Up shows what was entered
      // before.
      f.text = answers[static_cast<std::size_t>(i)];
      screen::EditField(ui, f);
      if (f.result == screen::kFieldEsc) {
        o.erase = -1;
        return o;
      }
      answers[static_cast<std::size_t>(i)] = screen::UpperCase(f.text);
      // The added space wipes the old letter when the answer was emptied.
      screen::PutText(ui, r + i, 55, answers[static_cast<std::size_t>(i)] + " ", 15, bg);
      // Up on the first question stays there; leaving the third any other way ends the loop.
      i = f.result == screen::kFieldUp ? std::max(0, i - 1) : i + 1;
    }
    o.erase = answers[0] == "Y" ? 1 : 0;
    o.remove_desc = answers[1] == "Y" ? 1 : 0;
    o.remove_credit = answers[2] == "Y" ? 1 : 0;
    // N, Y, N keeps erase at 0 and returns below without the 0-byte question; three answers other
    // than Y turn erase into -1.
    if (o.erase != 1 && o.remove_desc != 1 && o.remove_credit != 1) o.erase = -1;
    if (o.erase != 1) return o;
  }
  for (int row = r - 1; row <= r + 3; ++row)
    screen::PutText(ui, row, 22, std::string(35, ' '), 15, bg);
  screen::PutText(ui, r + 1, 23, "Create a 0-Byte File.......", 14, bg);
  o.zero_byte = screen::AskYesNo(ui, "", 47, r + 1).yes ? 1 : 0;
  return o;
}

}  // namespace tools
