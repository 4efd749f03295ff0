/*
 * Asks for confirmation, then for an order, sorts, and tells the caller whether the listing
 * changed. Each way out before SortListing returns kCancelled, so nothing has been sorted in that
 * case.
 */
#include "commands/sort_command.h"

#include "dos/val.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/window.h"

namespace commands {
namespace {

void Text(screen::Ui& ui, int row, int col, std::string_view s) {
  ui.video().Locate(row, col);
  ui.video().PrintNoNewline(s);
}

}  // namespace

// BbsType 3 is offered two orders, the other types five. The number after "<Enter> =" is the
// default that RunSortCommand passes in.
void ShowSortChoices(screen::Ui& ui, int bbs_type, int order) {
  auto& v = ui.video();
  const int p = ui.state.PromptRowOffset;
  v.Colour(14, ui.state.ColourFlag);
  Text(ui, p + 11, 35, "SORT BY:");
  Text(ui, p + 15, 33, "<Enter> =" + screen::NumberText(order) + " ");
  v.Colour(15);
  if (bbs_type == 3) {
    Text(ui, p + 13, 28, "1=By Filename, 2=By Date");
  } else {
    Text(ui, p + 12, 23, "1=Name Ascending 3=Name Descending");
    Text(ui, p + 13, 23, "2=Date Ascending 4=Date Descending");
    Text(ui, p + 14, 30, "5=File Description");
  }
}

SortCommandResult RunSortCommand(SortEnv& env, int default_order, std::string* area_flags) {
  screen::Ui& ui = env.app.ui;
  const int p = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  if (!screen::AskYesNo(ui, "SORT Directory", 35, p + 14).yes) return SortCommandResult::kCancelled;

  screen::OpenPromptWindow(ui, 4);
  int order = default_order;
  ShowSortChoices(ui, env.app.settings.BbsType, order);
  for (;;) {
    const std::string key = screen::GetKey(ui);
    if (key == "\x1b") return SortCommandResult::kCancelled;
    if (key == "\r") break;
    // A key that does not start with a number has the value 0 and cancels, just as Esc does.
    const int value = static_cast<int>(dos::Val(key));
    if (value == 0) return SortCommandResult::kCancelled;
    // 6 to 9 name no order: refused with a beep, and the choice stays open.
    if (value >= kFirstOrder && value <= kLastOrder) {
      order = value;
      break;
    }
    screen::Beep(ui);
  }
  SortListing(env, order);
  // Area numbers start at 1 and the flag string at 0, so area 3 changes character 2. An area
  // outside the string is left alone.
  if (area_flags != nullptr && env.area_number >= 1 &&
      static_cast<std::size_t>(env.area_number) <= area_flags->size()) {
    (*area_flags)[static_cast<std::size_t>(env.area_number - 1)] = 'N';
  }
  return SortCommandResult::kSorted;
}

}  // namespace commands
