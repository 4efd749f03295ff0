// The frame the description transforms share: a confirmation, one pass over
// the tagged entries (or every entry) in listing order with one action per
// entry, each processed entry untagged and the listing marked as changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "browser/command_table.h"

namespace commands {

struct Transform {
  // Asked with AskYesNo before the pass; "" for the keys that ask their own
  // question first (tape set, new date), which then skip the count too.
  std::string title;
  bool all_entries = false;  // every entry not marked for removal, tagged or not
  bool load = true;          // load the entry before the action (the shrink reads its own)
  // Works on entry n; false ends the command at once, leaving this and the
  // remaining entries tagged.
  std::function<bool(browser::Browser&, std::int64_t n)> action;
};

browser::CommandResult RunTransform(browser::Browser& b, const Transform& t);

// A per-file condition (" ALREADY EXISTS: NAME ") in the prompt window: red
// line, beep and a second's pause, after which the pass goes on.
void ReportTransformProblem(screen::Ui& ui, const std::string& line);

// Registers a transform key (entries needed, not in expert move mode).
void RegisterTransformKey(browser::CommandTable& table, const std::string& key,
                          browser::CommandHandler run, std::string name);

}  // namespace commands
