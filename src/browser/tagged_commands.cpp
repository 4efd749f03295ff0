/*
 * Runs one action over the tagged entries, or over the untagged ones for tag all. The runner
 * itself handles the tags and TaggedBytes, so an action only has to deal with the entry loaded for
 * it. The registration functions wrap a TaggedCommand in a Command for the key table.
 */
#include "browser/tagged_commands.h"

#include <utility>

#include "dos/val.h"
#include "browser/browser_screen.h"
#include "browser/entry_ops.h"
#include "listing/reading_rules.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "video/keys.h"

namespace browser {

CommandResult RunTaggedCommand(Browser& b, const TaggedCommand& command) {
  auto& wi = b.index;
  screen::Ui& ui = b.ui();
  // Comes before any tag is touched, so a cancelled command leaves the tags as they were.
  if (command.prepare && !command.prepare(b)) return CommandResult::kFullRedraw;
  if (command.show_wait) {
    int top = 0;
    screen::ShowStatusWord(ui, top, b.state.LoopContext, 1);
  }
  if (wi.EntryTags.size() < static_cast<std::size_t>(wi.EntryCount + 2))
    wi.EntryTags.resize(static_cast<std::size_t>(wi.EntryCount + 2), 0);
  std::int64_t processed = 0;
  bool stopped = false;
  for (std::int64_t n = 1; n <= wi.EntryCount && !stopped; ++n) {
    auto& tag = wi.EntryTags[static_cast<std::size_t>(n)];
    // A negative tag is skipped in both modes: it is neither 0 nor above 0.
    if (command.on_untagged ? tag != 0 : tag <= 0) continue;
    LoadEntry(b, n);
    ++processed;
    if (command.on_untagged) {
      tag = 1;
      wi.TaggedBytes += dos::Val(wi.Current.EntryText[2]);
    }
    if (command.action && !command.action(b, n)) stopped = true;
    // The entry that stopped the loop loses its tag too: with 3, 5 and 8 tagged and a stop at 5,
    // only 8 stays tagged. The slot is looked up again because the action receives the browser and
    // could have resized the vector.
    if (!command.on_untagged) wi.EntryTags[static_cast<std::size_t>(n)] = 0;
  }
  if (!command.on_untagged) {
    wi.TaggedBytes = 0;
    // An early stop leaves entries tagged: the title keeps showing their size.
    if (stopped) {
      for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
        if (wi.EntryTags[static_cast<std::size_t>(n)] <= 0) continue;
        // A separate entry is filled here, so the sum does not replace the current one.
        listing::CurrentEntry e;
        e.Record = listing::ReadEntryRecord(ui.fs, b.layout, wi, n);
        listing::SplitFirstLine(b.layout, e.Record.FirstLine, e);
        wi.TaggedBytes += dos::Val(e.EntryText[2]);
      }
    }
  }
  if (processed == 0) screen::ShowMessage(ui, 1);
  return CommandResult::kFullRedraw;
}

void RegisterTaggedCommand(CommandTable& table, const std::string& key, TaggedCommand command,
                           std::string name) {
  Command c;
  c.name = std::move(name);
  c.not_in_expert = true;
  c.run = [command = std::move(command)](Browser& b, std::string_view) {
    return RunTaggedCommand(b, command);
  };
  table.Register(key, std::move(c));
}

void RegisterTagCommands(CommandTable& table) {
  TaggedCommand tag_all;
  tag_all.on_untagged = true;
  RegisterTaggedCommand(table, video::CtrlKey('T'), tag_all, "tag all");

  // No action is needed, since the runner clears each tag it visits.
  TaggedCommand untag_all;
  RegisterTaggedCommand(table, video::CtrlKey('U'), untag_all, "untag all");

  TaggedCommand empty;
  empty.action = [](Browser& b, std::int64_t) {
    EmptyDescription(b);
    return true;
  };
  RegisterTaggedCommand(table, video::CtrlKey('Z'), empty, "empty descriptions");
}

}  // namespace browser
