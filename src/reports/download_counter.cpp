#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>

#include "dos/error.h"
#include "dos/files.h"
#include "listing/idx.h"
#include "reports/counters.h"
#include "reports/log_dates.h"
#include "reports/log_reader.h"
#include "reports/painters.h"
#include "reports/report_frame.h"
#include "reports/rewrite_listing.h"
#include "reports/scan_areas.h"
#include "screen/file_helpers.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "screen/ui.h"

namespace reports {
namespace {

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

bool Has(std::string_view s, std::string_view p) {
  return !p.empty() && s.find(p) != std::string_view::npos;
}

struct LastRun {
  std::int64_t size = 1;
  std::string date;
  std::string time = "00:00";
};

LastRun ReadLastRun(const dos::Fs& fs) {
  LastRun r;
  if (fs.FindHost("TIMESDL.DAT").empty()) return r;
  std::vector<std::string> lines;
  try {
    lines = dos::ReadAllLines(fs, "TIMESDL.DAT");
  } catch (const dos::Error&) {
    return r;
  }
  if (!lines.empty()) r.size = static_cast<std::int64_t>(screen::NumberValue(lines[0]));
  if (r.size < 1) r.size = 1;
  if (lines.size() > 1) r.date = Trim(lines[1]);
  if (lines.size() > 2 && !Trim(lines[2]).empty()) r.time = Trim(lines[2]).substr(0, 5);
  return r;
}

void WriteLastRun(ReportRun& run, std::int64_t size) {
  screen::Ui& ui = run.ui();
  dos::AtomicWriter w(ui.fs, "TIMESDL.DAT");
  w.WriteLine(screen::NumberText(static_cast<double>(size)));
  w.WriteLine(ui.clock().DateText());
  w.WriteLine(ui.clock().TimeText().substr(0, 5));
  w.Commit();
}

// The new downloads of the log from byte `from` up to `to`: per file name
// (BbsType 1), or the download lines themselves (the other types, which
// name files by their path).
struct NewDownloads {
  std::unordered_map<std::string, long> by_name;
  std::vector<std::string> lines;  // upper case
  long total = 0;
};

NewDownloads ReadNewDownloads(ReportRun& run, std::int64_t from, std::int64_t to,
                              const LastRun& last) {
  NewDownloads nd;
  LogReader in(run.ui().fs, run.cfg.TransferLog);
  in.Seek(from);
  const std::string since = DateKeyOf(last.date);
  std::string line;
  while (in.Tell() < to && in.ReadLine(line)) {
    if (run.cfg.BbsType != 1) {
      nd.lines.push_back(screen::UpperCase(line));
      continue;
    }
    if (line.empty() || line[0] != '(') continue;
    const std::vector<std::string> f = SplitLogFields(line);
    if (f.size() < 6 || Trim(f[1]) != "(D)") continue;
    const std::string key = DateKeyOf(Trim(f[3]));
    const std::string time = Trim(f[4]).substr(0, 5);
    if (!since.empty() && !key.empty()) {
      if (key < since || (key == since && time < last.time)) continue;
    }
    const std::string name = screen::UpperCase(Trim(f[5])).substr(0, 12);
    ++nd.by_name[name];
    ++nd.total;
  }
  return nd;
}

// Other types: the downloads of one file, by its path in the log lines.
long CountByPath(const ReportRun& run, const NewDownloads& nd, const std::string& path) {
  long n = 0;
  for (const std::string& l : nd.lines) {
    if (run.cfg.BbsType == 4) {
      if (Has(l, path) && l.size() > 23 && l.find("DOWN", 23) != std::string::npos) ++n;
    } else {
      if (Trim(std::string_view(l).substr(0, 50)) == path && l.size() > 49 &&
          l.find("DOWNLOAD", 49) != std::string::npos) {
        ++n;
      }
    }
  }
  return n;
}

// The names an .IDX lists ("NAME.EXT"); empty when there is none.
std::vector<std::string> IdxNames(const dos::Fs& fs, const std::string& listing) {
  std::vector<std::string> names;
  const std::string idx = listing::IndexFileName(listing);
  if (fs.FindHost(idx).empty()) return names;
  const std::string bytes = dos::ReadAllBytes(fs, idx);
  for (std::size_t at = listing::kIdxRecordLength; at + listing::kIdxRecordLength <= bytes.size();
       at += listing::kIdxRecordLength) {
    const std::string base = Trim(std::string_view(bytes).substr(at, 8));
    const std::string ext = Trim(std::string_view(bytes).substr(at + 8, 3));
    std::string name = base;
    if (!ext.empty()) name += "." + ext;
    names.push_back(screen::UpperCase(name));
  }
  return names;
}

// TIMESDL.JNL, kept while a run rewrites listings, so that a run stopped
// part-way (a full disk, a kill) never counts a download twice:
//   line 1   the log size the run counts up to
//   "P " + listing + " size hash"    before that listing is rewritten
//   "D " + listing                   after it
// A following run first finishes the stopped one: listings marked D, or
// marked P and changed since, already hold its counts.
struct Journal {
  std::int64_t end = 0;
  std::set<std::string> done;  // upper-case listing paths
  std::vector<std::string> lines;
};

// Size and FNV-1a hash of a listing's bytes: tells a listing rewritten
// from the one noted, even when a count of 3 became 5 within one second.
std::string FileStamp(const dos::Fs& fs, const std::string& path) {
  try {
    const std::string bytes = dos::ReadAllBytes(fs, path);
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : bytes) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ULL;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%zu %016llx", bytes.size(), static_cast<unsigned long long>(h));
    return buf;
  } catch (const dos::Error&) {
    return "-";
  }
}

std::optional<Journal> ReadJournal(const dos::Fs& fs) {
  if (fs.FindHost("TIMESDL.JNL").empty()) return std::nullopt;
  std::vector<std::string> lines;
  try {
    lines = dos::ReadAllLines(fs, "TIMESDL.JNL");
  } catch (const dos::Error&) {
    return std::nullopt;
  }
  if (lines.empty()) return std::nullopt;
  Journal j;
  j.end = static_cast<std::int64_t>(screen::NumberValue(lines[0]));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.starts_with("D ")) j.done.insert(screen::UpperCase(l.substr(2)));
    if (!l.starts_with("P ")) continue;
    // "P path size stamp": the path may hold blanks, the two last words not.
    const std::size_t b2 = l.rfind(' ');
    const std::size_t b1 =
        b2 == std::string::npos || b2 < 3 ? std::string::npos : l.rfind(' ', b2 - 1);
    if (b1 == std::string::npos || b1 < 2) continue;
    const std::string path = l.substr(2, b1 - 2);
    if (FileStamp(fs, path) != l.substr(b1 + 1)) j.done.insert(screen::UpperCase(path));
  }
  return j.end > 0 ? std::optional<Journal>(j) : std::nullopt;
}

