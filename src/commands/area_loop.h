// The area loop: sorts (and in shrink mode shrinks) the flagged areas of
// the current conference one after another, asking for each area unless
// "all" was chosen or the program runs as a batch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "areas/area_table.h"
#include "listing/layout.h"
#include "listing/work_index.h"
#include "startup/app.h"

namespace commands {

struct AreaLoopState {
  std::string AreaFlags;    // one character per area (index 0 = area 1), "Y" = process
  bool AutoAll = false;     // process the remaining areas without asking
  bool ShrinkMode = false;  // sort by name and shrink instead of asking for a sort
  int LastOrder = 1;        // the order kept for BBS types that name none
};

// What one processed area gave, for the batch's progress line.
struct AreaReport {
  int conf = 0;
  int area = 0;
  std::string listing;
  int order = 1;
  std::int64_t entries = 0;
  std::int64_t shrunk = 0;
  bool skipped = false;  // the area names no listing
  std::string note;      // what could not be done after the listing was written
};

struct AreaLoopEnv {
  startup::App& app;
  const listing::ListingLayout& layout;
  const areas::AreaTable& table;
  areas::ConfState& conf;
  listing::WorkIndex& index;
  AreaLoopState& loop;
  std::function<void(const AreaReport&)> on_area;  // after each processed area
  bool* expert_move = nullptr;
};

// The announcement of an area processed without a question.
std::string AreaAnnouncement(int conf, int area);

// Runs the loop over the areas flagged "Y". CurrentArea is restored and
// ShrinkMode turned off at the end. Errors propagate to the general trap.
void AreaLoop(AreaLoopEnv& env);

// Indexes, sorts, shrinks (in shrink mode) and writes area i.
AreaReport ProcessArea(AreaLoopEnv& env, int i);

}  // namespace commands
