/*
 * Walks the listings of the selected conferences, adds up files and bytes, and writes a coloured
 * report and then a plain copy of it. The handlers given to ScanAreas share the tallies: entry
 * lines feed the area, the end of an area folds it into its conference, and the end of a
 * conference folds that into the total. Tape tallies run across the whole scan and are printed
 * last. The coloured report has to be committed before it is read back for the plain copy and the
 * pager.
 */
#include <array>

#include "dos/files.h"
#include "reports/counters.h"
#include "reports/hub_commands.h"
#include "reports/log_reader.h"
#include "reports/pager.h"
#include "reports/painters.h"
#include "reports/print_report.h"
#include "reports/report_frame.h"
#include "reports/scan_areas.h"
#include "screen/colour_codes.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "screen/ui.h"

namespace reports {
namespace {

// Highest tape number counted. The tally array has one slot more, so a tape number is its own
// index.
constexpr int kTapes = 100;

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

struct Tally {
  double files = 0;
  double bytes = 0;
  void Add(double size) {
    files += 1;
    bytes += size;
  }
};

}  // namespace

std::string WriteFileStats(ReportRun& run) {
  screen::Ui& ui = run.ui();
  std::string name = "FILESTAT.PCB";
  dos::AtomicWriter out(ui.fs, name);
  const std::string bbs = screen::UpperCase(run.cfg.BbsName);
  out.WriteLine("@X0F" + bbs + " FILE STATISTICS");
  // 16 is the length of " FILE STATISTICS", so a name of 10 characters gets a rule of 26.
  out.WriteLine("@X0F" + std::string(run.cfg.BbsName.size() + 16, '\xC4'));
  out.WriteLine("");

  // Columns count from 1. Raising a smaller value to 1 keeps size_col - 1 from wrapping round to a
  // huge unsigned offset.
  const auto size_col = static_cast<std::size_t>(std::max(1, run.layout.FieldColumn[2]));
  const auto size_width = static_cast<std::size_t>(std::max(0, run.layout.FieldWidth[2]));
  Tally area, conf, total;
  std::array<Tally, kTapes + 1> tapes{};
  bool tape_seen = false;
  // Size from the latest entry line, kept so that a tape mark on a later line can credit the same
  // file to its tape.
  double current_size = 0;
  bool in_entry = false;
  const std::string tape_mark = "■ TAPE #:"_cp.str();

  ScanHandlers h;
  h.conference_start = [&](const ScanConf& c) {
    out.WriteLine("@X09■ "_cp.str() + c.heading);
    conf = Tally{};
  };
  h.area_start = [&](const ScanArea&) {
    area = Tally{};
    // Without this reset, a tape mark ahead of the area's first entry would credit the last file
    // of the area before.
    in_entry = false;
    return true;
  };
  h.line = [&](const std::string& line, bool entry_line) {
    if (entry_line) {
      // A line too short to reach the size column still counts as a file, with 0 bytes.
      current_size =
          line.size() >= size_col
              ? screen::NumberValue(std::string_view(line).substr(size_col - 1, size_width))
              : 0;
      area.Add(current_size);
      in_entry = true;
      return;
    }
    const std::size_t at = line.find(tape_mark);
    if (at == std::string::npos || !in_entry) return;
    const double tape = screen::NumberValue(std::string_view(line).substr(at + tape_mark.size()));
    // Keeps the index inside the array: 100 is accepted, 101 is dropped. The cast below cuts a
    // fraction off, so 3.5 goes to tape 3.
    if (tape < 0 || tape > kTapes) return;
    tapes[static_cast<std::size_t>(tape)].Add(current_size);
    tape_seen = true;
  };
  auto area_line = [&](const ScanArea& a) {
    std::string text = screen::NumberTextTrimmed(a.number) + "..." + Trim(a.name);
    // Pads or cuts to 48 characters so that the file counts line up. Colour codes aside, 3 + 5 +
    // 48 + 8 ends the count at column 64, as do 53 + 11 for a conference and 45 + 8 + 11 for the
    // totals.
    text.resize(48, ' ');
    out.WriteLine("   @X01Area " + text + "@X08" + screen::FormatUsing(" ###,###", area.files) +
                  screen::FormatUsing("#,###,###,###k", area.bytes / 1024));
  };
  h.area_end = [&](const ScanArea& a) {
    area_line(a);
    conf.files += area.files;
    conf.bytes += area.bytes;
    return std::to_string(static_cast<long>(area.files)) + " files";
  };
  h.conference_end = [&](const ScanConf&, int areas) {
    // For a single area the subtotal would only repeat the line above it, so a blank line takes
    // its place.
    if (areas > 1) {
      out.WriteLine(std::string(53, ' ') + "@X07" + screen::FormatUsing("###,###,###", conf.files) +
                    screen::FormatUsing("#,###,###,###k", conf.bytes / 1024));
    } else {
      out.WriteLine("");
    }
    total.files += conf.files;
    total.bytes += conf.bytes;
  };
  const startup::ConfSelectionResult selection =
      startup::BuildConfSelection(run.NodeCount, run.cfg.ConfMax);
  ScanAreas(run, h, &selection);

  out.WriteLine(std::string(45, ' ') +
                "@X0FTOTALS =" + screen::FormatUsing("###,###,###", total.files) +
                screen::FormatUsing("#,###,###,###k", total.bytes / 1024));
  out.WriteLine("");
  if (tape_seen) {
    out.WriteLine("@X09■ TAPE STATISTICS"_cp.str());
    out.WriteLine("");
    Tally all;
    for (int t = 1; t <= kTapes; ++t) {
      const Tally& tt = tapes[static_cast<std::size_t>(t)];
      if (tt.files == 0) continue;
      out.WriteLine("@X01   Tape #" + screen::FormatUsing("\\  \\", screen::NumberText(t)) +
                    std::string(14, ' ') + "@X08" + screen::FormatUsing("###,###", tt.files) +
                    screen::FormatUsing("###,###,###k", tt.bytes / 1024));
      all.files += tt.files;
      all.bytes += tt.bytes;
    }
    out.WriteLine(std::string(15, ' ') +
                  "@X07TOTALS =" + screen::FormatUsing("###,###,###", all.files) +
                  screen::FormatUsing("###,###,###k", all.bytes / 1024));
    out.WriteLine("");
  }
  out.Commit();

  // The same without colour codes.
  LogReader in(ui.fs, name);
  dos::AtomicWriter txt(ui.fs, "FILESTAT.TXT");
  std::string line;
  while (in.ReadLine(line)) {
    screen::StripColourCodes(line);
    txt.WriteLine(line);
  }
  txt.Commit();
  return name;
}

void RunFileStats(ReportRun& run) {
  screen::Ui& ui = run.ui();
  StatusText(run, 3, "Creating File Statistics Report ===> ");
  ui.video().Colour(17, 7);
  ui.video().PrintNoNewline("FILESTAT.PCB");
  const std::string name = WriteFileStats(run);
  run.Say("zolt: file statistics written to " + ui.fs.FullPath(name) + " and " +
          ui.fs.FullPath("FILESTAT.TXT"));
  if (run.BatchRun) {
    run.Pause(1);
    return;
  }
  DrawReportFrame(run);
  PagerState st;
  st.PagerMode = 3;
  PagerEnd end;
  {
    // The inner block destroys the pager and closes the reader before the same file is handed to
    // PrintReport.
    LogReader in(ui.fs, name);
    Pager pager(run, in, st, [&run](int r, const std::string& l) { PaintReportLine(run, r, l); });
    end = pager.Show();
  }
  if (end == PagerEnd::kPrint) PrintReport(run, name);
}

// F on the conference screen.
void RegisterFileStatsCommands(areas::HubTables& t, const ReportHooks& hooks) {
  RegisterReportLetter(t, hooks, 'F', true, false);
}

}  // namespace reports
