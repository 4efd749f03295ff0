/*
 * Searches the file listings for text or for new uploads, shows a single listing, and merges
 * listings into a master list. Both searches pass their matches to a MatchWriter, which puts one
 * heading before the first match of an area, and the result file is then opened in the pager. The
 * upload search works line by line through the handlers of ScanAreas, while the text search
 * handles each listing as one block of memory. Both return the number of matches, or -1 when the
 * scan did not run to its end, and the callers then show nothing. Output is flushed and committed
 * before anything reads it.
 */
#include "reports/listing_scans.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "areas/area_table.h"
#include "dos/error.h"
#include "dos/files.h"
#include "listing/bulk_io.h"
#include "reports/conf_select.h"
#include "reports/hub_commands.h"
#include "reports/log_dates.h"
#include "reports/log_reader.h"
#include "reports/pager.h"
#include "reports/painters.h"
#include "reports/report_frame.h"
#include "reports/scan_areas.h"
#include "screen/colour_codes.h"
#include "screen/dates.h"
#include "screen/edit_field.h"
#include "screen/format.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"

namespace reports {
namespace {

// Limits only what is written. A match on a later line of a long entry still counts.
constexpr std::size_t kEntryLinesKept = 60;

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// ASCII upper case, written so that the compiler vectorizes it: whole
// listings go through here.
void UpperInto(std::string_view s, std::string& out) {
  // The output has the same length as the input, so an offset found in the upper-case copy is
  // valid in the original too.
  out.resize(s.size());
  const auto* in = reinterpret_cast<const unsigned char*>(s.data());
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = in[i];
    // One unsigned comparison tests both ends of the range. 'g' gives 103 - 97 = 6, below 26, and
    // becomes 'G'; 'A' gives 65 - 97, which wraps to 224 and is left alone, as are digits and
    // bytes above 'z'.
    o[i] = static_cast<unsigned char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
  }
}

// The lines of the entry being read (at most 60), as the result file gets
// them.
struct EntryBuffer {
  std::string text;  // lines with CR LF
  std::size_t lines = 0;
  std::string first;  // the entry's first line
  void Add(const std::string& line) {
    // Taken before the limit is tested, and only while the buffer is empty, so later lines cannot
    // replace it.
    if (lines == 0) first = line;
    if (lines >= kEntryLinesKept) return;
    text += line;
    text += "\r\n";
    ++lines;
  }
  void Clear() {
    text.clear();
    lines = 0;
    first.clear();
  }
};

// The entry walk both scans share: entries buffered, matched entries
// written under a heading per area.
class MatchWriter {
 public:
  MatchWriter(ReportRun& run, std::string_view out)
      : run_(run), file_(run.ui().fs, out, dos::AtomicWriter::Durability::kScratch), out_(file_) {}

  // Drops whatever is still buffered, so a line-by-line scan must call Finish at the end of each
  // area or lose the area's last entry.
  void StartArea(const ScanArea& a) {
    area_ = a;
    first_in_area_ = true;
    entry_.Clear();
    matched_ = false;
  }
  // Writes out the entry before, if it matched, and starts an empty one. It has to be called
  // before the new entry's first line is added, or that line would end up in the old entry.
  void NewEntry() {
    Finish();
    entry_.Clear();
    matched_ = false;
    std::fill(flags_.begin(), flags_.end(), false);
  }
  void Add(const std::string& line) { entry_.Add(line); }
  void Match() { matched_ = true; }
  std::vector<bool>& flags() { return flags_; }
  void RequireAll(std::size_t n) {
    all_ = true;
    flags_.assign(n, false);
  }
  void Finish() {
    if (!matched_ || entry_.lines == 0) return;
    if (all_ && std::find(flags_.begin(), flags_.end(), false) != flags_.end()) return;
    Heading();
    if (!run_.Unattended()) {
      ScanPrint(run_, 15, " ■ Match Found "_cp.str() + entry_.first.substr(0, 12));
    }
    out_.Write(entry_.text);
    ++found_;
    // A second Finish without a new match then writes nothing, so an entry is not written twice.
    matched_ = false;
  }
  // A whole matched entry at once: its first line and its lines (CR LF).
  void Emit(std::string_view first, std::string_view text) {
    Heading();
    if (!run_.Unattended()) {
      ScanPrint(run_, 15, " ■ Match Found "_cp.str() + std::string(first.substr(0, 12)));
    }
    out_.Write(text);
    ++found_;
  }
  long Close() {
    // Lines may still sit in the chunked output, so they must reach the file before it is
    // committed.
    out_.Flush();
    file_.Commit();
    return found_;
  }

