/*
 * Finds files on disk that the open listing has no entry for and appends an entry for each one
 * accepted. The two key handlers collect the answers into an AdoptRun; Adopter then reads the
 * listed names once and takes each unlisted file through question, uploader, optional copy, new
 * entry, credit, transfer log and lab. Entries go into the work index during the pass, and Finish
 * writes the listing before it deletes the sources of moved files. Esc or Q ends the pass early,
 * but what was adopted until then is still written.
 */
#include "commands/adopt.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bbs/transfer_log.h"
#include "bbs/user_file.h"
#include "browser/browser_screen.h"
#include "commands/adopt_prompts.h"
#include "commands/move_files.h"
#include "commands/uploader.h"
#include "dos/error.h"
#include "listing/reading_rules.h"
#include "listing/store_entry.h"
#include "listing/writer.h"
#include "screen/dates.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "tools/import_file.h"

namespace commands {

namespace {

// Only blanks are stripped, not tabs, and a text of nothing but blanks gives an empty one. "  AB "
// has its first letter at 2 and its last at 3, so 3 - 2 + 1 = 2 characters are kept.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Both cases of Q count, so the test holds for a key whether or not it was upper-cased before.
bool IsQuit(const std::string& key) {
  return key == "\x1b" || key == "Q" || key == "q";
}

// Holds references to the browser, the answers and the lab, which must outlive it. The pass
// changes run_ as it goes: "A" at a question sets auto_all for the files that follow. Setting
// ended_ stops the loop after the current file.
class Adopter {
 public:
  Adopter(browser::Browser& b, AdoptRun& run, const AdoptLab& lab)
      : b_(b), ui_(b.ui()), run_(run), lab_(lab) {}

  AdoptTotals Run() {
    screen::DrawHelpLines(ui_, 0);
    std::vector<dos::DirEntry> files;
    try {
      files = ui_.fs.Find(run_.spec);
    } catch (const dos::Error&) {
      // A path that is not there finds nothing.
    }
    // With no files the run ends here, before the listing is read or anything is written.
    if (files.empty()) {
      screen::ShowMessage(ui_, 8);
      return totals_;
    }
    // Has to come before the loop, which skips files by these names and takes new blocks from
    // next_block_.
    ReadListedNames();
    if (run_.date_choice == 1) dates_ = screen::ReadFileDateList(ui_.fs);
    screen::OpenPromptWindow(ui_, 4);
    const auto count = static_cast<std::int64_t>(files.size());
    for (std::int64_t i = 0; i < count && !ended_; ++i) {
      const dos::DirEntry& f = files[static_cast<std::size_t>(i)];
      // Leaving the loop here still leads to Finish, so entries already made are not lost.
      if (Aborted()) break;
      ShowScanning(f.name, i + 1, count);
      // The listing may lie in the scanned directory itself; it is recognised by its host path and
      // never adopted into itself.
      if (f.host_path == listing_host_ || listed_.contains(f.name)) continue;
      One(f);
    }
    Finish();
    return totals_;
  }

 private:
  int Row(int n) const { return ui_.state.PromptRowOffset + n; }
  int Bg() const { return ui_.state.ColourFlag; }

  // A condition of one file, in the window: a beep and a second's pause,
  // then the pass goes on.
  void Say(const std::string& text) {
    std::string line = text;
    // Exactly 36 columns: a short text is padded and so wipes what stood in the row, a long one is
    // cut.
    line.resize(36, ' ');
    screen::PrintAt(ui_, Row(14), 23, line, 14, Bg());
    screen::Beep(ui_);
    ui_.clock().Sleep(1000);
  }

  // Esc or Q pressed during the pass; any other key typed ahead stays for
  // the question or the browser command it was meant for.
  bool Aborted() {
    if (!IsQuit(ui_.console.PeekKey())) return false;
    // Takes the peeked key out of the queue, so that it does not answer a later question.
    ui_.console.InKey();
    return true;
  }

