/*
 * Lets the user tag places of duplicate names group by group, then removes what is tagged.
 * DupeRemover holds the records of DUPE.LST in memory, changes their first column on key presses
 * and writes them back. RemoveTaggedDupes does not get that copy but reads the file again, so tags
 * have to be saved before it is called. It sorts the tagged places by kind, cuts entries out of
 * listings and deletes files from directories. The DupeRun must be the one from the check that
 * wrote the file, as its DupeCount and path lists are used here.
 */
#include <algorithm>
#include <cctype>

#include "dos/error.h"
#include "dos/files.h"
#include "reports/dupe_checker.h"
#include "reports/report_frame.h"
#include "reports/rewrite_listing.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/messages.h"
#include "screen/text_case.h"
#include "screen/ui.h"
#include "screen/window.h"
#include "startup/command_line.h"
#include "video/keys.h"

namespace reports {
namespace {

// Limits what ShowGroup lists and what the digit keys and A may change, so those keys never touch
// a place that is off the screen.
constexpr int kPlacesShown = 10;

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Headers begin with a letter, places with a blank or the tag. The tag is character 16, below the
// blank (32), so a tagged place is still not taken for a header. The unsigned cast keeps
// characters above 127 from turning negative.
bool IsHeader(std::string_view rec) {
  return !rec.empty() && static_cast<unsigned char>(rec[0]) > ' ';
}

// DUPE.LST in memory while the remover works on it; written back after
// every change of a tag, so the tags last until the module ends.
struct DupeList {
  std::vector<std::string> recs;    // index 0 = record 1
  std::vector<std::size_t> groups;  // indexes of the header records
};

// The file numbers its records from 1, the vector from 0. The number of records comes from the
// caller and must match the file.
DupeList LoadList(const dos::Fs& fs, long count) {
  DupeList l;
  dos::RecordFile f(fs, "DUPE.LST", kDupeRecordLength, dos::RecordFile::Mode::kReadOnly);
  for (long n = 1; n <= count; ++n) {
    l.recs.push_back(f.Get(n));
    if (IsHeader(l.recs.back())) l.groups.push_back(l.recs.size() - 1);
  }
  return l;
}

// Writes the whole list back in place; the order and number of records never change, only their
// tags.
void SaveList(const dos::Fs& fs, const DupeList& l) {
  dos::RecordFile f(fs, "DUPE.LST", kDupeRecordLength);
  for (std::size_t i = 0; i < l.recs.size(); ++i)
    f.Put(static_cast<std::int64_t>(i) + 1, l.recs[i]);
  f.Flush();
}

// One past the last place of group g. With headers at 0 and 4 and 7 records, group 0 has places 1
// to 3 and group 1 has 5 and 6.
std::size_t GroupEnd(const DupeList& l, std::size_t g) {
  return g + 1 < l.groups.size() ? l.groups[g + 1] : l.recs.size();
}

// For place records only: on a header it would destroy the first letter of DIR: or SUB:.
void Toggle(std::string& rec) {
  rec[0] = rec[0] == kDupeTag ? ' ' : kDupeTag;
}

std::string PlacePath(const std::string& rec) {
  return Trim(std::string_view(rec).substr(1));
}

// Draws the group g. The window itself is redrawn only with `changed`, since a new group may have
// fewer lines than the old one; a changed tag just prints over the same rows.
void ShowGroup(ReportRun& run, const DupeList& l, std::size_t g, bool changed) {
  screen::Ui& ui = run.ui();
  const std::string& head = l.recs[l.groups[g]];
  const bool dir = head.starts_with("DIR:");
  const std::string label = dir ? "Description" : "Subdir File";
  const std::string kind = dir ? "Dir" : "Subdir";
  // Multiplies the background colours, so a flag of 0 turns them all to 0. Otherwise DIR groups
  // and SUB groups differ by colour 1 and 4.
  const int cf = ui.state.ColourFlag;
  double c = (dir ? 1 : 4) * cf;
  int k = static_cast<int>(c);
  if (changed) screen::DrawWindow(ui, 7, 7, 0, c, k);
  const int bg = (dir ? 1 : 4) * cf;
  const int r = ui.state.PromptRowOffset;
  const std::string count =
      "[#" + std::to_string(g + 1) + "/" + std::to_string(l.groups.size()) + "]";
  // Right-aligned to end at column 66: "[#2/15]" has 7 characters and starts at column 60.
  screen::AtPrint(ui, r + 4, 67 - static_cast<int>(count.size()), 15, 0, count);
  screen::AtPrint(ui, r + 6, 15, 14, bg, "Dupes oƒ "_cp.str() + label + ": ");
  ui.video().Colour(15, bg);
  ui.video().PrintNoNewline(Trim(std::string_view(head).substr(4)));
  ui.video().Colour(14, bg);
  ui.video().PrintNoNewline(" Found in:");
  int n = 0;
  for (std::size_t i = l.groups[g] + 1; i < GroupEnd(l, g) && n < kPlacesShown; ++i) {
    ++n;
    const std::string& rec = l.recs[i];
    screen::AtPrint(ui, r + 7 + n, 15, 15, bg, std::string(1, rec[0] == kDupeTag ? kDupeTag : ' '));
    ui.video().Colour(14, bg);
    // Only the first 40 characters of the path fit the window; the record keeps the rest, and
    // tagging and removal use the whole.
    ui.video().PrintNoNewline(screen::FormatUsing("##.) ", n) + Trim(rec.substr(1, 40)));
  }
  screen::AtPrint(ui, r + 9 + n, 15, 14, bg,
                  "Select # " + label + " to Delete (1-" + std::to_string(n) + ", <A>=All)");
  screen::AtPrint(ui, r + 10 + n, 17, 14, bg, "GLOBAL KEY: <D>=Tag all dupes in a " + kind);
  screen::AtPrint(ui, r + 11 + n, 17, 14, bg, "GLOBAL KEY: <T>=Tag all but 1st file found");
  screen::AtPrint(ui, r + 12 + n, 15, 14, bg, "\x18-Previous Dupe, \x19-Next Dupe, <Esc>=Done");
}

}  // namespace

// Works from the saved file, not from the remover's memory. An entry or file counts as removed
// once it is dropped from its listing or handed to DeleteFile; CD-ROM files are not counted.
long RemoveTaggedDupes(ReportRun& run, const DupeRun& d) {
  screen::Ui& ui = run.ui();
  const DupeList l = LoadList(ui.fs, d.DupeCount);
  long removed = 0;
  // The tagged places of each pass: (path, name).
  std::vector<std::pair<std::string, std::string>> tagged[2];
  std::string name;
  int pass = 0;
  for (const std::string& rec : l.recs) {
    if (IsHeader(rec)) {
      // A place belongs to the last header above it, so kind and name are carried along while the
      // records are read in order.
      pass = rec.starts_with("SUB:") ? 1 : 0;
      name = Trim(std::string_view(rec).substr(4));
      continue;
    }
    if (rec[0] == kDupeTag) tagged[pass].emplace_back(PlacePath(rec), name);
  }
  video::Video& v = ui.video();
  if (run.cfg.BbsType != 3) {
    for (const std::string& listing : d.Listings) {
      v.Colour(10, 0);
      v.Print("Processing DIR: " + listing);
      std::vector<std::string> drop;
      for (const auto& [path, n] : tagged[0]) {
        if (screen::UpperCase(path) == screen::UpperCase(listing)) {
          // One item for each tagged place, so a name tagged twice in the same listing is here
          // twice. Names are cut to the 12 columns an entry line has for them.
          drop.push_back(screen::UpperCase(n.substr(0, 12)));
        }
      }
      if (drop.empty()) continue;
      if (ui.fs.FindHost(listing).empty()) {
        run.Say("zolt: " + listing + " not found, skipped");
        continue;
      }
      RewriteListing(ui.fs, run.layout, ui.clock(), listing, [&](RewriteEntry& e) {
        // The name column is blank padded while the names in drop are not, so the trailing blanks
        // must go before the comparison.
        std::string key = screen::UpperCase(e.first_line.substr(0, 12));
        while (!key.empty() && key.back() == ' ') key.pop_back();
        const auto it = std::find(drop.begin(), drop.end(), key);
        if (it == drop.end()) return;
        // Each tag takes out one entry. If a listing holds a name twice and one place is tagged,
        // the first entry met is dropped and the second stays.
        drop.erase(it);
        e.keep = false;
        ++removed;
        v.Colour(2, 0);
        v.Print(" ■ Removing: "_cp.str() + e.first_line.substr(0, 12));
        std::string said = "zolt: removed ";
        said += key;
        said += " from ";
        said += listing;
        run.Say(said);
      });
      ui.console.Present();
    }
  }
  for (const std::string& dir : d.Dirs) {
    v.Colour(10, 0);
    v.Print("Processing DIR: " + dir);
    for (const auto& [path, n] : tagged[1]) {
      if (screen::UpperCase(path) != screen::UpperCase(dir)) continue;
      const char drive = dir.size() > 1 && dir[1] == ':'
                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0])))
                             : ui.fs.CurrentDrive();
      if (screen::UpperCase(run.cfg.CdromDrives).find(drive) != std::string::npos) {
        v.Colour(14, 0);
        v.Print("■ "_cp.str() + n + " is a CDROM file!");
        continue;
      }
      v.Colour(2, 0);
      v.Print(" ■ Deleting: "_cp.str() + n);
      // The name is appended directly, so the directory path has to end with its separator, as the
      // search in the check also requires.
      screen::DeleteFile(ui, dir + n);
      ++removed;
      std::string said = "zolt: deleted ";
      said += dir;
      said += n;
      run.Say(said);
    }
    ui.console.Present();
  }
  return removed;
}