 private:
  void Heading() {
    // The heading waits for the first match, so areas without one leave no trace in the result.
    if (!first_in_area_) return;
    out_.WriteLine("■ Match(s) Found: "_cp.str() + area_.conf_name + "...[#" +
                   std::to_string(area_.number) + "] " + area_.name);
    first_in_area_ = false;
  }

  ReportRun& run_;
  // Must stay declared before out_, which is built on it: members are initialised in the order of
  // declaration.
  dos::AtomicWriter file_;
  listing::ChunkedOutput out_;
  ScanArea area_;
  EntryBuffer entry_;
  bool first_in_area_ = true;
  bool matched_ = false;
  bool all_ = false;
  std::vector<bool> flags_;
  long found_ = 0;
};

void ShowResults(ReportRun& run, std::string_view file, const std::vector<std::string>& terms) {
  PagerState st;
  st.PagerMode = 2;
  LogReader in(run.ui().fs, file);
  // The state is captured by reference, so without fixed terms each line is painted with the
  // search text as it stands at that moment.
  Pager pager(run, in, st, [&run, &terms, &st](int row, const std::string& line) {
    PaintListingLine(run, row, line,
                     terms.empty() ? std::vector<std::string>{st.SearchText} : terms);
  });
  pager.Show();
}

// A date typed in a prompt of 8 characters, or nullopt after Esc.
std::optional<std::string> AskScanDate(ReportRun& run) {
  screen::Ui& ui = run.ui();
  const std::string prompt = "Date as mm-dd-yy to search from = ";
  StatusText(run, 5, prompt);
  screen::Field f;
  f.column = 4 + static_cast<int>(prompt.size());
  f.row = run.StatusRow();
  f.max_length = 8;
  f.style = 0;
  f.insert = -1;
  f.text = screen::TodayShort(ui.clock());
  screen::EditField(ui, f);
  // An answer that is not exactly 8 characters long counts as giving up, just like Esc.
  if (f.result == screen::kFieldEsc || f.text.size() != 8) return std::nullopt;
  return f.text;
}

std::optional<SearchTerms> AskSearchTerms(ReportRun& run) {
  screen::Ui& ui = run.ui();
  // Asks again, with a beep, until the answer can be parsed or Esc is pressed. An empty answer
  // parses and comes back with no terms, which the caller has to check for.
  for (;;) {
    screen::WindowArgs w;
    w.n = 4;
    w.m = 4;
    w.c = ui.state.ColourFlag;
    w.k = 9;
    screen::DrawWindow(ui, w);
    const int p = ui.state.PromptRowOffset;
    const int bg = static_cast<int>(w.c);
    screen::AtPrint(ui, p + 10, 32, 15, 0, "« TEXT SEARCH »"_cp);
    screen::AtPrint(ui, p + 12, 23, 14, bg, "Scan For:");
    screen::AtPrint(ui, p + 13, 23, 7, bg, "Boolean Symbols: & = AND, | = OR");
    screen::AtPrint(ui, p + 14, 23, 7, bg, "(For Complex Searches)");
    screen::Field f;
    f.column = 32;
    f.row = p + 12;
    f.max_length = 25;
    f.style = 0;
    f.insert = -1;
    screen::EditField(ui, f);
    if (f.result == screen::kFieldEsc) return std::nullopt;
    SearchTerms t;
    if (!ParseSearchTerms(f.text, t)) {
      screen::Beep(ui);
      continue;
    }
    return t;
  }
}

}  // namespace

