/*
 * Runs the bonus and warning commands over the tagged entries. Both share one registration and one
 * action; the kind decides the key, the opening question and whether anything is written. The
 * prepare step must come first: it clears the run's state, counts the tags and opens the user file
 * that CreditEntry then uses. A warning changes neither the user file nor the description here.
 */
#include "commands/credit_keys.h"

#include <algorithm>
#include <memory>

#include "bbs/credit_action.h"
#include "browser/tagged_commands.h"
#include "commands/uploader.h"
#include "dos/cp437.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "video/keys.h"

namespace commands {

namespace {

// What one run keeps from the first file to the next.
struct CreditRun {
  SameForAll same;
  bbs::CreditAnswers answers;
  std::unique_ptr<bbs::UserFile> users;
  std::int64_t tagged = 0;
};

bool CreditEntry(browser::Browser& b, bbs::CreditKind kind, CreditRun& run) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  const screen::FileSizeInfo disk =
      screen::GetFileSize(ui.fs, b.state.AreaPathOfList + cur.EntryText[1]);
  // The larger of disk size and listed size counts, with a missing file as 0: one listed at 250000
  // bytes still counts in full.
  const double size =
      std::max(disk.missing ? 0.0 : disk.size, screen::NumberValue(cur.EntryText[2]));
  std::int64_t record = 0;
  const std::string name =
      FindUploader(b, static_cast<int>(kind), size, run.same, run.users.get(), record);
  const auto& s = b.app.settings;
  const bbs::CreditSettings settings{s.BbsType, s.MailSetting1, s.MailSetting2,  s.MailSetting3,
                                     s.BbsHome, s.MacroSetting, s.ProgramVersion};
  // The earlier answers are offered for repeating only once "same for all" is chosen and a reason
  // has been given.
  const bool repeat = run.same.same != 0 && !run.answers.reason.empty();
  bbs::AskCreditAction(ui, kind, settings, name, repeat, run.answers, cur);
  if (run.answers.cancelled) return false;  // Esc: the rest stay tagged
  if (kind == bbs::CreditKind::kBonus && !name.empty()) {
    if (run.users && record > 0) {
      run.users->Adjust(record, {bbs::CreditSide::kUploader, 0, run.answers.multiplier, size});
    }
    // The description starts at index 4, so a limit of 10 lines ends at index 13.
    const int max_last = b.app.start.MaxDescLines + 3;
    const std::vector<std::string> lines = {
        "@X0ABONUS TO " + name + " x" + screen::NumberText(run.answers.multiplier),
        "@X0A■ "_cp.str() + screen::UpperCase(run.answers.reason)};
    bool added = false;
    for (const auto& l : lines) {
      // With room for one line only, the BONUS line goes in and the reason is left out.
      if (cur.EntryLast >= max_last) break;
      cur.EntryText[static_cast<std::size_t>(++cur.EntryLast)] = l;
      added = true;
    }
    if (added) {
      // An entry without continuation lines may have no block yet, so it gets a free one before
      // the text is stored.
      if (cur.Record.Block < 1) cur.Record.Block = listing::NextFreeBlock(ui.fs, b.layout, b.index);
      listing::StoreDescription(ui.fs, b.layout, b.index);
      // Index 4 is the first description line and is not counted: a last index of 6 gives 2
      // continuation lines.
      cur.Record.ContCount = static_cast<std::int16_t>(cur.EntryLast - 4);
      listing::WriteEntryRecord(ui.fs, b.layout, b.index, cur.RecordNumber, cur.Record);
    }
  }
  // Comes after the first file is done, and only when more than one was tagged.
  if (run.same.same == 0 && run.same.asked == 0 && run.tagged > 1) {
    screen::AskSameForAll(ui, run.same.same, run.same.asked);
  }
  return true;
}

void Register(browser::CommandTable& table, bbs::CreditKind kind) {
  // Held by both lambdas, so it lives as long as the registered command and has to be reset at
  // each start.
  auto run = std::make_shared<CreditRun>();
  browser::TaggedCommand c;
  c.prepare = [run, kind](browser::Browser& b) {
    *run = CreditRun{};
    for (std::int64_t n = 1; n <= b.index.EntryCount; ++n) {
      const auto i = static_cast<std::size_t>(n);
      run->tagged += i < b.index.EntryTags.size() && b.index.EntryTags[i] > 0;
    }
    if (kind == bbs::CreditKind::kBonus) {
      screen::OpenPromptWindow(b.ui(), 4);
      // A refusal ends the command before the user file is opened.
      if (!screen::AskYesNo(b.ui(), "BONUS ƒor UL's"_cp.str(), 35,
                            b.ui().state.PromptRowOffset + 14)
               .yes)
        return false;
    }
    run->users = OpenUserFile(b.app);
    return true;
  };
  c.action = [run, kind](browser::Browser& b, std::int64_t) { return CreditEntry(b, kind, *run); };
  browser::RegisterTaggedCommand(table, video::CtrlKey(kind == bbs::CreditKind::kBonus ? 'B' : 'W'),
                                 c, kind == bbs::CreditKind::kBonus ? "bonus" : "warning");
}

}  // namespace

void RegisterCreditKeys(browser::CommandTable& table) {
  Register(table, bbs::CreditKind::kBonus);
  Register(table, bbs::CreditKind::kWarning);
}

}  // namespace commands
