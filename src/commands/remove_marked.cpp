/*
 * Copies the entries one by one into a new work file, changing or leaving out those tagged -1,
 * then rebuilds the index and erases the queued files. For a marked entry the credit step comes
 * first, then the offline marker, then the choice to keep or drop, because each step alters the
 * current record that is finally added to the copy. The user file, the credit answers and the
 * "same for all" state are shared by the whole pass. Tags and the tagged byte count are reset at
 * the end, even when nothing was marked.
 */
#include "commands/remove_marked.h"

#include <algorithm>

#include "bbs/credit_action.h"
#include "browser/browser_screen.h"
#include "listing/store_entry.h"
#include "listing/work_state.h"
#include "listing/writer.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/window.h"

namespace commands {

namespace {

bbs::CreditSettings CreditSettingsOf(const startup::App& app) {
  const auto& s = app.settings;
  return {s.BbsType, s.MailSetting1, s.MailSetting2,  s.MailSetting3,
          s.BbsHome, s.MacroSetting, s.ProgramVersion};
}

// Applies one credit change and counts the outcome in the report. Without a user file, or with a
// record below 1, it does nothing; a record still locked after lock_wait is reported on screen for
// a second and skipped.
void Credit(browser::Browser& b, bbs::UserFile* users, std::int64_t record, bbs::CreditSide side,
            double factor, double size, const RemoveOptions& o, RemoveReport& report) {
  if (users == nullptr || record < 1) return;
  const bbs::CreditResult r = users->Adjust(record, {side, -1, factor, size}, o.lock_wait);
  if (r.status == bbs::CreditResult::Status::kWritten) {
    ++report.credited;
  } else if (r.status == bbs::CreditResult::Status::kLocked) {
    ++report.locked;
    screen::Ui& ui = b.ui();
    screen::PrintAt(ui, ui.state.PromptRowOffset + 16, 20, " USER RECORD LOCKED - NOT CHANGED ", 31,
                    4);
    screen::Beep(ui);
    ui.clock().Sleep(1000);
  }
}

}  // namespace

RemoveReport RemoveMarkedEntries(browser::Browser& b, const RemoveOptions& o, SameForAll* same_in,
                                 const EraseHook& before_erase) {
  RemoveReport report;
  auto& wi = b.index;
  screen::Ui& ui = b.ui();
  SameForAll local;
  SameForAll& same = same_in ? *same_in : local;
  // An entry number beyond the tag array counts as untagged instead of reading past its end.
  auto tag_of = [&](std::int64_t n) -> std::int16_t {
    const auto i = static_cast<std::size_t>(n);
    return i < wi.EntryTags.size() ? wi.EntryTags[i] : 0;
  };
  std::int64_t marked = 0, tagged_for_credit = 0;
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) marked += tag_of(n) == -1;
  tagged_for_credit = marked;