// Splits the answer at & or | into trimmed upper-case terms. "zip & arj" gives ZIP and ARJ with
// any false, so both are needed; "zip | arj" sets any. Mixing both symbols returns false and
// leaves out untouched.
bool ParseSearchTerms(std::string_view answer, SearchTerms& out) {
  const std::string text = screen::UpperCase(std::string(answer));
  const bool has_and = text.find('&') != std::string::npos;
  const bool has_or = text.find('|') != std::string::npos;
  if (has_and && has_or) return false;
  out = SearchTerms{};
  out.any = has_or;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sep = text.find_first_of("&|", start);
    const std::string part = Trim(std::string_view(text).substr(
        start, sep == std::string::npos ? std::string::npos : sep - start));
    // Empty parts are skipped, so "a||b" gives two terms. Terms after the tenth are dropped
    // without notice.
    if (!part.empty() && out.terms.size() < 10) out.terms.push_back(part);
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  return true;
}

// Zippy Scan reads each listing whole and looks for the terms in it at
// once; only the entries around a hit are taken apart into lines. The
// result is the entry walk's: an entry matches when a term is in any of
// its lines (AND: every term), lines before the first entry form an entry
// of their own, a Ctrl+Z ends the listing, at most 60 lines are written.
namespace {

bool LineEnd(char c) {
  return c == '\r' || c == '\n';
}
std::size_t LineStart(std::string_view b, std::size_t p) {
  while (p > 0 && !LineEnd(b[p - 1])) --p;
  return p;
}
std::size_t LineStop(std::string_view b, std::size_t p) {
  while (p < b.size() && !LineEnd(b[p])) ++p;
  return p;
}
// Start of the line after the one holding p, or the end of the buffer. CR LF counts as one line
// end, and a lone CR or LF also ends a line.
std::size_t NextLine(std::string_view b, std::size_t p) {
  p = LineStop(b, p);
  if (p < b.size()) p += b[p] == '\r' && p + 1 < b.size() && b[p + 1] == '\n' ? 2 : 1;
  return p;
}
// s must be the start of a line and above 0, or s - 1 would wrap. In "AB", CR, LF, "CD" with s =
// 4, j steps from the LF at 3 to the CR at 2, and the line starts at 0.
std::size_t PreviousLine(std::string_view b, std::size_t s) {
  std::size_t j = s - 1;
  if (b[j] == '\n' && j > 0 && b[j - 1] == '\r') --j;
  return LineStart(b, j);
}

}  // namespace

long ZippyScanTo(ReportRun& run, const SearchTerms& terms, std::string_view out) {
  MatchWriter w(run, out);
  screen::Ui& ui = run.ui();
  std::string buf, up, text;
  std::vector<std::size_t> hits;
  ScanHandlers h;
  h.area_start = [&](const ScanArea& a) {
    w.StartArea(a);
    const std::string host = ui.fs.FindHost(a.listing);
    const auto size = static_cast<std::size_t>(ui.fs.FileSize(a.listing));
    buf.resize(size);
    // Shrinks the buffer to the count ReadFront returns, so no filler bytes are searched if fewer
    // arrive than the file size promised.
    buf.resize(listing::ReadFront(host, buf.data(), size));
    const std::size_t eof = buf.find('\x1A');
    // Cutting before the upper-case copy is made keeps text behind the Ctrl+Z from producing hits.
    if (eof != std::string::npos) buf.resize(eof);
    UpperInto(buf, up);
    const std::string_view b(buf), u(up);
    hits.clear();
    for (const std::string& t : terms.terms) {
      for (std::size_t at = u.find(t); at != std::string_view::npos; at = u.find(t, at + 1)) {
        hits.push_back(at);
      }
    }
    // Hits were collected term by term. They must be in file order for the skip below to work and
    // for entries to come out in the order of the listing.
    std::sort(hits.begin(), hits.end());
    std::size_t done = 0;  // the end of the last entry looked at
    for (const std::size_t p : hits) {
      // This hit lies in an entry already dealt with. Without the skip, an entry with three hits
      // would be written three times.
      if (p < done) continue;
      std::size_t start = LineStart(b, p);
      // Walks back to the entry line that owns the hit, or to the top of the listing if there is
      // none.
      while (start > 0 && !IsEntryLine(run.layout, b.substr(start, LineStop(b, start) - start))) {
        start = PreviousLine(b, start);
      }
      std::size_t end = NextLine(b, start);
      while (end < b.size() && !IsEntryLine(run.layout, b.substr(end, LineStop(b, end) - end))) {
        end = NextLine(b, end);
      }
      done = end;
      const std::string_view entry = u.substr(start, end - start);
      // For OR the hit itself is the proof. For AND the whole entry is searched, so the terms may
      // stand on different lines. The single-term case also comes through here and passes.
      const bool match = terms.any || std::all_of(terms.terms.begin(), terms.terms.end(),
                                                  [entry](const std::string& t) {
                                                    return entry.find(t) != std::string_view::npos;
                                                  });
      if (!match) continue;
      text.clear();
      std::size_t lines = 0;
      for (std::size_t l = start; l < end && lines < kEntryLinesKept; l = NextLine(b, l), ++lines) {
        text.append(b.substr(l, LineStop(b, l) - l));
        text += "\r\n";
      }
      w.Emit(b.substr(start, LineStop(b, start) - start), text);
    }
    // The listing has been handled in full here, and no line handler is set.
    return false;
  };
  const bool whole = ScanAreas(run, h, nullptr);
  const long found = w.Close();
  return whole ? found : -1;
}

