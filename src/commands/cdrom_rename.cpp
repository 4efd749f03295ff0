/*
 * Gives files and their entries CD-ROM names, for the tagged entries or for the whole listing.
 * Both commands run the same action through RunTransform, which calls RenameEntryToCdrom on the
 * loaded entry. The set of listed names is shared by the whole run and updated after each rename,
 * so later entries are checked against the names as they now stand.
 */
#include "commands/cdrom_rename.h"

#include "commands/transform_frame.h"
#include "dos/error.h"
#include "listing/entry.h"
#include "listing/reading_rules.h"
#include "listing/store_entry.h"
#include "screen/name_helpers.h"
#include "screen/text_case.h"
#include "video/keys.h"

namespace commands {
namespace {

// Names are trimmed and upper-cased so that a lookup ignores case and padding. Every record is
// read, which is why the caller does it once per run.
std::set<std::string> ListedNames(browser::Browser& b) {
  std::set<std::string> names;
  for (std::int64_t n = 1; n <= b.index.EntryCount; ++n) {
    listing::CurrentEntry e;
    e.Record = listing::ReadEntryRecord(b.ui().fs, b.layout, b.index, n);
    listing::SplitFirstLine(b.layout, e.Record.FirstLine, e);
    names.insert(screen::UpperCase(listing::RightTrim(e.EntryText[1])));
  }
  return names;
}

browser::CommandResult RenameCommand(browser::Browser& b, bool all) {
  std::set<std::string> listed;
  bool have_names = false;
  Transform t;
  t.title = all ? "Rename ALL files to CD-ROM Standard" : "Rename tagged to CD-ROM Standard";
  t.all_entries = all;
  t.action = [&](browser::Browser& br, std::int64_t) {
    if (!have_names) {
      // Read once, after the entry the pass has just loaded.
      const auto current = br.index.Current;
      listed = ListedNames(br);
      br.index.Current = current;
      have_names = true;
    }
    RenameEntryToCdrom(br, listed);
    return true;
  };
  return RunTransform(b, t);
}

}  // namespace

CdromRenameResult RenameEntryToCdrom(browser::Browser& b, std::set<std::string>& listed) {
  screen::Ui& ui = b.ui();
  auto& cur = b.index.Current;
  const std::string old_name = listing::RightTrim(cur.EntryText[1]);
  const std::string fresh = screen::CdromName(old_name);
  // Leaves before the checks, so a name already in the standard form brings no message.
  if (fresh == old_name) return CdromRenameResult::kUnchanged;
  const std::string& path = b.state.AreaPathOfList;
  if (!dos::IsDosName(fresh)) {
    ReportTransformProblem(ui, " NOT A DOS NAME: " + fresh + " ");
    return CdromRenameResult::kNotDosName;
  }
  // A change of case only is the same file to DOS.
  const bool same_file = screen::UpperCase(old_name) == fresh;
  // The entry's own name is in the set too. When "abc.zip" becomes "ABC.ZIP", a plain lookup would
  // find the file clashing with itself.
  bool clash = !same_file && listed.count(fresh) > 0;
  try {
    clash = clash || (!same_file && ui.fs.Exists(path + fresh));
  } catch (const dos::Error&) {
  }
  if (clash) {
    ReportTransformProblem(ui, " ALREADY EXISTS: " + fresh + " ");
    return CdromRenameResult::kClash;
  }
  try {
    // The disk comes first: when the rename fails, the name field has not been touched and still
    // matches the file.
    ui.fs.Rename(path + old_name, path + fresh);
  } catch (const dos::Error&) {
    ReportTransformProblem(ui, " CANNOT RENAME: " + old_name + " ");
    return CdromRenameResult::kFailed;
  }
  // Erase must precede insert. After a change of case only, both names are the same key, and the
  // other order would drop it from the set.
  listed.erase(screen::UpperCase(old_name));
  listed.insert(fresh);
  cur.EntryText[1] = fresh;
  listing::StoreField(ui.fs, b.layout, b.index, 1);
  return CdromRenameResult::kRenamed;
}

void RegisterCdromRenameKeys(browser::CommandTable& table) {
  RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('R')),
      [](browser::Browser& b, std::string_view) { return RenameCommand(b, false); },
      "CD-ROM rename tagged");
  RegisterTransformKey(
      table, video::Extended(video::AltLetterScan('F')),
      [](browser::Browser& b, std::string_view) { return RenameCommand(b, true); },
      "CD-ROM rename all");
}

}  // namespace commands