  // The names of the listing's entries, once for the whole run.
  void ReadListedNames() {
    auto& wi = b_.index;
    const auto& l = b_.layout;
    for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
      const listing::EntryRecord rec = listing::ReadEntryRecord(ui_.fs, l, wi, n);
      // The name is cut out of the first line by the layout's column and width, then trimmed and
      // upper-cased to serve as a lookup key.
      listed_.insert(screen::UpperCase(
          listing::RightTrim(listing::Mid(rec.FirstLine, static_cast<std::size_t>(l.FieldColumn[1]),
                                          static_cast<std::size_t>(l.FieldWidth[1])))));
    }
    // When the path cannot be resolved, listing_host_ stays empty and the run goes on.
    try {
      listing_host_ = ui_.fs.HostPath(wi.ListingPath);
    } catch (const dos::Error&) {
    }
    // Looked up once; NewEntry uses this block for its first entry and counts up from there.
    next_block_ = listing::NextFreeBlock(ui_.fs, l, wi);
  }

  void ShowScanning(const std::string& name, std::int64_t i, std::int64_t count) {
    std::string field = name;
    field.resize(12, ' ');
    // 10 + 12 + 14 characters fill 36 columns, so a short name leaves nothing of a longer one
    // before it.
    screen::PrintAt(ui_, Row(12), 23, "Scanning: " + field + std::string(14, ' '), 15, Bg());
    screen::PrintAt(ui_, Row(13), 23, "<Esc> to Abort" + std::string(18, ' '), 7, Bg());
    const std::string progress = screen::NumberTextTrimmed(static_cast<double>(i)) + " of " +
                                 screen::NumberTextTrimmed(static_cast<double>(count));
    // Padded to 34 columns: "3 of 120" has 8 characters and gets 26 blanks.
    screen::PrintAt(ui_, Row(15), 23, progress + std::string(34 - progress.size(), ' '), 7, Bg());
  }

  // "A" at a question: "Test ALL files"; false when it was cancelled.
  bool AskTestAll() {
    // Set before the lab is looked at, so "A" also works when the lab offers no question of its
    // own.
    run_.auto_all = true;
    if (!lab_.ask_test_all) return true;
    const std::string key = lab_.ask_test_all(ui_);
    screen::OpenPromptWindow(ui_, 4);
    if (key == "\x1b") return false;
    // N adopts without the lab, G and P change its mode word, and other keys except Esc keep the
    // mode as it is.
    if (key == "N") run_.lab = false;
    if (key == "G") run_.mode_word = "G";
    if (key == "P") run_.mode_word = "O";
    return true;
  }

  // Takes one unlisted file through all the steps. A plain return passes over this file only; with
  // ended_ set it also stops the pass.
  void One(const dos::DirEntry& f) {
    const std::string full = screen::UpperCase(run_.directory + f.name);
    const screen::FileSizeInfo size = screen::GetFileSize(ui_.fs, full);
    // A file that has vanished since the directory was read, or is empty, is passed over without a
    // message.
    if (size.missing != 0 || size.size == 0) return;
    const std::string& area_dir = b_.state.AreaPathOfList;
    if (run_.move && ui_.fs.Exists(area_dir + f.name)) {
      // Never moved over a file of the area's own.
      Say("FILE EXISTS in the Target Dir!");
      return;
    }
    if (!run_.auto_all) {
      AskAdopt(ui_, 2);
      const std::string key = screen::GetKey(ui_, true);
      if (IsQuit(key)) {
        ended_ = true;
        return;
      }
      if (key == "A") {
        if (!AskTestAll()) {
          ended_ = true;
          return;
        }
      } else if (key == "D") {
        // The file is deleted only when the kNoDelete guard does not forbid it. Either way it gets
        // no entry.
        if (!startup::Forbidden(b_.app.start.SwitchFlags, startup::Guard::kNoDelete)) {
          screen::DeleteFile(ui_, full);
          ++totals_.deleted;
        }
        return;
      } else if (key != "Y") {
        // Every key other than Y, A, D and the quit keys means no.
        return;
      }
    }

    // Today's date is the fallback: it stays when the date list does not name the file, and for
    // choice 2, which is handed on to the lab.
    std::string date = screen::TodayShort(ui_.clock());
    if (run_.date_choice == 1) {
      const auto it = dates_.dates.find(f.name);
      if (it != dates_.dates.end()) date = it->second;
    }
    std::string uploader;
    bool credit = false;
    // Comes after the date is chosen and before the entry is made, because a "?" answer can
    // replace the date with the one from the transfer log.
    if (!AskUploader(f.name, date, uploader, credit)) {
      ended_ = true;
      return;
    }

    // +: the file is copied in first; its old place is left only once
    // the listing holding its entry is written.
    if (run_.move) {
      tools::ImportArgs a;
      const std::string command = CopyCommand(b_.app.settings.CdromCopySetting);
      a.command = command;
      a.source_dir = run_.directory;
      a.target_dir = area_dir;
      a.name = f.name;
      a.size = size.size;
      // The source stays for now; Finish deletes it from the paths collected in moved_.
      a.delete_source = false;
      const bool copied = tools::ImportFile(ui_, a);
      screen::OpenPromptWindow(ui_, 4);
      // After a failed copy there is no entry and no credit, and the source is not put into
      // moved_, so it stays where it is.
      if (!copied) return;
      moved_.push_back(full);
    }

    // From here on the file counts as adopted: a credit or log record that cannot be written is
    // reported, but the entry stays.
    NewEntry(f.name, size.size, date);
    if (credit) Credit(uploader, size.size);
    if (b_.app.settings.BbsType == 1 &&
        !bbs::AppendTransferLog(ui_.fs, ui_.clock(), b_.app.settings.TransferLog, uploader,
                                f.name)) {
      Say("TRANSFER LOG NOT WRITTEN!");
    }
    // Must follow NewEntry and AskUploader, which test this count for zero to recognise the first
    // file; Finish writes the listing only when it is above zero.
    ++totals_.adopted;
    RunLab(uploader);
    listed_.insert(f.name);
    screen::OpenPromptWindow(ui_, 4);
  }