long NewUploadsTo(ReportRun& run, std::string_view date, std::string_view out) {
  MatchWriter w(run, out);
  // Keys with the century, so an upload of 01-05-00 is after 12-31-99.
  const std::string from = DateKeyOf(date);
  const auto col = static_cast<std::size_t>(std::max(1, run.layout.FieldColumn[3]));
  ScanHandlers h;
  h.area_start = [&w](const ScanArea& a) {
    w.StartArea(a);
    return true;
  };
  h.line = [&](const std::string& line, bool entry_line) {
    // Only an entry line closes the entry before, so continuation lines stay with their file.
    if (entry_line) w.NewEntry();
    w.Add(line);
    // The date takes 8 characters from the 1-based column col, so the line needs col - 1 + 8 of
    // them: 31 for column 24.
    if (line.size() < col + 7) return;
    const std::string_view d = std::string_view(line).substr(col - 1, 8);
    // Passes over lines whose first two date characters have no value as a number, such as
    // description text in that column.
    if (screen::NumberValue(d.substr(0, 2)) == 0) return;
    const std::string key = DateKeyOf(d);
    // The starting date itself counts as new. A date on a continuation line also marks the whole
    // entry.
    if (!key.empty() && key >= from) w.Match();
  };
  h.area_end = [&w](const ScanArea&) {
    // No further entry line follows in this area, so its last entry has to be written here.
    w.Finish();
    return std::string();
  };
  const bool whole = ScanAreas(run, h, nullptr);
  const long found = w.Close();
  return whole ? found : -1;
}

void RunZippyScan(ReportRun& run) {
  std::optional<SearchTerms> terms = AskSearchTerms(run);
  if (!terms || terms->terms.empty()) return;
  DrawReportFrame(run);
  if (ZippyScanTo(run, *terms, "TEMP.TXT") < 0) return;
  ShowResults(run, "TEMP.TXT", terms->terms);
}

void RunNewUploadsScan(ReportRun& run) {
  DrawReportFrame(run);
  std::optional<std::string> date = AskScanDate(run);
  if (!date) return;
  StatusText(run, 1, "");
  if (NewUploadsTo(run, *date, "TEMP.TXT") < 0) return;
  ShowResults(run, "TEMP.TXT", {});
}

void RunFileListing(ReportRun& run) {
  screen::Ui& ui = run.ui();
  DrawReportFrame(run);
  areas::ConfState conf;
  // With no conferences configured, conference 0 is used whatever the run says.
  conf.CurrentConf = run.cfg.ConfMax == 0 ? 0 : run.CurrentConf;
  areas::AreaTable table;
  try {
    table = areas::LoadAreas(ui.fs, run.area_settings, conf);
  } catch (const dos::Error&) {
    screen::Beep(ui);
    return;
  }
  // Areas count from 1. The check must come before the lookup, which uses the number as an index.
  if (run.CurrentArea < 1 || run.CurrentArea > table.AreaCount) {
    screen::Beep(ui);
    return;
  }
  const std::string listing = table.AreaDirFile[static_cast<std::size_t>(run.CurrentArea)];
  if (listing.empty() || ui.fs.FindHost(listing).empty()) {
    screen::Beep(ui);
    return;
  }
  PagerState st;
  st.PagerMode = 2;
  LogReader in(ui.fs, listing);
  Pager pager(run, in, st, [&run, &st](int row, const std::string& line) {
    PaintListingLine(run, row, line, {st.SearchText});
  });
  pager.Show();
}