void DupeRemover(ReportRun& run, DupeRun& d) {
  screen::Ui& ui = run.ui();
  // With this switch the remover shows a message and ends before any tag or file is touched.
  if (run.app.start.SwitchFlags.NoDelete) {
    screen::ShowMessage(ui, 7);
    return;
  }
  DupeList l = LoadList(ui.fs, d.DupeCount);
  // The loop below reads l.groups[g] without a test, so at least one group is needed.
  if (l.groups.empty()) return;
  std::size_t g = 0;
  bool changed = true;
  for (;;) {
    ShowGroup(run, l, g, changed);
    changed = false;
    ui.console.Present();
    std::string key = ui.console.WaitKey();
    // Only single characters are folded to upper case; the scan code of a two-character key must
    // stay as it is.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
    const std::size_t first = l.groups[g] + 1;
    const std::size_t end = GroupEnd(l, g);
    // First place not on the screen, or the end of the group if that comes sooner.
    const std::size_t shown_end = std::min(end, first + kPlacesShown);
    // Cursor keys arrive as a zero byte and a scan code. They stop at the first and last group
    // without wrapping, and as they change no tag the list is not saved.
    if (key.size() == 2 && key[0] == '\0') {
      const int scan = static_cast<unsigned char>(key[1]);
      const std::size_t before = g;
      if (scan == video::scan::kPgUp || scan == video::scan::kUp) g = g > 0 ? g - 1 : 0;
      if (scan == video::scan::kPgDn || scan == video::scan::kDown) {
        g = std::min(g + 1, l.groups.size() - 1);
      }
      if (scan == video::scan::kHome) g = 0;
      if (scan == video::scan::kEnd) g = l.groups.size() - 1;
      changed = g != before;
      continue;
    }
    if (key.size() != 1) continue;
    const char k = key[0];
    if (k == video::kEnter) {
      const std::size_t before = g;
      g = std::min(g + 1, l.groups.size() - 1);
      changed = g != before;
    } else if (k >= '1' && k <= '9') {
      // Digit 1 is the place right after the header. A digit beyond the places shown does nothing:
      // with three places, 4 gives at == shown_end.
      const std::size_t at = first + static_cast<std::size_t>(k - '1');
      if (at < shown_end) Toggle(l.recs[at]);
    } else if (k == 'A') {
      // Flips each place instead of setting it, so a place tagged before loses its tag, and
      // pressing A twice restores the group.
      for (std::size_t i = first; i < shown_end; ++i) Toggle(l.recs[i]);
    } else if (k == 'D') {
      const bool dir = l.recs[l.groups[g]].starts_with("DIR:");
      const int bg = (dir ? 1 : 4) * ui.state.ColourFlag;
      const std::string prompt = std::string("Name of ") + (dir ? "Dir" : "Subdir") + ":";
      const int row = ui.state.PromptRowOffset + 18;
      screen::AtPrint(ui, row, 15, 14, bg, prompt);
      screen::Field f;
      f.column = 14 + static_cast<int>(prompt.size());
      f.row = row;
      f.max_length = 38;
      f.style = 0;
      f.insert = -1;
      screen::EditField(ui, f);
      if (f.result != screen::kFieldEsc && !f.text.empty()) {
        const std::string want = screen::UpperCase(Trim(f.text));
        // Goes through all groups of both kinds, not just the one shown, and sets the tag instead
        // of flipping it, so repeating the same path does no harm. The whole path must match,
        // apart from case.
        for (std::string& rec : l.recs) {
          if (!IsHeader(rec) && screen::UpperCase(PlacePath(rec)) == want) rec[0] = kDupeTag;
        }
      }
      // Redraws the window even after Esc, to wipe the prompt and the input field.
      changed = true;
    } else if (k == 'T') {
      for (std::size_t gg = 0; gg < l.groups.size(); ++gg) {
        // Header + 1 is the first place and is left alone, so + 2 starts at the second. A group
        // with its header at 0 and places 1 to 3 has 2 and 3 flipped, and so do the other groups
        // in turn.
        for (std::size_t i = l.groups[gg] + 2; i < GroupEnd(l, gg); ++i) Toggle(l.recs[i]);
      }
    } else if (k == video::kEsc || k == 'Q') {
      // RemoveTaggedDupes reads the tags from DUPE.LST, so they must be on disk before it runs.
      SaveList(ui.fs, l);
      screen::AtPrint(ui, ui.state.PromptRowOffset + 20, 15, 14, ui.state.ColourFlag,
                      "Remove Tagged Dupes (Y/n)? ");
      ui.console.Present();
      std::string answer = ui.console.WaitKey();
      if (answer.size() == 1 && answer[0] >= 'a' && answer[0] <= 'z') answer[0] -= 32;
      // Only N and Esc decline; Enter or another key goes ahead. Declining leaves the remover with
      // the tags kept in the file.
      if (answer == "N" || answer == std::string(1, video::kEsc)) return;
      DrawReportFrame(run);
      // Keeps the progress lines of the removal between the top and bottom of the frame; the
      // region is reset before the final status line is written.
      ui.video().SetPrintRegion(4, run.Rows() - 3);
      ui.video().Locate(4, 1);
      const long removed = RemoveTaggedDupes(run, d);
      ui.video().ResetPrintRegion();
      StatusText(run, 2,
                 "Dupe Remover done: " + std::to_string(removed) + " removed - press a key");
      ui.console.Present();
      ui.console.WaitKey();
      return;
    }
    SaveList(ui.fs, l);
  }
}

}  // namespace reports
