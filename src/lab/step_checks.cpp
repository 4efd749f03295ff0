// The verdict steps: archive information and the age enforcer, the
// duplicate check, the virus scan (with embedded archives one level
// deep) and the uploader's signature.
#include <array>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "lab/archive_info.h"
#include "lab/byte_source.h"
#include "lab/member_list.h"
#include "lab/name_pattern.h"
#include "lab/run_state.h"
#include "screen/colour_codes.h"
#include "screen/format.h"
#include "screen/text_case.h"

namespace lab {

namespace {

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
std::string RTrim(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Saves the lab's page on the next one and works there (a colour display
// has pages to spare), as outside programs may write on the screen.
struct PageSwap {
  // Works by scope: the constructor switches pages and the destructor switches back, so only the
  // outside command belongs inside the block. Anything the lab prints there would stay behind on
  // the other page. Without colour it does nothing.
  Run& r;
  bool on;
  int page = 0, row = 1;
  PageSwap(Run& run, int clear_colour) : r(run), on(run.ui.state.ColourFlag != 0) {
    if (!on) return;
    auto& v = r.ui.video();
    page = v.ActivePage();
    row = v.CursorRow();
    v.PCopy(page, page + 1);
    v.SetActivePage(page + 1);
    v.SetVisualPage(page + 1);
    v.Colour(7, clear_colour);
    v.Cls();
  }
  ~PageSwap() {
    if (!on) return;
    auto& v = r.ui.video();
    v.SetActivePage(page);
    v.SetVisualPage(page);
    // Only the row was saved; printing goes on at the start of that line, so a line should be
    // ended before the swap.
    v.Locate(row, 1);
  }
};

}  // namespace

// Collects the member dates that EnforceAgeStep judges, so it has to run after ListMembers and
// before that step. The dates also go to the macro values, and DizDate goes back to the caller
// through the arguments.
void GatherArchiveInfo(Run& r) {
  r.EmptyLine();
  r.StepHeading();
  r.Print("Checking Archive Information", kHeadingColour);
  r.EndLine();
  const std::string exclude = r.home + "EXCLUDE";
  if (r.Exists(exclude)) {
    r.Print("  Skip dates of files in EXCLUDE... ", kInfoColour);
    std::vector<std::string> patterns;
    for (const auto& l : r.ReadLines(exclude)) {
      // Blank lines in EXCLUDE are left out, so they never reach the matching as patterns.
      if (!Trim(l).empty()) patterns.push_back(Trim(l));
    }
    // Must come before the dates are gathered, or the dates of excluded members would still count.
    const int n = ApplyExcludeList(r.members, patterns);
    r.Print("(" + std::to_string(n) + " files)", kValueColour);
    r.EndLine();
  }
  if (!r.members.empty()) {
    r.Show(Expanded("Filesize: |fs, Original: |us, Ratio: |cr", r.v), kInfoColour);
  }
  ArchiveDates d = GatherMemberDates(r.members, r.type.FileType, r.v.DateFormat, r.v.TodayYmd,
                                     r.age_rule, r.s.MaxAgeDays);
  r.v.NewestDate = d.NewestDate;
  r.v.OldestDate = d.OldestDate;
  r.v.NfoDate = d.NfoDate;
  r.v.DizDate = d.DizDate;
  r.v.DizFlag = d.DizFlag;
  r.a.DizDate = d.DizDate;
  r.dates = d;
}

// Judges the dates left in r.dates and ends in one of four ways: error, off, failed or passed.
// Only a failure raises fail_count and sets age_failed; a rule that can't be read is shown and
// logged as an error and leaves both alone.
void EnforceAgeStep(Run& r) {
  const double max_age = r.s.MaxAgeDays;
  AgeVerdict v =
      EnforceAge(r.dates, r.age_rule, max_age, static_cast<int>(r.members.size()), r.v.TodayYmd);
  r.EmptyLine();
  if (!v.Valid) {
    r.Print("  Checking Age (" + r.age_rule + ")... ", kInfoColour);
    r.Print("ERROR", kErrorColour);
    r.EndLine();
    r.Print("  Age Enforcer: ", kLabelColour);
    r.Print("ERROR", kErrorColour);
    r.EndLine();
    r.Log("Age Enforcer: ERROR (age rule " + r.age_rule + ")");
    return;
  }
  std::string check = Expanded(v.CheckLine, r.v);
  // The singular covers 0 as well: ages 0, 1 and 2 give "(0 Day)", "(1 Day)" and "(2 Days)".
  if (v.ShowDays) check += "(" + std::to_string(v.Age) + (v.Age < 2 ? " Day)" : " Days)");
  r.Show(check, kInfoColour);
  r.Print("  Age Enforcer: ", kLabelColour);
  if (v.Off) {
    r.Print("(Off)", kValueColour);
    r.EndLine();
    r.Log("Age Enforcer: (Off)");
    return;
  }
  if (v.Failed) {
    r.Beep();
    r.Print("FAILED!", kBlinkRed);
    r.EndLine();
    ++r.fail_count;
    r.age_failed = true;
    r.v.AgeResult = v.AgeResult;
    r.Log("Age Enforcer: FAILED!, " + v.AgeResult);
    if (r.banner_mode) r.banner.Add(BannerMarker(), v.AgeResult);
    return;
  }
  r.Print("PASSED", kValueColour);
  r.EndLine();
  r.Log("Age Enforcer: PASSED");
}

// The checker runs as an outside command, and its verdict comes back through the CRCFAIL record
// that ReadTestResult reads as kind 2.
void CheckDuplicates(Run& r) {
  if (r.banner_mode && r.s.SkipDuplicatesInBanner) return;
  const std::string checker =
      r.s.DuplicateChecker == startup::DuplicateCheckerKind::kZdcs ? "ZDCS" : "ULP";
  // Set before the integrity check below, so the macro names the checker even when the check is
  // then skipped.
  r.v.DupeChecker = checker;
  r.EmptyLine();
  r.StepHeading();
  r.Print(checker + " Duplicate Checking", kHeadingColour);
  if (r.integrity_failed) {
    r.Print(" (SKIPPED)", kValueColour);
    r.EndLine();
    return;
  }
  r.EndLine();
  {
    // The block ends the page swap before the result is printed, so the result lands on the lab's
    // own page.
    PageSwap swap(r, 0);
    r.Shell(r.home + "Dozazidu " + checker + " " + r.file + " " + r.node + " " +
            r.s.DuplicateParams);
  }
  r.Print("  Duplicate Check: ", kLabelColour);
  r.ReadTestResult(2, "Duplicate Check: ");
}

namespace {

// The order matters, as Selection writes only the first so many patterns. The upload uses all 13,
// so embedded archives come out too; an embedded archive uses the first 5, which are programs
// only, and so nothing is unpacked a second level down.
const std::array<const char*, 13> kExecutables = {"*.EXE", "*.COM", "*.BIN", "*.SYS", "*.OV?",
                                                  "*.ZIP", "*.ARC", "*.ARJ", "*.A0?", "*.LZH",
                                                  "*.PAK", "*.RAR", "*.TD0"};

// Collects the scanner runs either from SCANNERS.CFG or from the one scanner in the settings.
// False means there is nothing to run, and then ScanForViruses stops before any unpacking.
bool ReadScanners(Run& r, std::vector<ScannerRun>& runs) {
  if (r.s.ScannersFromList) {
    const std::string cfg = r.home + "SCANNERS.CFG";
    if (!r.Exists(cfg)) {
      r.EmptyLine();
      r.Show("■ SCANNERS.CFG Not Found! - See VEVOREV.DOC"_cp.str(), kErrorColour, true, false);
      r.Wait(1);
      return false;
    }
    try {
      dos::ItemReader in(r.ui.fs, cfg);
      while (!in.Eof()) {
        const double n = in.ReadNumber();
        // The last number may stand without parameters, so the end of the file is tested before
        // the text is read.
        std::string params = in.Eof() ? "" : in.ReadString();
        // Numbers outside the table are passed over without a message. If none is left, the
        // function ends in false.
        if (n >= 1 && n <= 10) runs.push_back({static_cast<int>(n), params});
      }
    } catch (const dos::Error&) {
      r.Show("■ ERROR Reading SCANNERS.CFG"_cp.str(), kErrorColour, true, false);
      r.Wait(1);
      return false;
    }
  } else {
    const int n = static_cast<int>(r.s.ScannerNumber);
    if (n < 1 || n > 10) {
      r.Show("■ Virus Scanner Not Defined! - Run KSETUP"_cp.str(), kErrorColour, true, false);
      r.Wait(1);
      return false;
    }
    runs.push_back({n, r.s.ScannerParams.empty() ? ScannerTableRow(1).Program : r.s.ScannerParams});
  }
  return !runs.empty();
}

// Asked before temp_dir is made or anything unpacked, so a site without the script has nothing to
// clean up.
bool HaveScanScript(Run& r) {
  for (const char* n : {"KRAXSCAN.BAT", "KRAXSCAN.SH", "KRAXSCAN"}) {
    if (r.Exists(r.home + n)) return true;
  }
  return false;
}

struct Embedded {
  // Searched for anywhere in the member name, not just at its end, and the first row that matches
  // decides. That lets ".A0" cover numbered parts such as "GAME.A01".
  const char* mark;
  const char* type;
  const char* command;
};
const std::array<Embedded, 8> kEmbedded = {{{".ZIP", "ZIP", "Pkunzip -o"},
                                            {".ARJ", "ARJ", "ARJ e /y"},
                                            {".A0", "ARJ", "ARJ e /y"},
                                            {".LZH", "LHARC", "LHA e /m /n2"},
                                            {".LHA", "LHARC", "LHA e /m /n2"},
                                            {".ARC", "ARC", "Pkunpak -er"},
                                            {".PAK", "PAK", "Pak e /wa"},
                                            {".RAR", "RAR", "Rar e -y"}}};

// Gives the file selection with a blank on each side, ready to stand inside a command: " " for
// PAK, " *.* " for all files, or a reference to a list file. For prefix "@" and node "2" that is "
// @Extract.2 ". The list is written here, but the caller has to remove it after the command.
std::string Selection(Run& r, int patterns, const std::string& prefix, bool pak) {
  if (pak) return " ";
  if (r.s.VirusScan != startup::VirusScanMode::kExecutables) return " *.* ";
  dos::TextWriter out(r.ui.fs, "Extract." + r.node);
  for (int i = 0; i < patterns; ++i) out.WriteLine(kExecutables[static_cast<std::size_t>(i)]);
  out.Close();
  return " " + prefix + "Extract." + r.node + " ";
}

// Goes through the members of the upload, tests each embedded archive and unpacks it beside the
// other files in temp_dir. The member list isn't extended by what comes out, so the work stays one
// level deep.
void UnpackEmbedded(Run& r) {
  const std::string prefix = r.type.Row.ListFilePrefix;
  for (const auto& entry : r.members) {
    const std::string name = MemberName(entry);
    // Members that RemoveBbsAds has blanked have no name and are passed over.
    if (name.empty()) continue;
    const Embedded* kind = nullptr;
    bool td0 = name.find(".TD0") != std::string::npos;
    for (const auto& e : kEmbedded) {
      if (name.find(e.mark) != std::string::npos) {
        kind = &e;
        break;
      }
    }
    if (kind == nullptr && !td0) continue;
    std::string base = name, dir;
    SplitPath(base, dir);
    const std::string path = r.temp_dir + "\\" + base;
    r.Print("  » Detected Embedded Archive: "_cp.str(), kInfoColour);
    r.Print(name, kValueColour);
    r.EndLine();
    r.Log("» Detected Embedded: "_cp.str() + name);
    const std::string type = kind ? kind->type : "TD0";
    if (r.s.TestIntegrity) {
      r.Print("  » Testing Embedded Archive: "_cp.str(), kInfoColour);
      r.Shell(r.home + "CRCTEST.BAT " + type + " " + path + " " + r.node + " (EMBEDDED)");
      r.ReadTestResult(1, "» Testing Embedded Archive: "_cp.str());
    }
    // A .TD0 file has no unpacker in the table: it is tested above and then stays in temp_dir as
    // it is.
    if (kind == nullptr) continue;
    r.Print("  » Unpacking Embedded Archive... "_cp.str(), kInfoColour);
    if (type == "ZIP" && r.Exists(path)) {
      HostFileSource src(r.ui.fs.HostPath(path));
      const std::string head = src.Read(0, 4);
      bool other_disk = false;
      FindZipEndRecord(src, other_disk);
      // These four bytes at the start mark a ZIP split over several disks; the end record can show
      // the same. One part alone can't be unpacked, so the file is left packed in temp_dir with a
      // warning.
      if (head == std::string("PK\x07\x08", 4) || other_disk) {
        r.warning = "■ WARNING! - EMBEDDED ZIP BACKUP NOT TESTED"_cp.str();
        r.Log(r.warning);
        r.Print("ZIP BACKUP - SKIPPED!", kErrorColour);
        r.EndLine();
        continue;
      }
      if (head.substr(0, 2) != "PK") {
        r.warning = "■ WARNING! - CAN'T TEST EMBEDDED ZIP"_cp.str();
        r.Log(r.warning);
        r.Print("NO ZIP HEADER - SKIPPED!", kErrorColour);
        r.EndLine();
        continue;
      }
    }
    const std::string sel = Selection(r, 5, prefix, type == "PAK");
    // These two take the target directory after the selection; the others want it before, ending
    // in a backslash.
    if (type == "ZIP" || type == "ARC") {
      r.Shell(std::string(kind->command) + " " + path + sel + r.temp_dir + " >NUL");
    } else {
      r.Shell(std::string(kind->command) + " " + path + " " + r.temp_dir + "\\" + sel + " >NUL");
    }
    r.Remove("Extract." + r.node);
    r.Print("(ok)", kValueColour);
    r.EndLine();
    // Once unpacked, the archive itself goes, and its contents are left for the scanners.
    r.Remove(path);
  }
}

}  // namespace

// Unpacks an archive into temp_dir, runs each scanner through the site's script, and reads two
// records after each run: SCANFAIL for the verdict and SCANLOG for version and names. Outside
// VIRUS mode, settings, mode and file type can end it early. Results gather in the macro values,
// and only in banner mode does an infection add to fail_count.
void ScanForViruses(Run& r) {
  const bool virus_mode = r.mode == "VIRUS";
  const bool archive = r.IsArchive();
  if (!virus_mode) {
    if (!r.Step(6) || r.s.VirusScan == startup::VirusScanMode::kOff || Trim(r.L(6)).empty()) return;
    if (!archive && r.mode == "G") return;
    if (r.type.FileType >= 100) return;
  }
  std::vector<ScannerRun> runs;
  if (!ReadScanners(r, runs)) return;
  // A default for when no scanner names a virus; the first finding below replaces it.
  r.v.FirstFinder = ScannerTableRow(runs[0].Number).DisplayName;
  if (!HaveScanScript(r)) {
    const std::string msg =
        "■ ERROR: KRAXSCAN.BAT NOT FOUND!!! Must be found in "_cp.str() + r.home;
    r.Log(msg);
    r.Beep();
    r.Show(msg, kErrorColour, false, false);
    r.Wait(2);
    return;
  }
  if (archive && !r.ui.fs.IsDirectory(r.temp_dir)) r.ui.fs.MkDir(r.temp_dir);
  r.EmptyLine();
  r.StepHeading();
  r.Print("Virus Scanning " + r.type.TypeName, kHeadingColour);
  r.EndLine();
  if (!virus_mode) {
    const std::string probe = archive ? r.ext : r.file;
    const std::string& skip = r.s.NoScanExtensions;
    if (probe.size() > 1 && skip.size() > 1 && skip.find(probe) != std::string::npos) {
      r.Show(r.ext + " Extensions are NOT Scanned!", kInfoColour);
      r.v.VirusResult = "SKIPPED";
      return;
    }
  }
  if (archive) {
    const auto& row = r.type.Row;
    const std::string shown = r.s.VirusScan == startup::VirusScanMode::kExecutables
                                  ? "Extracting All Executable files... "
                                  : "Extracting ALL files... ";
    r.Print("  " + shown, kInfoColour);
    r.log.Line(shown);
    const std::string sel = Selection(r, 13, row.ListFilePrefix, row.Type == 5);
    // Same difference as for embedded archives: these types take the directory after the
    // selection.
    if (row.Type == 1 || row.Type == 4 || row.Type == 5) {
      r.Shell(row.Unpacker + " " + row.ExtractOption + " " + r.file + sel + r.temp_dir + " >NUL");
    } else {
      r.Shell(row.Unpacker + " " + row.ExtractOption + " " + r.file + " " + r.temp_dir + "\\" +
              sel + " >NUL");
    }
    r.Remove("Extract." + r.node);
    r.Print("(ok)", kValueColour);
    r.EndLine();
    bool removed = false;
    try {
      // DOS removes only an empty directory. If this works, the unpacker extracted nothing and
      // there is nothing to scan; the error is the normal case and means files are there.
      r.ui.fs.RmDir(r.temp_dir);
      removed = true;
    } catch (const dos::Error&) {
    }
    if (removed) {
      r.Print("  Virus Scan Results: ", kLabelColour);
      r.Print("NO FILES!", kValueColour);
      r.EndLine();
      r.v.VirusResult = "NO FILES!";
      r.Log("Virus Scan Results: NO FILES!");
      return;
    }
    UnpackEmbedded(r);
  }
  // Kept across all scanners, so the first name found by any of them stays the one reported.
  bool name_found = false;
  for (const auto& run : runs) {
    const int k = run.Number;
    const ScannerRow& row = ScannerTableRow(k);
    std::string target = archive ? r.temp_dir + row.TargetSuffix : r.file;
    bool copied = false;
    // Scanner 4 is given a directory instead of a single file, so a plain upload is copied into
    // temp_dir first. The copy is removed after this run.
    if (k == 4 && !archive) {
      if (!r.ui.fs.IsDirectory(r.temp_dir)) r.ui.fs.MkDir(r.temp_dir);
      r.Shell("COPY " + r.file + " " + r.temp_dir + " >NUL");
      target = r.temp_dir;
      copied = true;
    }
    const std::string extras =
        ScannerExtras(k, r.s.ScannerTwoNoDda, r.s.ScannerThreeHr, archive || virus_mode);
    const std::string fail_rec = "SCANFAIL." + r.node;
    // Removed before each run, so the verdict of the scanner before can't be read as this one's.
    r.Remove(fail_rec);
    {
      PageSwap swap(r, 6);
      std::string cwd = r.ui.fs.CurrentDir();
      // The root already ends in a backslash and must not get a second one. The extras follow
      // directly and bring their own blank.
      if (cwd.back() != '\\') cwd += "\\";
      r.Shell(r.home + "KRAXSCAN.BAT " + run.Parameters + screen::NumberText(k) + " " + target +
              " " + r.node + " " + cwd + extras);
    }
    std::string text;
    double code = 0;
    if (r.Exists(fail_rec)) {
      try {
        dos::ItemReader in(r.ui.fs, fail_rec);
        text = in.ReadString();
        if (!in.Eof()) code = in.ReadNumber();
      } catch (const dos::Error&) {
      }
    }
    r.Print("  " + row.DisplayName, kLabelColour);
    r.Print(" Virus Scan Results: ", 2);
    r.log.Line(row.DisplayName + " Scan Results: " + screen::UpperCase(text));
    std::string result = text;
    if (code == 0) {
      r.Print(screen::UpperCase(text), kValueColour);
    } else {
      r.Print(screen::UpperCase(text), code == 1 ? kBlinkRed : kErrorColour);
      // Code 1 is a virus and counts towards failure in banner mode only; code 2 just leaves a
      // warning.
      if (code == 1 && r.banner_mode) {
        ++r.fail_count;
        r.virus_failed = true;
        if (r.banner.BannerLine < 4)
          r.banner.Add(BannerMarker(), row.ShortName + ": " + RTrim(text));
      }
      if (code == 1 && !r.s.ScannersFromList) r.Beep();
      if (code == 2) r.warning = "VEVOREV WARNING: " + text;
    }
    r.EndLine();
    const std::string log_rec = "SCANLOG." + r.node;
    ScannerLogResult parsed;
    if (r.Exists(log_rec)) {
      parsed = ParseScannerLog(r.ReadLines(log_rec), k, static_cast<int>(code), virus_mode);
      r.Remove(log_rec);
    }
    r.v.LastRunVersion = parsed.Version;
    // Keeps the first version any scanner reports, while LastRunVersion follows each run.
    if (r.v.ScanVersion.empty()) r.v.ScanVersion = parsed.Version;
    for (const auto& f : parsed.Findings) {
      if (!name_found) {
        r.v.VirusName = f.Name;
        r.v.FirstFinder = row.DisplayName;
      }
      name_found = true;
      r.Show(" α "_cp.str() + f.Prefix + f.Name, 4);
      if (virus_mode) {
        result = f.Name;
      } else {
        result = f.Prefix + f.Name;
        // Only the first finding replaces "PASSED"; later ones still show on the page but leave
        // the result alone.
        if (r.v.VirusResult == "PASSED") r.v.VirusResult = screen::UpperCase(f.Prefix + f.Name);
        if (r.banner_mode && r.banner.BannerLine < 4)
          r.banner.Add(VirusMarker(), f.Prefix + f.Name);
      }
    }
    // Comes after the findings, so a name from the log is preferred and the record's text is used
    // only when there was none.
    if (code == 1 && r.v.VirusResult == "PASSED") r.v.VirusResult = text;
    // Trimmed because a log without a version would leave a blank at the end. ScannerList then
    // reads like "F-Prot 2.27, AVP 3.0".
    const std::string with_version = RTrim(row.DisplayName + " " + parsed.Version);
    r.v.ScannerList += (r.v.ScannerList.empty() ? "" : ", ") + with_version;
    // Scanner 10 gets no entry of its own here and appears only in ScannerList.
    if (k <= 9) {
      r.v.Scanners[static_cast<std::size_t>(k)].Result = result;
      r.v.Scanners[static_cast<std::size_t>(k)].NameVersion = with_version;
    }
    ++r.v.ScanCount;
    if (copied) r.RemoveDir(r.temp_dir);
    // Comes last in the loop, so the copy made for scanner 4 is gone and the results are stored
    // before the loop ends.
    if (r.s.StopAfterFirstVirus && name_found) break;
  }
  r.Remove("SCANFAIL." + r.node);
  if (r.v.ScanCount == 1) r.v.OneScannerText = Expanded("|vp |vv scan", r.v);
  if (archive) {
    r.Print("  Deleting Scanned files... ", kInfoColour);
    r.RemoveDir(r.temp_dir);
    r.Print("(ok)", kValueColour);
    r.EndLine();
  } else {
    r.Wait(1);
  }
}

// Looks the uploader up in ULBY.DAT, in either direction and without regard to case. The first
// pair that matches ends the search. In mode UPLOADER it does the same work but prints and logs
// nothing.
void LookUpSignature(Run& r) {
  const bool quiet = r.mode == "UPLOADER";
  if (!quiet) {
    r.EmptyLine();
    r.StepHeading();
    r.Print("Scanning ULBY.DAT... ", kHeadingColour);
    r.log.Line("Scanning ULBY.DAT");
  }
  const std::string file =
      r.s.SignatureDir + (r.s.SignatureDir.empty() || r.s.SignatureDir.back() == '\\' ? "" : "\\") +
      "ULBY.DAT";
  if (!r.Exists(file)) {
    if (!quiet) {
      r.Print("(ERROR!)", kErrorColour);
      r.EndLine();
    }
    return;
  }
  const std::vector<std::string> lines = r.ReadLines(file);
  const std::string who = screen::UpperCase(r.v.Uploader);
  // The file holds pairs of lines, name then signature; a last line without a partner is ignored.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& name = lines[i];
    const std::string& sig = lines[i + 1];
    // The uploader is already given as a signature: Uploader stays, and the plain name is kept
    // beside it. Testing this first keeps a signature from being replaced when both lines of a
    // pair are alike.
    if (screen::UpperCase(sig) == who) {
      r.v.UploaderPlain = name;
      if (!quiet) {
        r.Print("(Converted)", kHeadingColour);
        r.EndLine();
      }
      return;
    }
    if (screen::UpperCase(name) == who) {
      r.v.Uploader = sig;
      if (!quiet) {
        r.Print("(Found)", kHeadingColour);
        r.EndLine();
        r.Show("» Signature: "_cp.str() + sig, kInfoColour, false);
        r.log.Line("ULBY: Changed Uploader to " + sig);
      }
      return;
    }
  }
  if (!quiet) {
    r.Print("(No Match)", kValueColour);
    r.EndLine();
  }
}

}  // namespace lab
