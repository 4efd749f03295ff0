// The browser's sort command ("S"): confirm, offer the five orders with the
// area's default order on Enter, sort, and leave the area out of a running
// area loop.
#pragma once

#include <string>

#include "commands/sort_listing.h"

namespace commands {

// The order choices in the open prompt window; `order` is what Enter keeps.
void ShowSortChoices(screen::Ui& ui, int bbs_type, int order);

// The outcome the browser acts on: kSorted restarts it on entry 1.
enum class SortCommandResult { kCancelled, kSorted };

// Runs the command. default_order is DefaultSortOrder of the current area;
// area_flags (may be null) is the area loop's flag string, whose character
// of the current area becomes "N" after the sort.
SortCommandResult RunSortCommand(SortEnv& env, int default_order, std::string* area_flags);

}  // namespace commands