void WriteJournal(const dos::Fs& fs, const Journal& j) {
  dos::AtomicWriter w(fs, "TIMESDL.JNL");
  w.WriteLine(screen::NumberText(static_cast<double>(j.end)));
  for (const std::string& l : j.lines) w.WriteLine(l);
  w.Commit();
}

// How the counter rewrites the description lines of an entry.
struct CountRules {
  std::string label;               // DownloadCountLabel
  std::string upper_label;         // the same in upper case
  std::vector<std::string> marks;  // uploader marks, upper case
  bool blank_after = false;        // BlankAfterMultiLine
};

// The previous count of a count line (its label, else "TIMES DOWNLOADED:"),
// or nothing for another line.
std::optional<long> CountOf(const CountRules& r, std::string_view line) {
  const std::string u = screen::UpperCase(std::string(line));
  std::size_t at = r.upper_label.empty() ? std::string::npos : u.find(r.upper_label);
  std::size_t len = r.upper_label.size();
  if (at == std::string::npos) {
    static constexpr std::string_view kDefault = "TIMES DOWNLOADED:";
    at = u.find(kDefault);
    len = kDefault.size();
  }
  if (at == std::string::npos) return std::nullopt;
  return static_cast<long>(screen::NumberValue(std::string_view(line).substr(at + len)));
}

