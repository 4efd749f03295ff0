/*
 * Finds file names that occur more than once and lets the user view, print or remove them.
 * CollectDupeSources turns the chosen conferences into two path lists, and CheckDupes runs RunPass
 * over them, the listings first and then the directories. A pass spreads its names over bucket
 * files by first character, has each bucket sorted by an outside command, and then finds equal
 * names as neighbouring lines. A bucket line carries the number of its source, which leads back to
 * the path. Findings go to DUPE.PCB as text and to DUPE.LST as records, and DupeCount tells the
 * remover how many records to read.
 */
#include "reports/dupe_checker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "areas/area_table.h"
#include "areas/conferences.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "listing/bulk_io.h"
#include "listing/idx.h"
#include "reports/conf_select.h"
#include "reports/hub_commands.h"
#include "reports/log_reader.h"
#include "reports/pager.h"
#include "reports/painters.h"
#include "reports/print_report.h"
#include "reports/report_frame.h"
#include "reports/scan_areas.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/text_case.h"
#include "screen/ui.h"

namespace reports {
namespace {

// Every loop over bucket files uses this count, and BucketOf must stay within 0 to 12 to match it.
constexpr int kBuckets = 13;

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Areas may share a directory or listing. Taken twice, it would make each of its names a duplicate
// of itself. Paths are compared exactly, case included, and once the list holds kDupeCollectionCap
// paths further ones are left out.
void AddDistinct(std::vector<std::string>& list, const std::string& item) {
  if (item.empty() || list.size() >= kDupeCollectionCap) return;
  if (std::find(list.begin(), list.end(), item) != list.end()) return;
  list.push_back(item);
}

// Two letters share a bucket: A and B give 1, C and D give 2. Y and Z would give 13 and are
// clamped to 12, beside W and X. Digits and other characters below A fall to 0 or less and land in
// 0; floor matters here, since truncation would put '@' (64) in bucket 1. Equal names share their
// first character, so duplicates never lie in different buckets.
int BucketOf(unsigned char first) {
  const int n = static_cast<int>(std::floor((static_cast<double>(first) - 65) / 2)) + 1;
  return std::clamp(n, 0, 12);
}

// Used for clearing work files, where a failed delete must not stop the check.
void DeleteQuietly(const dos::Fs& fs, std::string_view pattern) {
  try {
    fs.Delete(pattern);
  } catch (const dos::Error&) {
  }
}

// Cuts as well as pads, so the result is exactly n characters; the fixed columns of bucket lines
// and records depend on that.
std::string Padded(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

// The buckets of one pass, each appended to while names come.
class Buckets {
 public:
  explicit Buckets(const dos::Fs& fs) : fs_(fs) {}
  // The source is the 1-based position of the path in the pass's list. The line is the upper-case
  // name in 12 columns with that number right behind it: README.TXT from source 3 becomes
  // "README.TXT  3". Upper case makes names that differ only in case compare equal.
  void Add(std::string_view name, std::size_t source) {
    const std::string upper = screen::UpperCase(std::string(name));
    if (upper.empty()) return;
    const int b = BucketOf(static_cast<unsigned char>(upper[0]));
    // A bucket file is opened at its first name, so a bucket without names leaves no file and the
    // later loops pass over it.
    auto& w = files_[static_cast<std::size_t>(b)];
    if (!w) {
      w = std::make_unique<dos::TextWriter>(fs_, "Dupeidx." + std::to_string(b),
                                            dos::TextWriter::Mode::kAppend);
    }
    w->WriteLine(Padded(upper, 12) + std::to_string(source));
    ++count_;
  }
  void Close() {
    for (auto& w : files_) {
      if (w) w->Close();
      w.reset();
    }
  }
  long count() const { return count_; }

 private:
  const dos::Fs& fs_;
  // Indexed by bucket number; null until that bucket gets a name.
  std::array<std::unique_ptr<dos::TextWriter>, kBuckets> files_;
  long count_ = 0;
};

// The report and the records of DUPE.LST, kept until both passes are done
// and written at once.
struct DupeReport {
  // These refer to locals of CheckDupes and to its caller's DupeRun, so a DupeReport must not
  // outlive them.
  dos::TextWriter& out;
  std::string& records;
  DupeRun& d;
  // Each call adds exactly one 80-byte record, with longer text cut. DupeCount therefore counts
  // headers and places, not duplicates, and has to equal the number of records in the file.
  void Record(const std::string& text) {
    records += Padded(text, kDupeRecordLength);
    ++d.DupeCount;
  }
};

// The name of a bucket line as the report shows it.
std::string ShownName(std::string_view key, int pass) {
  // Pass 1 keys are names with their dot. Pass 0 keys hold 8 columns of base and 3 of extension,
  // so "README  TXT" is shown as README.TXT, and a blank extension leaves out the dot.
  if (pass == 1) return Trim(key);
  const std::string base = Trim(key.substr(0, 8));
  const std::string ext = Trim(key.size() > 8 ? key.substr(8, 3) : "");
  return ext.empty() ? base : base + "." + ext;
}

void RunPass(ReportRun& run, DupeReport& rep, int pass) {
  screen::Ui& ui = run.ui();
  const std::vector<std::string>& sources = pass == 0 ? rep.d.Listings : rep.d.Dirs;
  // Buckets are opened for appending, so leftover lines would mix with the new ones. Old sorted
  // files must go too: a bucket without names in this pass would otherwise be read with the result
  // of the pass before, whose source numbers belong to the other list.
  DeleteQuietly(ui.fs, "Dupeidx.*");
  DeleteQuietly(ui.fs, "Sortidx.*");
  screen::AtPrint(
      ui, 4 + pass, 1, 10, 0,
      pass == 0 ? " Dupe Descriptions Check Started: " : " Dupe Subdir Files Check Started: ");
  ui.video().Colour(15, 0);
  ui.video().PrintNoNewline(ui.clock().TimeText());
  if (pass == 0) {
    rep.out.WriteLine(" @X0FSCANNING DESCRIPTION FILES");
    rep.out.WriteLine(" @X08" + std::string(26, '\xC4'));
  } else {
    rep.out.WriteLine(" @X0FSCANNING FILE SUBDIRECTORIES");
    rep.out.WriteLine(" @X08" + std::string(28, '\xC4'));
  }
  Buckets buckets(ui.fs);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string& path = sources[i];
    screen::AtPrint(ui, 4 + pass, 43, 10, 0, " - Current: ");
    ui.video().Colour(15, 0);
    ui.video().PrintNoNewline(ui.clock().TimeText());
    ui.video().Colour(10, 0);
    ui.video().PrintNoNewline(" (#" + std::to_string(i + 1) + "/" + std::to_string(sources.size()) +
                              ") ");
    ui.console.Present();
    rep.out.WriteLine(" @X0A" + path);
    if (pass == 0) {
      const std::string idx = listing::IndexFileName(path);
      if (ui.fs.FindHost(idx).empty()) {
        // A listing never written by a program that keeps its index: its
        // names come from its entry lines instead.
        const std::string host = ui.fs.FindHost(path);
        if (host.empty()) {
          run.Say("zolt: " + path + " not found, skipped");
          continue;
        }
        listing::BulkLineReader in(host);
        std::string line;
        while (in.ReadLine(line)) {
          // Description lines below an entry are passed over; only entry lines carry a name in
          // their first 12 columns.
          if (!IsEntryLine(run.layout, line)) continue;
          // The name is brought to the form of the index names, so that a listing without an index
          // can match one that has it.
          buckets.Add(listing::DirectoryFormName(Trim(std::string_view(line).substr(0, 12))),
                      i + 1);
        }
        continue;
      }
      const std::string bytes = dos::ReadAllBytes(ui.fs, idx);
      // The first record is stepped over, and the bound on the end of the record ignores an
      // incomplete one at the end of the file.
      for (std::size_t at = listing::kIdxRecordLength;
           at + listing::kIdxRecordLength <= bytes.size(); at += listing::kIdxRecordLength) {
        buckets.Add(std::string_view(bytes).substr(at, 11), i + 1);
      }
    } else {
      std::vector<dos::DirEntry> names;
      try {
        names = ui.fs.Find(path + "*.*");
      } catch (const dos::Error& e) {
        rep.out.WriteLine(" @X0C■ ERROR reading subdirectory: "_cp.str() + path);
        run.Say("zolt: cannot read " + path + ": " + e.what());
        // The unreadable directory is noted in the report and the pass goes on with the next one.
        continue;
      }
      for (const dos::DirEntry& e : names) buckets.Add(e.name.substr(0, 12), i + 1);
    }
  }
  // The sort command reads the bucket files from disk, so the writers have to be closed before it
  // runs.
  buckets.Close();
  rep.out.WriteLine("");
  rep.out.WriteLine(" @X02Total " + std::string(pass == 0 ? "DIR files" : "Subdirectories") +
                    " scanned @X07=@X0F" + screen::NumberText(static_cast<double>(sources.size())));
  rep.out.WriteLine("");
  screen::AtPrint(ui, 5 + pass, 2, 10, 0, "Processing...");
  ui.console.Present();
  for (int b = 0; b < kBuckets; ++b) {
    const std::string n = std::to_string(b);
    if (ui.fs.FindHost("Dupeidx." + n).empty()) continue;
    std::string sort = "vivozido Dupeidx.";
    sort += n;
    sort += " sortidx.";
    sort += n;
    sort += " 21 -q";
    ui.shell.Run(sort);
  }
  rep.out.WriteLine("");
  if (pass == 0) {
    rep.out.WriteLine(" @X0FDUPLICATE DESCRIPTIONS FOUND @X08" + std::string(28, '\xC4'));
  } else {
    rep.out.WriteLine(" @X0FDUPLICATE SUBDIRECTORY FILES FOUND @X08" + std::string(34, '\xC4'));
  }
  // Reads the number from column 13 on and turns it back into a path. A number outside the list
  // gives an empty string instead of an access past its end.
  auto place = [&](std::string_view line) {
    const auto source = static_cast<std::size_t>(screen::NumberValue(line.substr(12)));
    return source >= 1 && source <= sources.size() ? sources[source - 1] : std::string();
  };
  auto place_text = [&](const std::string& path) {
    return (pass == 0 ? "DIR file @X0F" : "subdirectory @X0F") + path;
  };
  long scanned = 0;
  long found = 0;
  for (int b = 0; b < kBuckets; ++b) {
    const std::string sorted = "sortidx." + std::to_string(b);
    if (ui.fs.FindHost(sorted).empty()) continue;
    try {
      LogReader in(ui.fs, sorted);
      // Blanks long enough for the substr below, and equal to no real name, so the first line
      // starts no group.
      std::string prev(14, ' ');
      std::string line;
      std::string reported;
      while (in.ReadLine(line)) {
        ++scanned;
        const std::string key = line.substr(0, 12);
        // Comparing with only the line before is enough because the bucket is sorted. The length
        // test keeps short lines away from place(), which cuts at column 12. Names starting with
        // "FILES." are not reported.
        if (line.size() >= 12 && key == prev.substr(0, 12) && !key.starts_with("FILES.")) {
          const std::string name = ShownName(key, pass);
          // A group is opened at its second line, with the header and the place of the line
          // before. For a name in sources 1, 3 and 5, the second line writes the header and places
          // 1 and 3, the third only place 5: four records, while found becomes 2.
          if (reported != key) {
            const std::string prev_path = place(prev);
            rep.out.WriteLine(" @X0ADUPE FOUND: @X0F" + name + "@X07" +
                              std::string(name.size() < 14 ? 14 - name.size() : 0, '.') +
                              " @X02found in " + place_text(prev_path));
            rep.Record(std::string(pass == 0 ? "DIR:" : "SUB:") + name);
            // The leading blank is the tag column, which the remover overwrites to mark a place.
            rep.Record(" " + prev_path);
          }
          const std::string cur_path = place(line);
          rep.out.WriteLine(std::string(27, ' ') + "@X02 found in " + place_text(cur_path));
          rep.Record(" " + cur_path);
          reported = key;
          ++found;
        }
        prev = line;
      }
    } catch (const dos::Error&) {
      // The rest of an unreadable bucket is skipped.
    }
  }
  rep.d.Found[pass] = found;
  rep.out.WriteLine("");
  rep.out.WriteLine(" @X02Total files scanned @X07=@X0F " + screen::NumberTextTrimmed(scanned) +
                    "@X02, Dupes found @X07=@X0F" + screen::NumberText(static_cast<double>(found)));
  rep.out.WriteLine("");
  rep.out.WriteLine("");
  screen::AtPrint(ui, 5 + pass, 16, 15, 0, "DONE");
  run.Say("zolt: " + std::string(pass == 0 ? "listings" : "directories") + ": " +
          std::to_string(scanned) + " names, " + std::to_string(found) + " duplicates");
}

}  // namespace

// Conferences without a list path or with an unreadable area list are skipped, and the others are
// still collected.
void CollectDupeSources(ReportRun& run, const startup::ConfSelectionResult& selection, DupeRun& d) {
  screen::Ui& ui = run.ui();
  for (int c = 0; c <= run.cfg.ConfMax; ++c) {
    const auto at = static_cast<std::size_t>(c);
    const startup::ConfPick sel = startup::PickOf(selection, c);
    if (sel == startup::ConfPick::kNo) continue;
    const areas::Conference conf = areas::LookupConference(ui.fs, c);
    if (conf.ListPath.empty()) continue;
    areas::AreaTable t;
    try {
      t = areas::LoadAreaList(ui.fs, run.area_settings, conf.ListPath, c);
    } catch (const dos::Error& e) {
      run.Say("zolt: conference " + std::to_string(c) + " area list " + conf.ListPath +
              " cannot be read, skipped");
      continue;
    }
    // Areas numbered above this are treated as upload areas. With 10 list records and an AreaCount
    // of 12, areas 11 and 12 are taken even when only part of the conference was chosen, as the
    // flags are not asked for them. For BbsType 4 there are none.
    const int listed = run.cfg.BbsType == 4 ? t.AreaCount : static_cast<int>(t.ListRecords);
    std::string flags;
    if (sel == startup::ConfPick::kPartial)
      flags = startup::AreaFlagsFromList(selection.AreaLists[at], listed + 2);
    for (int i = 1; i <= t.AreaCount; ++i) {
      const bool upload = i > listed;
      if (!upload && !flags.empty() && flags[static_cast<std::size_t>(i - 1)] != 'Y') continue;
      AddDistinct(d.Listings, t.AreaDirFile[static_cast<std::size_t>(i)]);
      AddDistinct(d.Dirs, t.AreaPath[static_cast<std::size_t>(i)]);
    }
  }
}

// Resets DupeCount, so the same DupeRun can be checked again, but expects Listings and Dirs to be
// filled already.
void CheckDupes(ReportRun& run, DupeRun& d) {
  screen::Ui& ui = run.ui();
  d.DupeCount = 0;
  dos::TextWriter out(ui.fs, "DUPE.PCB");
  DeleteQuietly(ui.fs, "DUPE.LST");
  std::string records;
  DupeReport rep{out, records, d};
  // BbsType 3 has no description pass; its DUPE.LST holds only SUB groups.
  if (run.cfg.BbsType != 3) RunPass(run, rep, 0);
  RunPass(run, rep, 1);
  // Written even when nothing was found, so that the file always belongs to this check.
  dos::AtomicWriter list(ui.fs, "DUPE.LST", dos::AtomicWriter::Durability::kScratch);
  list.Write(records);
  list.Commit();
  // The viewer, the printer and the remover come after this function, so the report must be
  // complete on disk here.
  out.Close();
  DeleteQuietly(ui.fs, "Dupeidx.*");
  DeleteQuietly(ui.fs, "Sortidx.*");
}

void RunDupeChecker(ReportRun& run) {
  screen::Ui& ui = run.ui();
  DrawReportFrame(run);
  std::optional<startup::ConfSelectionResult> selection = AskConferences(run);
  // No selection means the question was left; nothing is written then.
  if (!selection) return;
  ShowBusy(run, kWorking);
  DupeRun d;
  CollectDupeSources(run, *selection, d);
  CheckDupes(run, d);
  if (d.DupeCount == 0) {
    // Said, so that the end of the check is not taken for a failure.
    StatusText(run, 2, "No dupes found - report in DUPE.PCB");
    run.Pause(2);
    return;
  }
  video::Video& v = ui.video();
  // Three rows below the progress lines, but no lower than four rows above the screen's height, to
  // stay inside the frame.
  const int row = std::min(v.CursorRow() + 3, run.Rows() - 4);
  RedrawReportFrame(run);
  screen::AtPrint(ui, row, 2, 12, 0, "DUPES FOUND!: ");
  v.Colour(10, 0);
  v.PrintNoNewline("Select <V>iew, <P>rint, or Dupe <R>emover? ");
  ReportTone(run, 1);
  const std::string key = screen::GetKey(ui);
  if (key == "R") {
    DupeRemover(run, d);
  } else if (key == "P") {
    PrintReport(run, "DUPE.PCB");
  } else if (key == "V") {
    DrawReportFrame(run);
    PagerState st;
    st.PagerMode = 3;
    st.DupesFound = true;
    PagerEnd end;
    {
      // Reader and pager live only in this block, so DUPE.PCB is no longer held by them when it is
      // printed or the remover starts.
      LogReader in(ui.fs, "DUPE.PCB");
      Pager pager(run, in, st,
                  [&run](int r, const std::string& line) { PaintReportLine(run, r, line); });
      end = pager.Show();
    }
    if (end == PagerEnd::kPrint) PrintReport(run, "DUPE.PCB");
    if (end == PagerEnd::kRemove) DupeRemover(run, d);
  }
}

// D on both hub screens.
void RegisterDupeCheckerCommands(areas::HubTables& t, const ReportHooks& hooks) {
  RegisterReportLetter(t, hooks, 'D', true, true);
}

}  // namespace reports