std::string MasterListName(const ReportRun& run) {
  return run.cfg.BbsType == 3 ? "ALLFILES.LST" : "FILES.LST";
}

std::string MasterListTo(ReportRun& run, const startup::ConfSelectionResult* selection) {
  screen::Ui& ui = run.ui();
  std::string name = MasterListName(run);
  dos::AtomicWriter file(ui.fs, name);
  listing::ChunkedOutput out(file);
  // Description column, counted from 1; the floor of 1 keeps desc - 1 from wrapping.
  const auto desc = static_cast<std::size_t>(std::max(1, run.layout.FieldColumn[4]));
  ScanHandlers h;
  h.area_start = [&](const ScanArea& a) {
    const std::string head = a.conf_name + ":" + screen::NumberText(a.number) + ") " + Trim(a.name);
    out.WriteLine("");
    out.WriteLine(head);
    out.WriteLine(std::string(head.size(), '\xF6'));
    out.WriteLine("");
    return true;
  };
  std::string copy;
  h.line = [&](const std::string& line, bool) {
    // A line starting with % names another file, whose lines are copied in its place without
    // colour codes. If the name is empty or not found, the line is left out. A % line inside the
    // included file is copied as plain text, so includes do not nest.
    if (!line.empty() && line[0] == '%') {
      const std::string include = Trim(std::string_view(line).substr(1));
      if (include.empty() || ui.fs.FindHost(include).empty()) return;
      try {
        LogReader in(ui.fs, include);
        std::string l;
        while (in.ReadLine(l)) {
          screen::StripColourCodes(l);
          out.WriteLine(l);
        }
      } catch (const dos::Error&) {
      }
      return;
    }
    const bool bar = line.size() > 31 && line[31] == '|';
    // Codes are looked for from the description column on. The size test comes first, though a
    // start beyond the end would simply find nothing.
    const bool coded = line.size() >= desc && line.find("@X", desc - 1) != std::string::npos;
    if (!bar && !coded) {
      out.WriteLine(line);
      return;
    }
    // Only lines that need a change are copied, into one string reused across calls to spare
    // allocations.
    copy = line;
    if (bar) copy[31] = ' ';
    if (coded) screen::StripColourCodes(copy);
    out.WriteLine(copy);
  };
  ScanAreas(run, h, selection);
  out.Flush();
  file.Commit();
  return name;
}

void RunMasterList(ReportRun& run) {
  std::optional<startup::ConfSelectionResult> selection;
  // A batch run cannot ask, so its conferences come from NodeCount. Otherwise the user picks them,
  // and no selection ends the run before any file is touched.
  if (run.BatchRun) {
    selection = ParseConfSelection(run, run.NodeCount);
  } else {
    selection = AskConferences(run);
    if (!selection) return;
  }
  const std::string name = MasterListName(run);
  StatusText(run, 3, "Creating Master File Listing ===> ");
  screen::Ui& ui = run.ui();
  ui.video().Colour(17, 7);
  ui.video().PrintNoNewline(name);
  const std::string written = MasterListTo(run, &*selection);
  run.Say("zolt: master list written to " + ui.fs.FullPath(written));
  run.Pause(1);
}

// Z, U and M on both hub screens, V (the highlighted area) on the area screen.
void RegisterListingScanCommands(areas::HubTables& t, const ReportHooks& hooks) {
  for (char letter : {'Z', 'U', 'M'}) RegisterReportLetter(t, hooks, letter, true, true);
  RegisterReportLetter(t, hooks, 'V', false, true);
}

}  // namespace reports
