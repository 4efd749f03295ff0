/*
 * Checks a ZOLT.CFG directory, writing a text report while counting what is wrong. RunCheck builds
 * a drive-mapped dos::Fs for the host directory, has startup::CheckConfig fill the settings and
 * item readings, prints those as a table and passes the settings to CheckSite, which follows them
 * to the files and listings they lead to. Both report through Checker, which writes into the same
 * CheckResult that RunCheck returns. Vevorev.cfg comes last and is checked even when ZOLT.CFG
 * could not be opened. A bad directory or drive map ends the run early, because every later step
 * reads through the Fs.
 */
#include "check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "lab_check.h"
#include "startup/config.h"
#include "startup/lab_config.h"

namespace zsetup {
namespace {

// Strips blanks and NULs from the end but only blanks from the start. An all-blank string is
// emptied by the first loop and comes back empty.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string Upper(std::string s) {
  // Only ASCII a to z changes, so CP437 letters above 127 keep their bytes whatever the locale.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Cuts while the text is still CP437, where one byte is one character, so the width counts
// characters and no UTF-8 sequence is split. At width 30 a 40-byte value becomes its first 27
// bytes plus "...". The width must be at least 3.
std::string Shown(const std::string& cp437, std::size_t width) {
  std::string v = cp437.size() > width ? cp437.substr(0, width - 3) + "..." : cp437;
  return dos::Cp437ToUtf8(v);
}

// Holds the stream and the result by reference, so both must outlive it. Problem raises the count
// that decides the closing verdict; Note only prints.
class Checker {
 public:
  Checker(std::ostream& out, CheckResult& r) : out_(out), r_(r) {}

  void Problem(const std::string& text) {
    ++r_.problems;
    out_ << "  PROBLEM: " << text << "\n";
  }
  void Note(const std::string& text) { out_ << "  note: " << text << "\n"; }

  // A DOS path that must exist (a file, or a directory when dir is true).
  void MustExist(const dos::Fs& fs, int item, const std::string& name, const std::string& path,
                 bool dir) {
    // An empty path counts as not configured and gives no finding.
    if (path.empty()) return;
    std::string what = "item " + std::to_string(item) + " " + name + " " + path;
    try {
      std::string p = path;
      if (dir && p.size() > 3 && p.back() == '\\') p.pop_back();
      if (!fs.Exists(p)) {
        Problem(what + ": does not exist");
      } else if (dir && !fs.IsDirectory(p)) {
        Problem(what + ": is not a directory");
      }
    } catch (const dos::Error& e) {
      // A lookup can throw instead of answering false. Catching it here turns one unreachable path
      // into a problem line and lets the following checks run.
      Problem(what + ": " +
              (e.number() == 68 ? "its drive is not in the drive map"
                                : "cannot be reached (error " + std::to_string(e.number()) + ")"));
    }
  }