  // The uploader of the file: asked ("Sent By"), the last answer again in
  // the auto-all mode, or the default uploader. `credit` is set when a user
  // record is to be credited. False on Esc.
  bool AskUploader(const std::string& name, std::string& date, std::string& uploader,
                   bool& credit) {
    const auto& s = b_.app.settings;
    credit = false;
    uploader = s.DefaultUploader;
    // With ConfMax 0 or "N" in LabConfig[14] there is no question and no credit, just the default
    // uploader.
    if (s.ConfMax == 0 || screen::UpperCase(Trim(b_.app.start.LabConfig[14])) == "N") return true;
    const bool can_scan = s.BbsType == 1 && !s.TransferLog.empty();
    std::string answer;
    // From the second adopted file on, a typed name is reused as it is, while "?" searches the log
    // again, since each file may have its own uploader.
    if (run_.auto_all && totals_.adopted > 0) {
      answer = last_answer_;
      if (answer == "?") answer = can_scan ? ScanLog(name, date) : std::string();
    } else {
      std::string text;
      // A name found by "?" goes back into the field to be confirmed or changed. If nothing is
      // found the field is empty and the question comes again.
      for (;;) {
        if (!AskSentBy(ui_, can_scan, s.DefaultUploader, text)) return false;
        last_answer_ = text;
        if (Trim(text) != "?") break;
        text = can_scan ? ScanLog(name, date) : std::string();
        // In the auto-all mode the name found is taken as it is.
        if (run_.auto_all) break;
      }
      // A lone "?" is a request and not a name, so it counts as an empty answer.
      answer = Trim(text) == "?" ? std::string() : text;
    }
    uploader = Trim(answer);
    if (uploader.empty()) uploader = s.DefaultUploader;
    if (uploader.empty()) return true;
    // users_opened_ is kept apart from the pointer, so a user file that gave null is not tried
    // again for every file.
    if (!users_opened_) {
      users_ = OpenUserFile(b_.app);
      users_opened_ = true;
    }
    const std::string upper = screen::UpperCase(uploader);
    // Only a name found in the user file is upper-cased and credited; an unknown one stays as
    // typed for the log and the lab.
    if (users_ != nullptr && users_->Find(upper) > 0) {
      uploader = upper;
      credit = true;
    }
    return true;
  }

