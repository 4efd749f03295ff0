/*
 * Connects the browser to the sort command: looks up the area's sort type, turns it into a default
 * order, and translates the outcome into what the browser does next.
 */
#include "commands/sort_key.h"

#include "commands/default_sort_order.h"
#include "commands/sort_command.h"

namespace commands {

using browser::CommandResult;

CommandResult SortKey(browser::Browser& b) {
  const auto area = static_cast<std::size_t>(b.conf.CurrentArea);
  // An area beyond the end of the table gets sort type 0.
  const int sort_type = area < b.table.AreaSort.size() ? b.table.AreaSort[area] : 0;
  const int order = DefaultSortOrder(b.app.settings.BbsType, sort_type, 1);
  SortEnv env{b.app, b.layout, b.index, b.conf.CurrentArea, &b.state.ExpertMove};
  // No area loop runs here, so there is no flag string to update.
  const auto result = RunSortCommand(env, order, nullptr);
  // A cancelled sort still needs a full redraw, because the prompt window was drawn over the page.
  return result == SortCommandResult::kSorted ? CommandResult::kRestart
                                              : CommandResult::kFullRedraw;
}

void RegisterSortKey(browser::CommandTable& table) {
  table.Register(
      "S", [](browser::Browser& b, std::string_view) { return SortKey(b); }, "sort");
}

}  // namespace commands
