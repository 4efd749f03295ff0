/*
 * Runs the delete and nuke commands on the tagged entries. One routine serves both: it asks for
 * confirmation, counts the tags, asks for the options, turns the tags into marks and hands the
 * marked entries to RemoveMarkedEntries. The two registered keys differ only in the nuke flag they
 * pass.
 */
#include "commands/delete_files.h"

#include "screen/format.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "tools/delete_options.h"
#include "video/keys.h"

namespace commands {

browser::CommandResult DeleteOrNuke(browser::Browser& b, bool nuke, const EraseHook& before_erase,
                                    std::chrono::milliseconds lock_wait) {
  screen::Ui& ui = b.ui();
  auto& wi = b.index;
  const int p = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  if (!screen::AskYesNo(ui, nuke ? " NUKE File(s)" : "DELETE File(s)", 35, p + 14).yes)
    return browser::CommandResult::kFullRedraw;
  std::int64_t tagged = 0;
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    tagged += i < wi.EntryTags.size() && wi.EntryTags[i] > 0;
  }
  if (tagged == 0) {
    screen::ShowMessage(ui, 1);
    return browser::CommandResult::kFullRedraw;
  }
  screen::OpenPromptWindow(ui, 4);
  const tools::DeleteOptions d = tools::AskDeleteOptions(ui, nuke);
  // Leaving here happens before any tag is touched, so the user's selection is still there after a
  // cancel.
  if (d.erase == -1) return browser::CommandResult::kFullRedraw;
  std::int64_t count = 0;
  // Positive tags become -1, the mark for the removal pass; entries whose tag is 0 or already
  // negative are not added to the count shown below.
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    auto& t = wi.EntryTags[static_cast<std::size_t>(n)];
    if (t > 0) {
      t = -1;
      ++count;
    }
  }
  if (d.remove_credit != 1) {
    screen::OpenPromptWindow(ui, 4);
    screen::PrintAt(ui, p + 13, 31, "DELETING" + screen::NumberText(count) + " File(s)", 14,
                    ui.state.ColourFlag);
  }
  RemoveOptions o;
  o.erase = d.erase;
  o.remove_desc = d.remove_desc;
  o.remove_credit = d.remove_credit;
  o.nuke = nuke ? 1 : 0;
  o.zero_byte = d.zero_byte;
  o.lock_wait = lock_wait;
  SameForAll same;
  RemoveMarkedEntries(b, o, &same, before_erase);
  // No positive tag was left by the marking loop, so the running size of the tagged files starts
  // again at zero.
  wi.TaggedBytes = 0;
  return browser::CommandResult::kFullRedraw;
}

void RegisterDeleteCommands(browser::CommandTable& table) {
  browser::Command del;
  del.run = [](browser::Browser& b, std::string_view) { return DeleteOrNuke(b, false); };
  del.guard = startup::Guard::kNoDelete;
  del.name = "delete";
  table.Register("D", del);
  browser::Command nuke;
  nuke.run = [](browser::Browser& b, std::string_view) { return DeleteOrNuke(b, true); };
  nuke.guard = startup::Guard::kNoDelete;
  nuke.name = "nuke";
  table.Register(video::CtrlKey('N'), nuke);
}

}  // namespace commands