  std::vector<std::string> to_erase;
  if (marked > 0) {
    int top = 0;
    screen::ShowStatusWord(ui, top, b.state.LoopContext, 1);
    wi.Changed = true;
    const std::int64_t remembered = b.state.CursorEntry;
    std::int64_t cursor = remembered;
    const bool credit_allowed = b.app.settings.ConfMax > 0 || b.app.settings.BbsType == 3;
    std::unique_ptr<bbs::UserFile> users;
    if (o.remove_credit == 1 && credit_allowed) users = OpenUserFile(b.app);
    bbs::CreditAnswers answers;
    bool cancelled = false;
    const bbs::CreditSettings settings = CreditSettingsOf(b.app);
    {
      listing::FilesTmpWriter tmp(ui.fs, b.layout);
      for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
        browser::LoadEntry(b, n);
        auto& cur = wi.Current;
        const std::int16_t tag = tag_of(n);
        if (o.remove_credit == 1 && tag == -1 && credit_allowed && !cancelled) {
          const std::string path = b.state.AreaPathOfList + cur.EntryText[1];
          const screen::FileSizeInfo disk = screen::GetFileSize(ui.fs, path);
          // Takes the larger of the size on disk and the size in the listing, so a missing file
          // still counts with its listed size: 0 on disk and 5000 listed give 5000.
          const double size =
              std::max(disk.missing ? 0.0 : disk.size, screen::NumberValue(cur.EntryText[2]));
          std::int64_t record = 0;
          const std::string name = FindUploader(b, 1, size, same, users.get(), record);
          // Earlier answers are reused when "same for all" is on and a reason has already been
          // given.
          const bool repeat = same.same != 0 && !answers.reason.empty();
          bbs::AskCreditAction(ui, bbs::CreditKind::kNuke, settings, name, repeat, answers, cur);
          if (answers.cancelled) {
            // From here on neither this entry nor a later one is asked about, credited or queued
            // for erasing; files queued earlier stay queued.
            cancelled = true;
          } else {
            listing::StoreField(ui.fs, b.layout, wi, 4);
            if (!name.empty()) {
              cur.EntryText[10] = "Uploaded by: " + name;
              Credit(b, users.get(), record, bbs::CreditSide::kUploader, -answers.multiplier, size,
                     o, report);
            }
            if (o.erase == 1) {
              cur.EntryText[2] = "*NUKED*";
              listing::StoreField(ui.fs, b.layout, wi, 2);
            }
            // Description lines start at EntryText[4], so MaxDescLines of 5 ends at 8 and gives 4
            // continuation lines below. The cap of 10 is the slot that holds the uploader's name.
            cur.EntryLast = std::min(10, b.app.start.MaxDescLines + 3);
            // An entry without a block for continuation lines needs one before its description is
            // stored.
            if (cur.Record.Block < 1)
              cur.Record.Block = listing::NextFreeBlock(ui.fs, b.layout, wi);
            listing::StoreDescription(ui.fs, b.layout, wi);
            cur.Record.ContCount = static_cast<std::int16_t>(cur.EntryLast - 4);
            if (b.app.settings.BbsType == 1) {
              const auto downloaders = SearchTransferLog(b, 2, same);
              for (const auto& d : downloaders) {
                // Without a user file the record is 0, and the downloader is passed over.
                const std::int64_t rec = users ? users->Find(d) : 0;
                if (rec == 0) continue;
                const int p = ui.state.PromptRowOffset;
                screen::PrintAt(ui, p + 15, 20, "Crediting: ", 14, ui.state.ColourFlag);
                std::string shown = d;
                shown.resize(25, ' ');
                screen::PrintAt(ui, p + 15, 31, shown, 15, ui.state.ColourFlag);
                Credit(b, users.get(), rec, bbs::CreditSide::kDownloader, -1, size, o, report);
              }
            }
            // Asked once, after the first full round of answers, and just when more than one entry
            // is marked.
            if (same.same == 0 && same.asked == 0 && tagged_for_credit > 1) {
              screen::AskSameForAll(ui, same.same, same.asked);
            }
          }
        }
        if (o.erase == 1 && tag == -1 && !cancelled) {
          // Both markers are 8 characters wide; the blank after DELETED pads it to the length of
          // OFF-LINE.
          cur.EntryText[3] = o.zero_byte == 1 ? "OFF-LINE" : "DELETED ";
          listing::StoreField(ui.fs, b.layout, wi, 3);
          // Only queued here: the erasing waits until the listing has been written.
          to_erase.push_back(b.state.AreaPathOfList + cur.EntryText[1]);
        }
        // A marked entry that stays loses its mark, while other entries keep their tags.
        if (tag != -1 || o.remove_desc == 0) {
          tmp.Add(cur.Record, tag == -1 ? 0 : tag);
        } else {
          ++report.dropped;
          // Moves the cursor up by one for each entry dropped at or above it: with the cursor on 5
          // and entries 2, 5 and 7 dropped, it ends on 3.
          if (n <= remembered) --cursor;
        }
      }
      tmp.Close();
    }
    // The index is rebuilt from the new work file, so this has to follow tmp.Close().
    listing::CloseWorkFiles(wi);
    listing::RebuildEntryIndex(ui.fs, b.layout, wi);
    // If the last entries were dropped the cursor falls back to the new last one, and in an empty
    // listing it stays at 1.
    b.state.CursorEntry = std::max<std::int64_t>(1, std::min(cursor, wi.EntryCount));
    if (!to_erase.empty()) {
      // The markers reach the listing on disk before any file goes.
      listing::WriteListing(ui.fs, b.layout, ui.clock(), wi, listing::kSaveReason);
      for (const auto& path : to_erase) {
        if (before_erase) before_erase(path);
        screen::DeleteFile(ui, path);
        ++report.erased;
        if (o.zero_byte == 1) screen::CreateEmptyFile(ui.fs, path);
      }
    }
  }
  listing::ResetTags(wi);
  wi.TaggedBytes = 0;
  return report;
}

}  // namespace commands
