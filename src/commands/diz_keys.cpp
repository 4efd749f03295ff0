/*
 * Puts a FILE_ID.DIZ into the archive of each tagged entry, either from the description the entry
 * has or from one generated by the DIZ maker. The command confirms first, then walks the entries
 * in list order, loading each one as the current entry before its archive is updated. Both keys
 * share the routine and differ in the maker flag.
 */
#include "commands/diz_keys.h"

#include "browser/browser_screen.h"
#include "commands/diz_maker.h"
#include "commands/new_description.h"
#include "commands/put_diz.h"
#include "screen/file_helpers.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "video/keys.h"

namespace commands {

browser::CommandResult AddDizToArchives(browser::Browser& b, bool maker) {
  screen::Ui& ui = b.ui();
  auto& wi = b.index;
  screen::OpenPromptWindow(ui, 4);
  std::int64_t tagged = 0;
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    tagged += i < wi.EntryTags.size() && wi.EntryTags[i] > 0;
  }
  if (tagged == 0) {
    screen::ShowMessage(ui, 1);
    return browser::CommandResult::kFullRedraw;
  }
  if (!screen::AskYesNo(
           ui, maker ? "Add FILE_ID.DIZ using DIZ Maker" : "Add FILE_ID.DIZ using description", 35,
           ui.state.PromptRowOffset + 14)
           .yes)
    return browser::CommandResult::kFullRedraw;
  // Kept outside the loop because WriteDiz raises its counter per entry: the first tagged entry is
  // disk 1, the next disk 2.
  DizMakerState diz;
  if (maker) {
    AskDizMaker(ui, diz);
    // An empty total is the cancel signal from AskDizMaker; the tags are still untouched here.
    if (diz.TotalDisks.empty()) return browser::CommandResult::kFullRedraw;
  }
  int top = 0;
  screen::ShowStatusWord(ui, top, b.state.LoopContext, 1);
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (i >= wi.EntryTags.size() || wi.EntryTags[i] <= 0) continue;
    // This must come first: the put below reads the entry through wi.Current, not through n.
    browser::LoadEntry(b, n);
    // The generated text has to be merged before the put, which is given wi.Current and its
    // EntryLast.
    if (maker) {
      WriteDiz(ui.fs, diz);
      MergeNewDescription(b);
    }
    PutDizIntoArchive(ui, wi.Current,
                      {b.state.AreaPathOfList, b.layout.WorkDir + "FILE_ID.DIZ",
                       wi.Current.EntryLast, b.app.start.LabConfig[60] == "Y"});
    wi.EntryTags[i] = 0;
  }
  wi.TaggedBytes = 0;
  wi.Changed = true;
  return browser::CommandResult::kFullRedraw;
}

void RegisterDizKeys(browser::CommandTable& table) {
  browser::Command add;
  add.run = [](browser::Browser& b, std::string_view) { return AddDizToArchives(b, false); };
  add.needs_entries = true;
  add.not_in_expert = true;
  add.name = "FILE_ID.DIZ from the description";
  table.Register(video::CtrlKey('A'), add);
  browser::Command maker;
  maker.run = [](browser::Browser& b, std::string_view) { return AddDizToArchives(b, true); };
  maker.needs_entries = true;
  maker.not_in_expert = true;
  maker.name = "DIZ maker";
  table.Register(video::Extended(video::AltLetterScan('A')), maker);
}

}  // namespace commands