// The lines after an entry line with `n` new downloads: the old count lines
// are dropped and their counts added; a line that is only "|" is dropped
// after a count or uploader line and when it repeats the one before; the
// new count line (31 blanks, "| ", the label, the count with its blanks)
// follows the description, then with BlankAfterMultiLine a line
// "31 blanks + | ". Blank lines that end the entry (a gap before the next
// entry) stay below the count line.
std::vector<std::string> CountedLines(const std::vector<std::string>& lines, long n,
                                      const CountRules& r) {
  std::size_t body = lines.size();
  while (body > 0 && Trim(lines[body - 1]).empty()) --body;
  std::vector<std::string> out;
  bool after_mark = false;  // the line before was a count or uploader line
  bool prev_bar = false;
  for (std::size_t i = 0; i < body; ++i) {
    const std::string& line = lines[i];
    if (const std::optional<long> old = CountOf(r, line)) {
      n += *old;
      after_mark = true;
      continue;
    }
    if (Trim(line) == "|") {
      if (after_mark || prev_bar) continue;
      prev_bar = true;
      out.push_back(line);
      continue;
    }
    prev_bar = false;
    const std::string u = screen::UpperCase(line);
    after_mark = std::any_of(r.marks.begin(), r.marks.end(),
                             [&u](const std::string& m) { return Has(u, m); });
    out.push_back(line);
  }
  const std::string indent(31, ' ');
  out.push_back(indent + "| " + r.label + screen::NumberText(static_cast<double>(n)) + " ");
  if (r.blank_after) out.push_back(indent + "| ");
  out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(body), lines.end());
  return out;
}

// Counts the downloads logged in bytes from..to into the listings; with
// `resume`, the listings a stopped run counted already are left alone.
void CountRange(ReportRun& run, std::int64_t from, std::int64_t to, const LastRun& last,
                const std::string& label, const Journal* resume, CounterResult& result) {
  screen::Ui& ui = run.ui();
  const NewDownloads nd = ReadNewDownloads(run, from, to, last);
  result.new_downloads += run.cfg.BbsType == 1 ? nd.total : static_cast<long>(nd.lines.size());
  Journal journal;
  journal.end = to;
  if (resume) {
    journal.done = resume->done;
    for (const std::string& d : resume->done) journal.lines.push_back("D " + d);
  }
  WriteJournal(ui.fs, journal);
  if (run.cfg.BbsType == 1) {
    // The record file of the new downloads, as the module keeps it.
    try {
      if (ui.fs.Exists("TIMESDL.IDX")) ui.fs.Delete("TIMESDL.IDX");
    } catch (const dos::Error&) {
    }
    dos::RecordFile idx(ui.fs, "TIMESDL.IDX", 12);
    std::int64_t n = 0;
    for (const auto& [name, count] : nd.by_name) {
      std::string rec = name;
      rec.resize(12, ' ');
      for (long k = 0; k < count; ++k) idx.Put(++n, rec);
    }
    idx.Flush();
  }

  std::vector<std::string> marks = {"BY:", "UPLOADER:", "BY "};
  const std::string keyword = screen::UpperCase(Trim(run.cfg.ShrinkVersionStep));
  if (keyword.size() > 1) marks.push_back(keyword);
  const std::string mark = screen::UpperCase(Trim(run.cfg.UploaderMark));
  if (mark.size() > 4) marks.push_back(mark);
  CountRules rules;
  rules.label = Trim(label);
  rules.upper_label = screen::UpperCase(rules.label);
  rules.marks = marks;
  rules.blank_after = run.layout.BlankAfterMultiLine;

  ScanHandlers h;
  std::string summary;
  h.area_start = [&](const ScanArea& a) {
    summary.clear();
    const int row = ScanAreaRow(run);
    if (journal.done.count(screen::UpperCase(a.listing)) > 0) {
      summary = "counted before the last run stopped";
      return false;
    }
    if (run.cfg.BbsType == 1) {
      const std::vector<std::string> names = IdxNames(ui.fs, a.listing);
      const bool any = std::any_of(names.begin(), names.end(),
                                   [&nd](const std::string& n) { return nd.by_name.count(n) > 0; });
      if (!names.empty() && !any) {
        screen::AtPrint(ui, row, 53, 7, 0, "(Skipped)");
        summary = "no new downloads, skipped";
        return false;
      }
    }
    long entries = 0;
    long found = 0;
    const std::string dir = screen::UpperCase(a.download_dir);
    journal.lines.push_back("P " + a.listing + " " + FileStamp(ui.fs, a.listing));
    WriteJournal(ui.fs, journal);
    const RewriteResult r =
        RewriteListing(ui.fs, run.layout, ui.clock(), a.listing, [&](RewriteEntry& e) {
          ++entries;
          const std::string name = screen::UpperCase(Trim(e.first_line.substr(0, 12)));
          long n = 0;
          if (run.cfg.BbsType == 1) {
            const auto it = nd.by_name.find(name);
            n = it == nd.by_name.end() ? 0 : it->second;
          } else {
            n = CountByPath(run, nd, dir + name);
          }
          found += n;
          if (n == 0) return;  // an entry without new downloads stays as it is
          e.cont = CountedLines(e.cont, n, rules);
          e.changed = true;
        });
    screen::AtPrint(ui, row, 50, 7, 0, std::to_string(entries));
    screen::AtPrint(ui, row, 58, 7, 0, "DL's:" + std::to_string(found));
    result.counted += found;
    if (r.written) ++result.listings_written;
    journal.done.insert(screen::UpperCase(a.listing));
    journal.lines.back() = "D " + a.listing;
    WriteJournal(ui.fs, journal);
    summary = std::to_string(entries) + " entries, " + std::to_string(found) + " downloads" +
              (r.written ? ", listing rewritten" : "");
    return false;
  };
  h.area_end = [&summary](const ScanArea&) { return summary; };
  const startup::ConfSelectionResult selection =
      startup::BuildConfSelection(run.NodeCount, run.cfg.ConfMax);
  ScanAreas(run, h, &selection);
}

}  // namespace