 private:
  std::ostream& out_;
  CheckResult& r_;
};

void PrintTable(const startup::ConfigReading& reading, std::ostream& out) {
  out << "  #  Name                  T  Value                           Problem\n";
  out << "---  --------------------  -  ------------------------------  -------\n";
  for (const auto& it : reading.items) {
    char head[64];
    // The precision in %-20.20s cuts long names as well as padding short ones, which keeps the
    // columns aligned.
    std::snprintf(head, sizeof head, "%3d  %-20.20s  %s  ", it.number, it.name.c_str(),
                  std::string(startup::ItemTypeName(it.type)).c_str());
    std::string value = Shown(it.text, 30);
    // Measured in CP437 again because UTF-8 takes several bytes for one non-ASCII character. A
    // value of 12 characters gets 18 blanks before the problem column.
    std::size_t shown = dos::Utf8ToCp437(value).size();
    std::string line = head + value;
    if (!it.problem.empty())
      line += std::string(shown < 30 ? 30 - shown : 0, ' ') + "  " + it.problem;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

// A path field of an area record, as the area table cuts and cleans it.
std::string PathField(const startup::Settings& s, const std::string& rec, int pos, int len) {
  // Positions count from 1. Zero, a negative value or a position beyond the record gives an empty
  // path, which also keeps the substr calls below in range.
  if (pos <= 0) return {};
  auto p = static_cast<std::size_t>(pos - 1);
  if (p >= rec.size()) return {};
  std::string t;
  if (s.RecLengthPrefixed == 1) {
    // In this mode the byte at the position is the length and len is ignored. With position 5 and
    // a byte of 12 there, the 12 bytes from offset 5 are taken, or fewer if the record ends first.
    // The unsigned cast keeps lengths above 127 from turning negative.
    auto n = static_cast<unsigned char>(rec[p]);
    t = rec.substr(p + 1, n);
  } else {
    t = rec.substr(p, static_cast<std::size_t>(std::max(len, 0)));
  }
  if (t.rfind("..\\", 0) == 0) t = s.BbsHome + t.substr(3);
  // Cut at the first NUL before trimming, since Trim removes NULs only at the very end and would
  // keep text that follows one.
  auto nul = t.find('\0');
  if (nul != std::string::npos) t.resize(nul);
  return Upper(Trim(t));
}

// Listing paths of one conference's area list, as the area table reads them.
std::vector<std::string> ListingPaths(const dos::Fs& fs, const startup::Settings& s,
                                      const std::string& list_path) {
  std::vector<std::string> out;
  auto field = [&](const std::string& rec, int pos, int len) {
    return PathField(s, rec, pos, len);
  };
  // This type has a text list in which each CONF_FILEPATH line stands for one area; the other
  // types read fixed-length records.
  if (s.BbsType == 4) {
    for (const auto& line : dos::ReadAllLines(fs, list_path)) {
      if (line.rfind("CONF_FILEPATH", 0) != 0) continue;
      std::string path = field(line, s.AreaDirFilePos, s.AreaDirFileLen);
      std::string up = Upper(list_path);
      auto conf = up.find("CONFDATA.");
      // For a CONFDATA list the path is built beside the list instead of taken from the line. With
      // C:\W\CONFDATA.DAT and a 3 in the seven characters from offset 14, it is C:\W\DIR3.TXT. The
      // length test keeps substr from throwing on a short line.
      if (conf != std::string::npos) {
        std::string n = Trim(line.size() > 14 ? line.substr(14, 7) : "");
        path = up.substr(0, conf) + "DIR" + n + ".TXT";
      }
      out.push_back(path);
    }
    return out;
  }
  if (s.AreaRecLength <= 0) return out;
  dos::RecordFile f(fs, list_path, static_cast<std::size_t>(s.AreaRecLength),
                    dos::RecordFile::Mode::kReadOnly);
  // Records count from 1. Empty paths are kept too, because CheckSite derives the area number from
  // the place in this vector.
  for (std::int64_t i = 1; i <= f.Count(); ++i)
    out.push_back(field(f.Get(i), s.AreaDirFilePos, s.AreaDirFileLen));
  return out;
}

// The listings of the upload areas of `conf` in UPLDIR.LST (records 2c + 1
// and 2c + 2, used when their first character is not a blank).
std::vector<std::string> UploadListingPaths(const dos::Fs& fs, const startup::Settings& s,
                                            int conf) {
  std::vector<std::string> out;
  dos::RecordFile f(fs, "UPLDIR.LST", static_cast<std::size_t>(s.AreaRecLength),
                    dos::RecordFile::Mode::kReadOnly);
  // Conference 0 has records 1 and 2, conference 3 has 7 and 8. Records past the end of the file
  // are left out without an error.
  for (std::int64_t r = 2 * static_cast<std::int64_t>(conf) + 1; r <= 2 * conf + 2; ++r) {
    if (r > f.Count()) break;
    std::string rec = f.Get(r);
    if (rec.empty() || rec[0] == ' ') continue;
    out.push_back(PathField(s, rec, s.AreaDirFilePos, s.AreaDirFileLen));
  }
  return out;
}

// The ranges of the numbers are the reader's (flagged in the item table,
// as zolt refuses them); these are the files and paths they lead to.
void CheckSite(const dos::Fs& fs, const startup::Settings& s, Checker& c) {
  // Type 1 with conferences also reads the upload areas from UPLDIR.LST;
  // zolt stops with FILE NOT FOUND when it is missing.
  const bool uploads = s.BbsType == 1 && s.ConfMax > 0 && s.AreaRecLength >= 1;
  // Stays false when the lookup throws, so an unreachable UPLDIR.LST is reported like an absent
  // one. It later decides whether the loop reads upload areas.
  bool have_uploads = false;
  if (uploads) {
    try {
      have_uploads = fs.Exists("UPLDIR.LST");
    } catch (const dos::Error&) {
    }
    if (!have_uploads)
      c.Problem("UPLDIR.LST (the upload areas, read for BbsType 1 with conferences) is missing");
  }
  if (!s.WorkDrive.empty()) {
    char d = static_cast<char>(std::toupper(static_cast<unsigned char>(s.WorkDrive[0])));
    if (s.WorkDrive.size() != 1 || d < 'A' || d > 'Z') {
      c.Problem("item 24 WorkDrive must be one drive letter");
    } else if (fs.drive_map().drives.count(d) == 0) {
      c.Problem(std::string("item 24 WorkDrive ") + d + ": is not in the drive map");
    }
  }
  c.MustExist(fs, 22, "ScannerDir", s.ScannerDir, true);
  c.MustExist(fs, 32, "BbsHome", s.BbsHome, true);
  c.MustExist(fs, 43, "TransferLog", s.TransferLog, false);
  c.MustExist(fs, 44, "UsersFile", s.UsersFile, false);
  c.MustExist(fs, 45, "MacroSetting", s.MacroSetting, true);

  if (!fs.Exists("CONFS.DAT")) {
    c.Problem("Confs.dat (the conference list) is missing");
    return;
  }
  try {
    dos::RecordFile confs(fs, "CONFS.DAT", 100, dos::RecordFile::Mode::kReadOnly);
    int listing_problems = 0;
    for (int conf = 0; conf <= s.ConfMax; ++conf) {
      // Conferences count from 0 and records from 1, so ConfMax 3 reads records 1 to 4.
      std::string rec = confs.Get(conf + 1);
      // The 100-byte record holds the name in its first 35 bytes and the list path in the other
      // 65.
      std::string list = Upper(Trim(rec.substr(35, 65)));
      std::string name = Trim(rec.substr(0, 35));
      std::string which = "conference " + std::to_string(conf);
      if (list.empty()) {
        c.Note(which + ": no area list (no file areas)");
        // Moving on here skips the upload areas of this conference as well.
        continue;
      }
      std::string area_list = which + ": area list ";
      area_list += list;
      bool exists = false;
      try {
        exists = fs.Exists(list);
      } catch (const dos::Error&) {
      }
      if (!exists) {
        c.Problem(area_list + " is missing");
        continue;
      }
      std::vector<std::string> listings;
      try {
        listings = ListingPaths(fs, s, list);
      } catch (const dos::Error& e) {
        // Caught inside the loop so that one unreadable list costs only its own conference; the
        // outer catch would end them all.
        c.Problem(area_list + " cannot be read (error " + std::to_string(e.number()) + ")");
        continue;
      }
      if (have_uploads) {
        try {
          // Appended behind the conference's own areas, so after 12 of those the first upload
          // listing is reported as area 13.
          for (auto& path : UploadListingPaths(fs, s, conf)) listings.push_back(path);
        } catch (const dos::Error& e) {
          c.Problem("UPLDIR.LST cannot be read (error " + std::to_string(e.number()) + ")");
          // Switched off after the first failure, so the remaining conferences do not repeat the
          // same problem.
          have_uploads = false;
        }
      }
      for (std::size_t a = 0; a < listings.size(); ++a) {
        // An empty entry is passed over but keeps its number, so the areas after it are still
        // named correctly.
        if (listings[a].empty()) continue;
        bool found = false;
        try {
          found = fs.Exists(listings[a]);
        } catch (const dos::Error&) {
        }
        if (found) continue;
        // The counter runs across all conferences and goes on past 20. With 27 missing listings,
        // 20 are printed and added to the problem count, and the closing note mentions 7 more.
        if (++listing_problems <= 20) {
          c.Problem(which + " area " + std::to_string(a + 1) + ": listing " + listings[a] +
                    " is missing");
        }
      }
    }
    if (listing_problems > 20)
      c.Note(std::to_string(listing_problems - 20) + " more missing listings not shown");
  } catch (const dos::Error& e) {
    c.Problem("Confs.dat cannot be read (error " + std::to_string(e.number()) + ")");
  }
}

}  // namespace

CheckResult RunCheck(const std::string& dir, std::ostream& out, bool lab_lines) {
  CheckResult r;
  Checker c(out, r);
  std::error_code ec;
  std::string host = std::filesystem::absolute(dir, ec).lexically_normal().string();
  // Normalizing "site/" leaves a closing slash, which is dropped here unless the path is the root
  // itself.
  if (host.size() > 1 && host.back() == '/') host.pop_back();
  if (!std::filesystem::is_directory(host)) {
    c.Problem(dir + " is not a directory");
    return r;
  }
  std::unique_ptr<dos::Fs> fs;
  try {
    dos::DriveMap map = dos::DriveMap::Load(host);
    // This Fs only translates the host path into a DOS path, so the drive it starts on does not
    // matter. The one used for the checks is made below, with the translated directory as its
    // current one.
    dos::Fs probe(map, map.drives.begin()->first, "\\");
    std::string dos_dir = probe.DosPathOf(host);
    // Anything shorter than a drive letter and colon means that no mapped drive contains the
    // directory.
    if (dos_dir.size() < 2) {
      c.Problem(host + " lies outside every drive of the drive map (ZOLT.INI, ZOLT_DRIVES)");
      return r;
    }
    // C:\BBS splits into drive C and \BBS; a bare C: gets the root directory.
    std::string rest = dos_dir.size() > 2 ? dos_dir.substr(2) : "\\";
    fs = std::make_unique<dos::Fs>(map, dos_dir[0], rest);
  } catch (const std::exception& e) {
    c.Problem(std::string("drive map: ") + e.what());
    return r;
  }
  out << "ZOLT.CFG in " << host << " (" << fs->CurrentDir() << ")\n\n";

  startup::Settings s;
  startup::FieldLayout l;
  startup::ConfigReading reading = startup::CheckConfig(*fs, "ZOLT.CFG", s, l);
  r.error_code = reading.error_code;
  if (reading.error_code == startup::kConfigMissing) {
    c.Problem("ZOLT.CFG cannot be opened: " + reading.problem);
  } else {
    r.config_found = true;
    PrintTable(reading, out);
    out << "\n";
    // Counted directly, because PrintTable has already shown these texts and Problem would print
    // them again.
    for (const auto& it : reading.items)
      if (!it.problem.empty()) ++r.problems;
    if (!reading.stopped.empty()) {
      c.Problem(reading.stopped + (reading.items.size() >= 60
                                       ? " (is FieldCount larger than the pairs that follow?)"
                                       : ""));
    }
    if (reading.extra_items > 0) {
      c.Problem(std::to_string(reading.extra_items) +
                " item(s) after ConfFlags: is FieldCount smaller than the pairs that follow?");
    }
    // A reading that stopped before 60 items leaves the settings incomplete, so their paths are
    // not followed.
    if (reading.items.size() >= 60) CheckSite(*fs, s, c);
  }

  // Vevorev.cfg: 65 lines.
  try {
    auto lines = dos::ReadAllLines(*fs, "VEVOREV.CFG");
    if (lines.size() < static_cast<std::size_t>(startup::kLabConfigLines)) {
      r.lab_problem = "Vevorev.cfg has " + std::to_string(lines.size()) + " lines, 65 needed";
    }
    if (r.lab_problem.empty() && lab_lines) {
      // zolt reads nothing of a shorter file, so its lines say nothing.
      lines.insert(lines.begin(), std::string());  // element n = line n
      out << "\n";
      r.problems += PrintLabReport(CheckLabLines(*fs, lines), out);
      out << "\n";
    }
  } catch (const dos::Error& e) {
    r.lab_problem = e.number() == dos::kFileNotFound
                        ? "Vevorev.cfg is missing"
                        : "Vevorev.cfg cannot be read (error " + std::to_string(e.number()) + ")";
  }
  // A short file and a failed read both end up in lab_problem, so they are counted once here and
  // the caller finds the same text in the result.
  if (!r.lab_problem.empty()) c.Problem(r.lab_problem);
  if (!fs->Exists("VEVOREV.OPT")) c.Note("VEVOREV.OPT is missing: every lab step is on");

  out << (r.problems == 0 ? "The configuration is in order.\n"
                          : std::to_string(r.problems) + " problem(s) found.\n");
  return r;
}

}  // namespace zsetup
