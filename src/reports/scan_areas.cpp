/*
 * Walks conferences and their areas for a report and feeds each listing to the caller's handlers
 * line by line. For a conference that passes the filters, ScanAreas loads the area list, may ask
 * for one area, then calls conference_start, the area handlers and conference_end in that order.
 * The area's name stays on an open screen line so that figures can follow it; ScanRow and
 * ScanLineOpen in the run carry that state between the print helpers. Missing or unreadable lists
 * and listings are reported and passed over.
 */
#include "reports/scan_areas.h"

#include <algorithm>

#include "areas/area_table.h"
#include "areas/conferences.h"
#include "dos/error.h"
#include "listing/bulk_io.h"
#include "reports/report_frame.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "screen/ui.h"

namespace reports {
namespace {

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Finishes the pending area line once; the flag keeps a second call from printing an empty row.
void EndLine(ReportRun& run) {
  if (!run.ScanLineOpen) return;
  run.ui().video().Print();
  run.ScanLineOpen = false;
}

void OpenLine(ReportRun& run, int colour, std::string_view text) {
  EndLine(run);
  video::Video& v = run.ui().video();
  v.Colour(colour, 0);
  v.PrintNoNewline(text.substr(0, 79));
  // The row is read after printing, because ending the previous line may have moved the cursor or
  // scrolled the region.
  run.ScanRow = v.CursorRow();
  run.ScanLineOpen = true;
}

// The area prompt of a run from the area screen: the area to scan (0 =
// all, -1 = only the public upload area), or -2 to end the function.
int AskArea(ReportRun& run, int count) {
  screen::Ui& ui = run.ui();
  EndLine(run);
  std::string prompt = "■ Area: (1-"_cp.str() + std::to_string(count) + "), (A)ll, ";
  if (run.cfg.BbsType == 1) prompt += "(U)ploads, ";
  prompt += "(Enter)=None > ";
  video::Video& v = ui.video();
  v.Colour(13, 0);
  v.PrintNoNewline(prompt);
  screen::Field f;
  f.column = v.CursorColumn() - 1;
  f.row = v.CursorRow();
  f.max_length = 4;
  f.style = -1;
  f.insert = -1;
  screen::EditField(ui, f);
  v.Colour(15, 0);
  v.Print();
  const std::string answer = screen::UpperCase(Trim(f.text));
  if (f.result == screen::kFieldEsc || answer.empty()) return -2;
  if (answer == "A") return 0;
  if (answer == "U" && run.cfg.BbsType == 1) return -1;
  const int n = static_cast<int>(screen::NumberValue(answer));
  if (n >= 1 && n <= count) return n;
  // A number outside 1 to count, or other text, sounds the tone and then ends the function just as
  // Enter does.
  ReportTone(run, 2);
  return -2;
}

// Without a selection, conferences count as fully chosen, so no area flags are built for them.
startup::ConfPick SelectionOf(const startup::ConfSelectionResult* sel, int c) {
  return sel == nullptr ? startup::ConfPick::kYes : startup::PickOf(*sel, c);
}

}  // namespace

bool IsEntryLine(const listing::ListingLayout& layout, std::string_view line) {
  // The column is 1-based and the index 0-based: with a date column of 24, line[25] is looked at,
  // the first dash of "05-12-94" starting there. The floor of 1 keeps col - 1 from wrapping below
  // zero.
  const auto col = static_cast<std::size_t>(std::max(1, layout.FieldColumn[3]));
  if (line.size() >= col + 2) {
    const char c = line[col + 1];
    if (c == '-' || c == '/') return true;
  }
  // Shorter lines get this far too, and substr would throw if its start lay beyond the end of the
  // line.
  if (line.size() < col) return false;
  const std::string_view at = line.substr(col - 1);
  return at.starts_with("OFF-LINE") || at.starts_with("DELETED");
}

void ScanPrint(ReportRun& run, int colour, std::string_view text) {
  // An open area line is ended first, so the message gets a row of its own instead of running on
  // behind the area name.
  EndLine(run);
  video::Video& v = run.ui().video();
  v.Colour(colour, 0);
  v.Print(text.substr(0, 79));
}

int ScanAreaRow(const ReportRun& run) {
  return run.ScanRow;
}

bool ScanAreas(ReportRun& run, const ScanHandlers& h,
               const startup::ConfSelectionResult* selection) {
  screen::Ui& ui = run.ui();
  video::Video& v = ui.video();
  const int fn = run.Function;
  const bool selective = fn == kMasterList || fn == kDownloadCounter || fn == kFileStats;
  // The walk goes on below what the function printed first.
  const int row = std::clamp(v.CursorRow(), 4, run.Rows() - 3);
  // On a 25-row screen this is rows 4 to 22, so scrolling leaves the title and status bars alone.
  v.SetPrintRegion(4, run.Rows() - 3);
  v.Locate(row, 1);
  run.ScanLineOpen = false;
  // A start value that differs from an empty path, so a first conference with no list path is not
  // taken for a repeat.
  std::string previous_list = "\x01";
  // The progress line of an area: its place and what the function said.
  auto say = [&run](std::string line, const std::string& tail) {
    if (!tail.empty()) {
      line += ": ";
      line += tail;
    }
    run.Say(line);
  };
  bool going = true;
  for (int c = 0; c <= run.cfg.ConfMax && going; ++c) {
    const startup::ConfPick sel = SelectionOf(selection, c);
    if (selective && sel == startup::ConfPick::kNo) continue;
    // From the area screen only the current conference is walked, except for the master list,
    // which covers the others as well.
    if (run.ReportCaller == 2 && fn != kMasterList && c != run.CurrentConf) continue;
    // Without Confs.dat there is no walk: the error ends the function (a
    // command-line run with its status), the old report stays.
    const areas::Conference conf = areas::LookupConference(ui.fs, c);
    const std::string list = screen::UpperCase(conf.ListPath);
    // Only neighbours in the walk are compared: lists A, A, B, A are walked as A, B, A. The name
    // is remembered before loading, so an unreadable list shared by neighbours is reported once.
    if (list == previous_list) continue;
    previous_list = list;

    areas::AreaTable table;
    try {
      table = areas::LoadAreaList(ui.fs, run.area_settings, conf.ListPath, c);
    } catch (const dos::Error& e) {
      ScanPrint(run, 12,
                "■ Conference "_cp.str() + std::to_string(c) + ": area list " + conf.ListPath +
                    " missing, skipped");
      run.Say("zolt: conference " + std::to_string(c) + " area list " + conf.ListPath +
              " cannot be read, skipped (" + e.what() + ")");
      continue;
    }
    if (table.AreaCount == 0) continue;
    // Areas up to this number come from the list itself; table entries beyond it are treated as
    // upload areas in the loop below.
    const int listed = run.cfg.BbsType == 4 ? table.AreaCount : static_cast<int>(table.ListRecords);

    int only = 0;  // 0 all areas, n one area, -1 the public upload area
    if (run.ReportCaller == 2 && fn != kFileListing && fn != kMasterList && fn != kDupeChecker) {
      only = AskArea(run, listed);
      // Leaving here happens before conference_start, so the handlers see nothing of this
      // conference, and the function returns false.
      if (only == -2) {
        going = false;
        break;
      }
    }
    ScanConf sc;
    sc.number = c;
    sc.name = conf.Name;
    sc.heading = "Conference" + screen::NumberText(c) + ": " + conf.Name;
    if (h.conference_start) h.conference_start(sc);
    if (fn != kFileListing)
      ScanPrint(run, 10, "■ Scanning "_cp.str() + sc.heading + std::string(10, ' '));

    std::string flags;  // "P" conferences: one per area, then the two upload areas
    if (sel == startup::ConfPick::kPartial && selection != nullptr) {
      const auto at = static_cast<std::size_t>(c);
      const std::string text = at < selection->AreaLists.size() ? selection->AreaLists[at] : "";
      // Two more flags than listed areas: with 10 areas there are 12, and the public upload area,
      // number 11, reads index 10.
      flags = startup::AreaFlagsFromList(text, listed + 2);
    }
    int done = 0;
    for (int i = 1; i <= table.AreaCount && going; ++i) {
      ScanArea a;
      a.conf = c;
      a.conf_name = conf.Name;
      const auto at = static_cast<std::size_t>(i);
      a.listing = table.AreaDirFile[at];
      a.download_dir = table.AreaPath[at];
      if (i <= listed) {
        a.number = i;
        a.name = table.AreaName[at];
        if (only == -1 || (only > 0 && i != only)) continue;
      } else {
        const bool is_public = i == table.UploadArea;
        if (!is_public && fn == kMasterList) continue;
        if (only > 0 || (only == -1 && !is_public)) continue;
        // The number depends on the kind of upload area, not on its place in the table: after 20
        // listed areas the public one is 21 and the private one 22.
        a.number = listed + (is_public ? 1 : 2);
        a.name = is_public ? "New Uploads" : "Private Uploads";
      }
      if (!flags.empty()) {
        const auto f = static_cast<std::size_t>(a.number - 1);
        // An area without a flag counts as not selected.
        if (f >= flags.size() || flags[f] != 'Y') continue;
      }
      OpenLine(run, 2, screen::NumberTextTrimmed(a.number) + "..." + Trim(a.name));
      const std::string progress = "zolt: conference " + std::to_string(c) + " area " +
                                   std::to_string(a.number) + " " + a.listing;
      // The host path is needed because BulkLineReader opens the listing by it, while messages
      // show the DOS name.
      const std::string host = a.listing.empty() ? "" : ui.fs.FindHost(a.listing);
      if (host.empty() || ui.fs.IsDirectory(a.listing)) {
        v.Colour(12, 0);
        v.PrintNoNewline(" (listing missing)");
        run.Say(progress + ": listing not found, skipped");
        continue;
      }
      // Counted before reading, so a listing that turns out unreadable, or one that area_start
      // handles itself, is still in the total for conference_end.
      ++done;
      if (h.area_start && !h.area_start(a)) {
        const std::string tail = h.area_end ? h.area_end(a) : "";
        say(progress, tail);
        ui.console.Poll();
        continue;
      }
      try {
        listing::BulkLineReader in(host);
        std::string line;
        while (in.ReadLine(line)) {
          if (h.line) h.line(line, IsEntryLine(run.layout, line));
        }
      } catch (const dos::Error& e) {
        // After a read error area_end is not called: a handler may have seen area_start and some
        // lines of this area without an end. A dos::Error thrown by the line handler lands here as
        // well.
        v.Colour(12, 0);
        v.PrintNoNewline(" (unreadable)");
        run.Say(progress + ": " + e.what() + ", skipped");
        continue;
      }
      const std::string tail = h.area_end ? h.area_end(a) : "";
      say(progress, tail);
      ui.console.Present();
    }
    // Also called with a count of 0, when no area was selected or no listing was found.
    if (h.conference_end) h.conference_end(sc, done);
  }
  // The last area line is still open here; it is ended while the print region holds, so any
  // scrolling stays inside the frame.
  EndLine(run);
  v.ResetPrintRegion();
  return going;
}

}  // namespace reports