CounterResult RunDownloadCounter(ReportRun& run) {
  screen::Ui& ui = run.ui();
  CounterResult result;
  const std::string& log = run.cfg.TransferLog;
  if (log.empty() || ui.fs.FindHost(log).empty()) {
    screen::AtPrint(ui, 5, 1, 12, 0, "TRANSFER LOG NOT FOUND!... EXITING");
    run.Say("zolt: transfer log " + log + " not found");
    run.Pause(2);
    return result;
  }
  const std::string label = run.cfg.Reserved37;
  if (Trim(label).empty()) {
    screen::AtPrint(ui, 5, 1, 12, 0, "DOWNLOAD COUNT LABEL NOT SET (ZOLT.CFG ITEM 37)... EXITING");
    run.Say("zolt: the download count label (ZOLT.CFG item 37) is empty; nothing counted");
    run.Pause(2);
    return result;
  }
  const std::int64_t size = ui.fs.FileSize(log);
  LastRun last = ReadLastRun(ui.fs);
  ui.video().Locate(4, 1);
  ui.video().Colour(9, 0);
  if (size < last.size) {
    ui.video().Print(" " + log + " has been deleted or altered!");
    run.Say("zolt: " + log + " is shorter than at the last run: counting from its start");
    last.size = 1;  // from its start, still only what came after the last run
  } else if (size == last.size) {
    ui.video().Print(" NO NEW DOWNLOADS TO ADD!");
    run.Say("zolt: no new downloads to add");
    run.Pause(1);
    WriteLastRun(run, size);
    return result;
  }
  result.ran = true;
  // A run that stopped part-way is finished first, up to where it counted.
  if (const std::optional<Journal> stopped = ReadJournal(ui.fs);
      stopped && stopped->end > last.size && stopped->end <= size) {
    run.Say("zolt: finishing the download count a run left part-way");
    CountRange(run, last.size - 1, stopped->end, last, label, &*stopped, result);
    WriteLastRun(run, stopped->end);
    last = ReadLastRun(ui.fs);
  }
  if (size > last.size) CountRange(run, last.size - 1, size, last, label, nullptr, result);
  WriteLastRun(run, size);
  try {
    ui.fs.Delete("TIMESDL.JNL");
  } catch (const dos::Error&) {
  }
  run.Say("zolt: " + std::to_string(result.new_downloads) + " new downloads, " +
          std::to_string(result.counted) + " counted in " +
          std::to_string(result.listings_written) + " listings");
  run.Pause(1);
  return result;
}

}  // namespace reports
