/*
 * Runs the sort command on the current area and turns its result into the key loop's next step: a
 * finished sort restarts on entry 1, while other results redraw and leave the cursor alone.
 */
#include "browser/sort_key.h"

#include "commands/default_sort_order.h"
#include "commands/sort_command.h"

namespace browser {

CommandResult SortKey(Browser& b) {
  const auto area = static_cast<std::size_t>(b.conf.CurrentArea);
  // An area number outside AreaSort uses sort type 0.
  const int sort_type = area < b.table.AreaSort.size() ? b.table.AreaSort[area] : 0;
  const int order = commands::DefaultSortOrder(b.app.settings.BbsType, sort_type, 1);
  commands::SortEnv env{b.app, b.layout, b.index, b.conf.CurrentArea, &b.state.ExpertMove};
  const auto result = commands::RunSortCommand(env, order, nullptr);
  return result == commands::SortCommandResult::kSorted ? CommandResult::kRestart
                                                        : CommandResult::kFullRedraw;
}

void RegisterSortCommand(CommandTable& table) {
  table.Register(
      "S", [](Browser& b, std::string_view) { return SortKey(b); }, "sort");
}

}  // namespace browser