  // "?": the file's last upload record in the transfer log gives the
  // uploader and the date (the log is read once for the run).
  std::string ScanLog(const std::string& name, std::string& date) {
    const int bg = Bg();
    screen::PrintAt(ui_, Row(14), 23, std::string(36, ' '), 7, bg);
    screen::PrintAt(ui_, Row(14), 23, "Scanning Transfer Log... ", 14, bg);
    if (!log_) log_ = bbs::ReadTransferLog(ui_.fs, b_.app.settings.TransferLog);
    const bbs::UploadFound found = bbs::FindUpload(*log_, name, "", false);
    // Without a record the date keeps its value and the empty name tells the caller that nothing
    // was found.
    if (found.user.empty()) return {};
    // The message has 25 characters from column 23, so the name starts at 48; ten characters end
    // at 57, inside the 36 columns cleared above.
    screen::PrintAt(ui_, Row(14), 48, found.user.substr(0, 10), 15, bg);
    date = found.date;
    return found.user;
  }

  // The new entry, record EntryCount + 1 with the next unused block.
  void NewEntry(const std::string& name, double size, const std::string& date) {
    auto& wi = b_.index;
    const auto& l = b_.layout;
    // Tags and move targets are dropped only before the first new entry, so a run that adopts
    // nothing leaves them alone.
    if (totals_.adopted == 0) {
      listing::ResetTags(wi);
      b_.state.ExpertMove = false;
      b_.state.MoveTargets.clear();
    }
    listing::CurrentEntry& cur = wi.Current;
    // Starts from an empty entry, so that nothing of the one loaded before gets into the new
    // record.
    cur = listing::CurrentEntry{};
    cur.Record.FirstLine = std::string(static_cast<std::size_t>(l.FieldColumn[4] + 1), ' ');
    cur.Record.Block = next_block_++;
    cur.RecordNumber = wi.EntryCount + 1;
    // Written under the next number before the count includes it. With 120 entries the record is
    // 121, the count becomes 121 and EntryTags grows to 123.
    listing::WriteEntryRecord(ui_.fs, l, wi, cur.RecordNumber, cur.Record);
    ++wi.EntryCount;
    wi.EntryTags.resize(static_cast<std::size_t>(wi.EntryCount + 2), 0);
    // Must come before the texts are set, because it fills the fields from the still blank line.
    listing::SplitFirstLine(l, cur.Record.FirstLine, cur);
    cur.EntryText[1] = name;
    cur.EntryText[2] = screen::NumberTextTrimmed(size);
    cur.EntryText[3] = date;
    cur.EntryLast = 4;
    for (int k = 1; k <= 3; ++k) listing::StoreField(ui_.fs, l, wi, k);
    wi.Changed = true;
  }

  // Called only after AskUploader found the name, so users_ is not null here. One upload and the
  // file's bytes are added on the uploader's side; any status but kWritten is shown and not
  // counted.
  void Credit(const std::string& uploader, double size) {
    const std::int64_t record = users_->Find(uploader);
    if (record < 1) return;
    bbs::CreditChange c;
    c.side = bbs::CreditSide::kUploader;
    c.count_change = 1;
    c.byte_factor = 1;
    c.size = size;
    const bbs::CreditResult r = users_->Adjust(record, c);
    if (r.status == bbs::CreditResult::Status::kWritten) {
      ++totals_.credited;
    } else {
      Say("USER RECORD LOCKED - NO CREDIT");
    }
  }

  void RunLab(const std::string& uploader) {
    if (!lab_.run) return;
    AdoptLabRun r;
    // Kind 0 when the lab is off, 2 in the auto-all mode, otherwise ask_kind_. The lab function is
    // called in all three cases.
    r.kind = run_.lab ? (run_.auto_all ? 2 : ask_kind_) : 0;
    r.quiet = run_.lab && run_.auto_all ? 1 : 0;
    r.mode_word = run_.mode_word;
    r.date_choice = run_.date_choice;
    // A moved file has already been copied, so the lab works on the copy in the area's directory.
    r.directory = run_.move ? b_.state.AreaPathOfList : run_.directory;
    r.uploader = uploader;
    lab_.run(b_, r);
    // The lab answered "A" by setting kind to 2: later files run it without asking, while the
    // adopt question itself still comes.
    if (r.kind == 2 && !run_.auto_all && run_.lab) ask_kind_ = 2;
  }

  // The listing written once; then the files moved in leave their old place.
  void Finish() {
    if (totals_.adopted == 0) return;
    b_.index.TaggedBytes = 0;
    // The order protects the moved files: if writing the listing throws, the delete loop is not
    // reached and the sources remain.
    listing::WriteListing(ui_.fs, b_.layout, ui_.clock(), b_.index, listing::kSaveReason);
    b_.index.Changed = false;
    for (const auto& path : moved_) screen::DeleteFile(ui_, path);
  }

