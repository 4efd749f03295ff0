/*
 * Runs one action over the work index in record order, after an optional question, and clears the
 * tag of each entry it finishes. Commands fill in a Transform and hand it to the loop;
 * registration sets the same two restrictions on each such key, and actions can report a problem
 * without ending the pass.
 */
#include "commands/transform_frame.h"

#include <utility>

#include "browser/browser_screen.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/window.h"

namespace commands {

browser::CommandResult RunTransform(browser::Browser& b, const Transform& t) {
  screen::Ui& ui = b.ui();
  auto& wi = b.index;
  // Tags are indexed by record number from 1, so a short vector is filled up with untagged entries
  // before the loops below read it.
  if (wi.EntryTags.size() < static_cast<std::size_t>(wi.EntryCount + 2)) {
    wi.EntryTags.resize(static_cast<std::size_t>(wi.EntryCount + 2), 0);
  }
  if (!t.title.empty()) {
    screen::OpenPromptWindow(ui, 4);
    if (!t.all_entries) {
      bool any = false;
      for (std::int64_t n = 1; n <= wi.EntryCount && !any; ++n) {
        any = wi.EntryTags[static_cast<std::size_t>(n)] > 0;
      }
      if (!any) {
        screen::ShowMessage(ui, 1);
        return browser::CommandResult::kFullRedraw;
      }
    }
    if (!screen::AskYesNo(ui, t.title, 35, ui.state.PromptRowOffset + 14).yes)
      return browser::CommandResult::kFullRedraw;
  }
  int top = 0;
  screen::ShowStatusWord(ui, top, b.state.LoopContext, 1);
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    auto& tag = wi.EntryTags[static_cast<std::size_t>(n)];
    // A negative tag is skipped even when all entries are asked for.
    if (tag < 0 || (tag == 0 && !t.all_entries)) continue;
    if (t.load) browser::LoadEntry(b, n);
    if (t.action && !t.action(b, n)) return browser::CommandResult::kFullRedraw;
    // Indexed afresh, since the reference taken above would dangle if the action had resized
    // EntryTags.
    wi.EntryTags[static_cast<std::size_t>(n)] = 0;
  }
  wi.TaggedBytes = 0;
  wi.Changed = true;
  return browser::CommandResult::kFullRedraw;
}

void ReportTransformProblem(screen::Ui& ui, const std::string& line) {
  const int row = ui.state.PromptRowOffset + 16;
  // The line before it may have been longer.
  screen::PrintAt(ui, row, 20, std::string(41, ' '), 15, ui.state.ColourFlag);
  screen::PrintAt(ui, row, 20, line, 31, 4);
  screen::Beep(ui);
  ui.clock().Sleep(1000);
}

void RegisterTransformKey(browser::CommandTable& table, const std::string& key,
                          browser::CommandHandler run, std::string name) {
  browser::Command c;
  c.run = std::move(run);
  c.needs_entries = true;
  c.not_in_expert = true;
  c.name = std::move(name);
  table.Register(key, std::move(c));
}

}  // namespace commands
