/*
 * Finds who uploaded the current entry and the matching user record. The name comes from the
 * description's last lines or from the keyboard, and is then looked up in the user file; when that
 * gives no record, the transfer log may be searched, for one BBS type only. A SameForAll carried
 * from entry to entry holds the earlier name and answer, so that a run over several entries need
 * not ask again. The log search also serves to list an entry's downloaders.
 */
#include "commands/uploader.h"

#include "bbs/transfer_log.h"
#include "dos/error.h"
#include "screen/colour_codes.h"
#include "screen/edit_field.h"
#include "screen/frame.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "tools/credit_header.h"

namespace commands {

namespace {

std::string LeftTrim(const std::string& s) {
  const auto p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}

std::string Fit(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// AskUploader: the description's uploader, or typed by the sysop.
std::string AskUploader(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  std::string name = screen::UpperCase(UploaderFromDescription(b.app, b.index.Current).name);
  screen::PrintAt(ui, p + 12, 20, "Uploader: ", 14, bg);
  if (name.empty()) {
    screen::BeepCharacter(ui);
    screen::Field f;
    f.column = 29;
    f.row = p + 12;
    f.max_length = 25;
    f.style = bg;
    f.insert = -1;
    screen::EditField(ui, f);
    name = f.result == screen::kFieldEsc ? std::string() : screen::UpperCase(f.text);
  }
  if (!name.empty()) {
    screen::StripColourCodes(name);
    screen::PrintAt(ui, p + 12, 30, Fit(name, 25), 15, bg);
  }
  return name;
}

}  // namespace

UploaderLine UploaderFromDescription(const startup::App& app, const listing::CurrentEntry& e) {
  UploaderLine r;
  const std::string mark = screen::UpperCase(app.settings.UploaderMark);
  // Goes up from the last line through at most three lines and never above text 4: EntryLast 9
  // gives 9, 8, 7, while EntryLast 5 gives 5 and 4. The first keyword met ends the search, so a
  // mark line higher up is then not seen.
  for (int j = e.EntryLast; j >= e.EntryLast - 2 && j >= 4; --j) {
    const std::string& line = e.EntryText[static_cast<std::size_t>(j)];
    const std::string upper = screen::UpperCase(line);
    if (mark.size() > 4 && upper.find(mark) != std::string::npos) r.mark_line = line;
    for (int k = 1; k <= 4; ++k) {
      const std::string kw =
          screen::UpperCase(app.start.UploaderKeywords[static_cast<std::size_t>(k)]);
      if (kw.empty()) continue;
      const auto p = upper.find(kw);
      if (p == std::string::npos) continue;
      // The position found in the upper-case copy is used on the original line, which keeps the
      // name's own case and needs both to have the same length.
      r.name = LeftTrim(line.substr(p + kw.size()));
      // A keyword with nothing but blanks after it takes the whole next text as the name.
      if (r.name.empty() && j + 1 <= listing::kMaxField) {
        r.name = e.EntryText[static_cast<std::size_t>(j + 1)];
      }
      return r;
    }
  }
  return r;
}

std::vector<std::string> SearchTransferLog(browser::Browser& b, int mode, SameForAll& same) {
  screen::Ui& ui = b.ui();
  const std::string& log_path = b.app.settings.TransferLog;
  if (log_path.empty()) return {};
  const int p = ui.state.PromptRowOffset;
  const int bg = ui.state.ColourFlag;
  int question_row = mode == 1 ? p + 12 : p + 16;
  if (same.same == 0) {
    screen::At(ui, question_row, 20, 14, bg);
    ui.video().PrintNoNewline(mode == 1 ? "NOT FOUND - Search Transfer Log (Y/n)? "
                                        : "Restore Downloader's Credit (Y/n)? ");
    same.log_answer = screen::GetKey(ui);
  }
  // Under same-for-all this tests the answer kept from an earlier entry, so one refusal holds for
  // the rest.
  if (same.log_answer == "N" || same.log_answer == "\x1b") return {};
  int scan_row = question_row + 1;
  // No question was shown in this case, so the scan message goes to a fixed row, blanked first.
  if (same.same != 0) {
    screen::PrintAt(ui, p + 16, 20, std::string(40, ' '), 15, bg);
    scan_row = p + 16;
  }
  screen::PrintAt(ui, scan_row, 20, "Scanning Transfer Log...", 15, bg);
  const auto log = bbs::ReadTransferLog(ui.fs, log_path);
  const auto& e = b.index.Current;
  if (mode == 1) {
    const bbs::UploadFound found = bbs::FindUpload(log, e.EntryText[1], e.EntryText[3], false);
    screen::PrintAt(ui, p + 12, 20, "Uploader: ", 14, bg);
    screen::PrintAt(ui, p + 12, 30, Fit(found.user, 32), 15, bg);
    if (found.user.empty()) return {};
    return {found.user};
  }
  return bbs::DownloadersSince(log, e.EntryText[1], e.EntryText[3]);
}

std::string FindUploader(browser::Browser& b, int kind, double size, SameForAll& same,
                         bbs::UserFile* users, std::int64_t& record) {
  screen::Ui& ui = b.ui();
  record = 0;
  screen::DrawHelpLines(ui, 0);
  screen::OpenPromptWindow(ui, 5);
  tools::ShowCreditHeader(ui, kind, b.index.Current.EntryText[1], size);
  std::string name;
  if (same.same != 0 && !same.uploader.empty()) {
    name = same.uploader;
  } else {
    name = AskUploader(b);
    // Kept before the lookup, so later entries reuse the name as it was given, even if it has no
    // user record.
    same.uploader = name;
  }
  if (users != nullptr) record = users->Find(name);
  // A name is returned only together with a nonzero record; without a user file the record stays 0
  // and the name is dropped here.
  if (record == 0) name.clear();
  if (name.empty() && b.app.settings.BbsType == 1 && !b.app.settings.TransferLog.empty()) {
    const auto found = SearchTransferLog(b, 1, same);
    if (!found.empty()) {
      name = found.front();
      if (users != nullptr) record = users->Find(name);
      if (record == 0) name.clear();
    }
  }
  return name;
}

std::unique_ptr<bbs::UserFile> OpenUserFile(const startup::App& app) {
  const auto& s = app.settings;
  if (s.UsersFile.empty()) return nullptr;
  // A dos::Error while opening gives the same null as an empty path, so callers must test the
  // pointer, as FindUploader does.
  try {
    return std::make_unique<bbs::UserFile>(
        app.ui.fs, s.UsersFile,
        bbs::UserFileLayout{s.BbsType, s.UserRecLength, s.UserUploadsPos, s.UserBytesPos,
                            s.BbsHome});
  } catch (const dos::Error&) {
    return nullptr;  // no user file: nobody is found, no credit changes
  }
}

}  // namespace commands