  browser::Browser& b_;
  screen::Ui& ui_;
  AdoptRun& run_;
  const AdoptLab& lab_;
  AdoptTotals totals_;
  std::unordered_set<std::string> listed_;
  std::string listing_host_;
  std::int32_t next_block_ = 1;
  screen::FileDateList dates_;
  std::unique_ptr<bbs::UserFile> users_;
  bool users_opened_ = false;
  // Unset means not read yet, which differs from a log that was read and held no records.
  std::optional<std::vector<bbs::TransferRecord>> log_;
  std::string last_answer_;
  // Full source paths of the files copied in, to be deleted by Finish.
  std::vector<std::string> moved_;
  int ask_kind_ = 1;
  bool ended_ = false;
};

// W: "A" sets the auto-all mode and asks the lab question before the pass, so the pass itself has
// no adopt question. Esc at either later question leaves before any file is looked at.
browser::CommandResult AdoptHere(browser::Browser& b, const AdoptLab& lab) {
  screen::Ui& ui = b.ui();
  AdoptRun run;
  run.mode_word = "ZOLT";
  screen::OpenPromptWindow(ui, 4);
  AskAdopt(ui, 1);
  const std::string key = screen::GetKey(ui, true);
  if (key == "A") {
    run.auto_all = true;
    if (lab.ask_test_all) {
      const std::string k = lab.ask_test_all(ui);
      if (k == "\x1b") return browser::CommandResult::kFullRedraw;
      if (k == "N") run.lab = false;
      if (k == "G") run.mode_word = "G";
      if (k == "P") run.mode_word = "O";
    }
  } else if (key != "Y") {
    return browser::CommandResult::kFullRedraw;
  }
  run.directory = b.state.AreaPathOfList;
  run.date_choice = AskUploadDate(ui, run.directory);
  if (run.date_choice < 0) return browser::CommandResult::kFullRedraw;
  run.spec = run.directory + "*.*";
  AdoptFiles(b, run, lab);
  return browser::CommandResult::kFullRedraw;
}

browser::CommandResult AdoptFrom(browser::Browser& b, const AdoptLab& lab) {
  screen::Ui& ui = b.ui();
  AdoptRun run;
  run.mode_word = "P";
  screen::OpenPromptWindow(ui, 4);
  screen::AskPathAndFile(ui, b.state.AreaPathOfList, run.spec, run.directory);
  // An empty spec means that no path was given, which cancels the command.
  if (run.spec.empty()) return browser::CommandResult::kFullRedraw;
  run.date_choice = AskUploadDate(ui, run.directory);
  if (run.date_choice < 0) return browser::CommandResult::kFullRedraw;
  // Moving makes sense only between two directories, so the question is left out when both names
  // are equal apart from case. Esc cancels the command; a "no" adopts the files where they are.
  if (screen::UpperCase(run.directory) != screen::UpperCase(b.state.AreaPathOfList)) {
    screen::OpenPromptWindow(ui, 4);
    const screen::YesNoAnswer move =
        screen::AskYesNo(ui, "MOVE file(s) to DIR's path?", 35, ui.state.PromptRowOffset + 14);
    if (move.key == "\x1b") return browser::CommandResult::kFullRedraw;
    run.move = move.yes;
  }
  AdoptFiles(b, run, lab);
  return browser::CommandResult::kFullRedraw;
}

}  // namespace

AdoptTotals AdoptFiles(browser::Browser& b, AdoptRun& run, const AdoptLab& lab) {
  Adopter a(b, run, lab);
  return a.Run();
}

void RegisterAdoptKeys(browser::CommandTable& table, AdoptLab lab) {
  // Both handlers hold the same AdoptLab, which lives as long as a copy of either command does.
  auto shared = std::make_shared<AdoptLab>(std::move(lab));
  browser::Command w;
  w.run = [shared](browser::Browser& b, std::string_view) { return AdoptHere(b, *shared); };
  w.name = "adopt unlisted files";
  table.Register("W", w);
  browser::Command plus;
  plus.run = [shared](browser::Browser& b, std::string_view) { return AdoptFrom(b, *shared); };
  plus.name = "adopt files from a path";
  table.Register("+", plus);
}

}  // namespace commands
