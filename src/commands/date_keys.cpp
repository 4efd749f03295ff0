/*
 * Changes upload dates in the listing and carries them over to the files. Both commands run
 * through RunTransform and share TouchEntryFile, which reads the date from the loaded entry.
 * Problems with a single file are reported and the pass goes on, since both actions return true
 * whatever the result.
 */
#include "commands/date_keys.h"

#include "commands/online_status.h"
#include "commands/transform_frame.h"
#include "dos/error.h"
#include "listing/entry.h"
#include "listing/store_entry.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "video/keys.h"

namespace commands {
namespace {

browser::CommandResult TouchCommand(browser::Browser& b) {
  Transform t;
  t.title = "TOUCH files using upload date";
  t.action = [](browser::Browser& br, std::int64_t) {
    TouchEntryFile(br);
    return true;
  };
  return RunTransform(b, t);
}

browser::CommandResult NewDateCommand(browser::Browser& b) {
  const DateAnswer asked = AskDate(b.ui(), 2);
  // Zero days means no date was given, so no entry is changed.
  if (asked.days == 0) return browser::CommandResult::kFullRedraw;
  const std::string date = asked.text;
  const bool touch = asked.touch;
  Transform t;  // the date prompt stands for the confirmation
  t.action = [&](browser::Browser& br, std::int64_t) {
    // The new date must be in the entry before TouchEntryFile runs, because that takes the file's
    // date from this field.
    br.index.Current.EntryText[3] = date;
    listing::StoreField(br.ui().fs, br.layout, br.index, 3);
    if (touch) TouchEntryFile(br);
    return true;
  };
  return RunTransform(b, t);
}

}  // namespace

TouchResult TouchEntryFile(browser::Browser& b) {
  screen::Ui& ui = b.ui();
  const auto& cur = b.index.Current;
  const std::string date = listing::RightTrim(cur.EntryText[3]);
  // Both tests are needed: "OFF-LINE" is also 8 characters long, but its number value is 0. Such
  // an entry is passed over without a message.
  if (date.size() != 8 || screen::NumberValue(date) == 0) return TouchResult::kNoDate;
  const std::string name = listing::RightTrim(cur.EntryText[1]);
  const std::string file = b.state.AreaPathOfList + name;
  bool missing = true, read_only = false;
  try {
    // A directory of that name counts as missing, and so does a DOS error in any of these checks.
    missing = !ui.fs.Exists(file) || ui.fs.IsDirectory(file);
    if (!missing) read_only = ui.fs.IsReadOnly(file);
  } catch (const dos::Error&) {
    missing = true;
  }
  if (missing) {
    ReportTransformProblem(ui, " FILE NOT FOUND: " + name + " ");
    return TouchResult::kMissing;
  }
  if (read_only) {
    ReportTransformProblem(ui, " READ-ONLY, NOT TOUCHED: " + name + " ");
    return TouchResult::kReadOnly;
  }
  // Any result other than 0 means the date was not set.
  if (screen::TouchFile(ui, file, date) != 0) {
    ReportTransformProblem(ui, " DATE NOT SET: " + name + " ");
    return TouchResult::kFailed;
  }
  return TouchResult::kTouched;
}

void RegisterDateKeys(browser::CommandTable& table) {
  RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('D')),
      [](browser::Browser& b, std::string_view) { return NewDateCommand(b); }, "new upload date");
  RegisterTransformKey(
      table, "T", [](browser::Browser& b, std::string_view) { return TouchCommand(b); },
      "touch files");
}

}  // namespace commands
