// Commands over the tagged entries (U, Ctrl+B, Ctrl+W, Ctrl+G, Ctrl+P,
// Ctrl+T, Ctrl+U, Ctrl+Z, Ctrl+F): one runner, and a per-entry action for
// each key. They are ignored in expert move mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "browser/command_table.h"

namespace browser {

struct TaggedCommand {
  // Run on the current entry (already loaded); false stops the loop and
  // leaves the remaining entries tagged.
  std::function<bool(Browser&, std::int64_t n)> action;
  // Asked first (a question, a file name, the lab options); false cancels.
  std::function<bool(Browser&)> prepare;
  bool on_untagged = false;  // Ctrl+T: works on the untagged entries and tags them
  bool show_wait = true;     // " *Wait* " before the loop (not for U)
};

// Runs the command over the entries in listing order: message box 1 when
// no entry was processed, otherwise a full redraw.
CommandResult RunTaggedCommand(Browser& b, const TaggedCommand& command);

// Registers the command for a key (not in expert move mode).
void RegisterTaggedCommand(CommandTable& table, const std::string& key, TaggedCommand command,
                           std::string name);

// Ctrl+T (tag all), Ctrl+U (untag all), Ctrl+Z (empty the descriptions).
void RegisterTagCommands(CommandTable& table);

}  // namespace browser
