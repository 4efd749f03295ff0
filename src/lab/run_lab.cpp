// The pipeline: prepare, header, the steps in their order with their
// gates, the final stage and the clean-up. The steps live in files of
// their own (step_*.cpp).
#include "lab/run_lab.h"

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "lab/member_list.h"
#include "lab/name_pattern.h"
#include "lab/run_state.h"
#include "screen/colour_codes.h"
#include "screen/format.h"
#include "screen/text_case.h"
#include "startup/fatal_error.h"

namespace lab {

bool IsBannerMode(std::string_view m) {
  return m == "ZOLT" || m == "P" || m == "O" || m == "VIRUS";
}
bool IsNumberedMode(std::string_view m) {
  return m == "G" || m == "P";
}
bool TextScanAllowed(std::string_view m) {
  return m != "TEST" && m != "VIRUS" && m != "UPLOADER";
}

std::string StepString(std::string_view mode, const std::string& options) {
  if (mode == "G" || mode == "F") return std::string(9, '-');
  if (mode == "O") return options;
  std::string s;
  for (int i = 0; i < 9; ++i) s += "√"_cp.str();
  return s;
}

namespace {

// Splits at every single blank: two blanks in a row give an empty word between them, and an empty
// line gives one empty word. The "<=" lets a trailing blank yield a last empty word.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i <= line.size()) {
    std::size_t b = line.find(' ', i);
    if (b == std::string::npos) b = line.size();
    out.push_back(line.substr(i, b - i));
    i = b + 1;
  }
  return out;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void DrawHeader(Run& r) {
  auto& vid = r.ui.video();
  vid.Colour(3, 0);
  vid.Cls();
  r.Print("▄"_cp.str() + std::string(21, static_cast<char>(0xdc)), 15);
  r.Print("▄"_cp.str(), 7);
  r.EndLine();
  r.Print("█"_cp.str(), 15);
  r.Print(" ≡  VEVOREV v0.71  ≡ "_cp.str(), 0, 7);
  r.Print("█"_cp.str(), 8);
  r.EndLine();
  r.Print("▀"_cp.str(), 7);
  r.Print(std::string(22, static_cast<char>(0xdf)), 8);
  r.EndLine();
}

void ReadPrevDesc(Run& r) {
  r.prev.clear();
  if (r.Exists("PREVDESC.KRX")) {
    for (auto& l : r.ReadLines("PREVDESC.KRX")) {
      if (r.prev.size() >= 60) break;
      r.prev.push_back(l);
    }
  }
  // desc gets at least one line, while desc_count stays 0 to tell that no description has been
  // built yet.
  r.desc = r.prev.empty() ? std::vector<std::string>{"NONE FOUND"} : r.prev;
  r.desc_count = 0;
}

// Template width and whether it was applied before (its lines already in
// the previous description).
void ReadTemplate(Run& r) {
  r.template_exists = !r.a.Template.empty() && r.Exists(r.a.Template);
  if (!r.template_exists) return;
  bool applied = false;
  int width = TemplateWidth(r.ReadLines(r.a.Template), r.prev.empty() ? "" : r.prev[0],
                            !r.prev.empty(), applied);
  r.template_applied = applied;
  // A negative width means the template sets none, and the caller's Width stands. Otherwise the
  // caller's own argument is changed, as r.a refers to it.
  if (width >= 0) r.a.Width = width;
}

// Derives the name fields from r.file: "C:\FILES\GAME.ZIP" gives name "GAME.ZIP", path "C:\FILES"
// and extension ".ZIP", dot included. It must run again whenever r.file changes, which is why it
// opens each pass of the loop in RunLab.
void SplitFile(Run& r) {
  const auto sep = r.file.rfind('\\');
  if (sep == std::string::npos) {
    r.name = r.file;
    r.path = r.ui.fs.CurrentDir();
  } else {
    r.name = r.file.substr(sep + 1);
    r.path = r.file.substr(0, sep);
  }
  r.v.FileName = r.name;
  r.v.FullPath = r.file;
  r.v.FilePath = r.path + "\\";
  auto dot = r.file.find('.');
  r.ext = dot == std::string::npos ? "" : screen::UpperCase(r.file.substr(dot));
}

// Patterns are tried against the bare name, so SplitFile has to run first. An unset, missing or
// unreadable list blocks nothing.
bool Blacklisted(Run& r) {
  const std::string& list = r.s.Blacklist;
  if (list.empty() || !r.Exists(list)) return false;
  for (const auto& l : r.ReadLines(list)) {
    if (!Trim(l).empty() && MatchNamePattern(Trim(l), r.name)) return true;
  }
  return false;
}

void EarlyFailure(Run& r, const std::string& reason) {
  r.banner.Add(BannerMarker(), reason);
  ++r.fail_count;
  r.Show(reason, kErrorColour);
  r.v.TestResult = reason;
  // After a conversion the loop starts over, so a type from the earlier pass may still be set
  // here; the reset drops it.
  r.type = FileTypeResult{};
}

// Copies at least one line but no more than desc holds: a count of 0 with "NONE FOUND" copies that
// line, a count of 5 with three lines copies three.
void SyncDescription(Run& r) {
  r.v.Description.assign(
      r.desc.begin(),
      r.desc.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(r.desc.size()),
                                                std::max(r.desc_count, 1)));
}

}  // namespace

void RunLab(screen::Ui& ui, LabArgs& a, const LabHooks& hooks) {
  // Has to precede the construction of Run, whose constructor dereferences Config.
  if (a.Config == nullptr) return;
  Run r(ui, a, hooks);
  // The out arguments are reset first, so that a run ending early does not hand back values of a
  // previous call.
  a.Replaced = 0;
  a.DizDate = "00-00-00";
  const std::string node_suffix = "." + r.node;

  // 1. Prepare.
  r.Remove("UPDESC.KRX");
  // Result files of an earlier run go before anything is appended. PREVDESC.KRX is input and is
  // deleted only in the clean-up.
  r.Remove("RESULTS.KRX");
  ReadPrevDesc(r);
  r.zip_packer = ZipPacker(r.s.ZipWithTilde);
  std::vector<std::string> w = Words(a.CommandLine);
  r.home = w.size() > 0 ? w[0] : "";
  if (r.home.empty() || r.home.back() != '\\') r.home += "\\";
  r.mode = w.size() > 1 ? w[1] : "";
  r.file = w.size() > 2 ? screen::UpperCase(w[2]) : "";
  r.banner_mode = IsBannerMode(r.mode);
  r.numbered = IsNumberedMode(r.mode);
  r.text_scan = TextScanAllowed(r.mode);
  r.v.DateFormat = static_cast<int>(screen::NumberValue(r.L(24)));
  r.v.NodeId = r.node;
  const std::string date = ui.clock().DateText();  // MM-DD-YYYY
  // Moves the two-digit year to the front: "03-15-2024" becomes "24-03-15".
  r.v.TodayYmd = date.substr(8, 2) + "-" + date.substr(0, 5);
  r.v.TimeHhMm = ui.clock().TimeText();

  // 2. Header.
  if (r.mode != "UPLOADER") DrawHeader(r);

  // 3. The ad-text list.
  if (!r.s.AdTextList.empty() && !r.Exists(r.s.AdTextList)) {
    r.Print("■ "_cp.str() + screen::UpperCase(r.s.AdTextList) + " NOT FOUND!", kErrorColour);
    r.EndLine();
    r.text_scan = false;
  }
  // False for a blank list name too, a case in which text_scan stays on; type detection therefore
  // asks for both flags.
  const bool ad_text = !r.s.AdTextList.empty() && r.Exists(r.s.AdTextList);

  // 4. Result texts, template, width, steps, uploader.
  r.v.TestResult = r.s.TestIntegrity ? "PASSED" : "OFF";
  r.v.AgeResult = r.s.MaxAgeDays == 0 ? "OFF" : "PASSED";
  r.v.VirusResult = r.s.VirusScan == startup::VirusScanMode::kOff ? "OFF" : "PASSED";
  r.v.DupeResult = r.s.DuplicateChecker == startup::DuplicateCheckerKind::kOff ? "OFF" : "PASSED";
  r.age_rule = r.L(20).empty() ? "NEW" : r.L(20);
  // Mode F keeps the template the caller passed. ReadTemplate must follow ReadPrevDesc, because it
  // compares the template with the previous description.
  if (r.mode != "F") a.Template = r.s.DescTemplate;
  ReadTemplate(r);
  r.steps = StepString(r.mode, a.Options);
  r.v.Uploader = a.Uploader;
  r.v.UploaderPlain = a.Uploader;
  // Strips in place, so v.Uploader keeps its colour codes and only the plain copy loses them.
  screen::StripColourCodes(r.v.UploaderPlain);
  SyncDescription(r);

  bool verdict = false;
  bool early_failure = false;
  r.log.SetActive(r.s.KeepLog && r.mode != "VIRUS" && r.mode != "UPLOADER");
  try {
    // This mode writes the uploader line and nothing else. The directory names stay empty, which
    // makes the RemoveDir calls of the clean-up do nothing.
    if (r.mode == "UPLOADER") {
      UploaderLine(r);
    } else {
      // 6. The run line.
      r.EmptyLine();
      r.StepHeading();
      r.Print("Processing ", kHeadingColour);
      r.Print(r.file, kLabelColour);
      r.Print(" (Local)", kValueColour);
      r.EndLine();
      r.log.RunLine(r.file);
      const auto mem = startup::MeasureMemory().largest_free;
      r.Print("  Available Memory:" + screen::NumberText(static_cast<double>(mem)) + " Bytes",
              kInfoColour);
      r.EndLine();
      static const char* kFormats[] = {"U.S. (MM-DD-YY)", "European (DD-MM-YY)",
                                       "Japanese (YY-MM-DD)"};
      // An unknown format is displayed as U.S.; v.DateFormat itself keeps its value.
      const int df = r.v.DateFormat >= 0 && r.v.DateFormat <= 2 ? r.v.DateFormat : 0;
      r.Print(std::string("  Country Date Format: ") + kFormats[df], kInfoColour);
      r.EndLine();
      const std::string base =
          r.s.TempDrive.empty() ? ui.fs.CurrentDir() : r.s.TempDrive.substr(0, 1) + ":";
      // A current directory such as "C:\" already ends in a backslash, whereas a temp drive "D"
      // gives "D:" and needs one: "D:\ZLTTMP1" for node "1".
      const std::string sep = base.back() == '\\' ? "" : "\\";
      r.temp_dir = base + sep + "ZLTTMP" + r.node;
      r.work_dir = base + sep + "ZLTWRK" + r.node;
      // What a killed run left behind goes first, so nothing grows.
      r.RemoveDir(r.temp_dir);
      r.RemoveDir(r.work_dir);
      r.Remove("ZOLTFAIL.TXT");

      bool ended = false;  // straight to the final stage
      // One pass is the rule. Only a conversion that returns true starts another, so the new file
      // goes through the blacklist, the extension test and type detection again.
      for (;;) {
        // 7. (restart point)
        SplitFile(r);
        // 8. Blacklist.
        if (Blacklisted(r)) {
          EarlyFailure(r, "FILE HAS BEEN BLACKLISTED!!!");
          ended = early_failure = true;
          break;
        }
        // 9. Extension, empty or missing file.
        if (r.SizeOf(r.file) <= 0) {
          r.Show("  No Files Found!... (Exiting)", kErrorColour, true, false);
          ended = true;
          break;
        }
        // 10. Rejected format.
        if (r.ext.size() > 3 && !r.s.RejectedExtensions.empty() &&
            screen::UpperCase(r.s.RejectedExtensions).find(r.ext) != std::string::npos) {
          EarlyFailure(r, "REJECTED FORMAT!!! [" + r.ext + "]");
          ended = early_failure = true;
          break;
        }
        // 11. Type detection.
        r.Hook("detect");
        {
          // The inner block ends the life of src before any step can change or replace the file.
          HostFileSource src(ui.fs.HostPath(r.file));
          r.type = DetectFileType(src, r.ext, ad_text && r.text_scan);
        }
        DetectType(r);
        if (r.type.SpannedZip) {
          r.warning = "■ WARNING! - UNABLE TO TEST ZIP BACKUP"_cp.str();
          r.Show(r.warning, kErrorColour, true, false);
          if (r.mode == "G" || r.banner_mode) r.Wait(1);
          // With ended set but not early_failure, the run skips the checks, the scan, the
          // description and the uploader line, and goes to the final stage.
          ended = true;
          break;
        }
        r.past_detection = true;
        // Leaves the loop with ended still false, so the virus scan and the description follow,
        // but not integrity, age, duplicates or the final stage.
        if (r.mode == "VIRUS") break;
        // 12. [1] Integrity.
        bool to_checks = false;
        if (r.Step(1) && r.type.FileType != -1) {
          r.last_step = 1;
          r.Hook("step 1");
          to_checks = !IntegrityTest(r);
        }
        if (r.type.FileType >= 100) to_checks = true;
        // 13. [2] Conversion.
        if (!to_checks && r.Step(2)) {
          r.last_step = 2;
          r.Hook("step 2");
          if (ConvertFile(r)) continue;
        }
        // 14. Members, ad removal, archive information.
        if (!to_checks && r.IsArchive()) {
          ListMembers(r);
          // Step 3 has work only if at least one source of removals is configured: the zap list,
          // the ad-text list or the high-name option.
          if (r.Step(3) &&
              !(r.s.ZapList.empty() && r.s.AdTextList.empty() && !r.s.DeleteHighNames)) {
            r.last_step = 3;
            r.Hook("step 3");
            RemoveBbsAds(r);
          }
          // Comes after the ad removal, so it works on the archive as step 3 left it.
          GatherArchiveInfo(r);
          if (r.members.empty()) {
            r.Show("  No Files Found!... (Exiting)", kErrorColour, true, false);
            // Withdraws the flag set after detection, so an archive without members gets no
            // verdict.
            r.past_detection = false;
            ended = true;
            break;
          }
          r.Show(Expanded("Files: |#f, New: |nf, Old: |of", r.v), kInfoColour);
          r.Remove("filelist" + node_suffix);
        }
        break;
      }
      if (!ended && r.mode != "VIRUS") {
        // 15. [4] Age, [5] duplicates.
        if (r.Step(4) && r.IsArchive()) {
          r.last_step = 4;
          r.Hook("step 4");
          EnforceAgeStep(r);
        }
        // Unlike the age step, this one does not ask for an archive, so single files are checked
        // too.
        if (r.Step(5) && r.s.DuplicateChecker != startup::DuplicateCheckerKind::kOff) {
          r.last_step = 5;
          r.Hook("step 5");
          CheckDuplicates(r);
        }
      }
      if (!ended) {
        // 16. [6] Virus scan.
        r.last_step = 6;
        r.Hook("step 6");
        ScanForViruses(r);
        // 17. Description.
        r.Hook("description");
        BuildDescription(r);
        // v.Description is a copy of desc and would otherwise still hold the text taken before the
        // description was built.
        SyncDescription(r);
      }
      if (r.mode != "VIRUS") {
        // 18. Uploader line (after an early failure the run resumes here;
        // an empty file or a spanned ZIP goes straight to the final stage).
        if (!ended || early_failure) {
          UploaderLine(r);
          if (r.s.ReserveLineAndBlank && r.result_lines > 0) {
            dos::TextWriter out(ui.fs, "Results.krx", dos::TextWriter::Mode::kAppend);
            out.WriteLine(" ");
            out.Close();
          }
        }
        // 19. Archives: macro file, comment, added files.
        if (!ended && r.IsArchive()) {
          if (r.Step(7)) {
            r.last_step = 7;
            r.Hook("step 7");
            TranslateMacroFile(r);
          }
          // The steps run in the order 7, 9, 8, so last_step names the step under way, not the
          // highest one reached.
          if (r.Step(9)) {
            r.last_step = 9;
            r.Hook("step 9");
            AddArchiveComment(r);
          }
          if (r.Step(8)) {
            r.last_step = 8;
            r.Hook("step 8");
            AddBbsAds(r);
          }
        }
        // 20. Final stage.
        verdict = (r.mode == "ZOLT" || r.mode == "P") && r.past_detection;
        r.Hook("final");
        FinalStage(r, verdict);
      }
    }
  } catch (const dos::Error& e) {
    // The text joins the error number, a slash, the last step started and the command note, so a
    // failure can be traced to its step.
    std::string msg = "■ FATAL ERROR:"_cp.str() + screen::NumberText(e.number()) + "/" +
                      std::to_string(r.last_step) + r.command_note +
                      " (MEM=" + std::to_string(startup::MeasureMemory().largest_free) + ")";
    try {
      // Guarded on its own, because the trouble that ended the run may hit the log as well; the
      // message must still reach the screen. Show is then told not to log it again.
      r.Log(msg);
    } catch (const dos::Error&) {
    }
    r.Beep();
    r.Show(msg, kErrorColour, false, false);
    r.Wait(1);
  }
  // 21. Clean-up.
  r.RemoveDir(r.temp_dir);
  // Reached after success and after a caught dos::Error alike, as the handler does not rethrow.
  r.RemoveDir(r.work_dir);
  ui.video().Colour(7, 0);
  // Left behind, it would be read by the next run as the previous description of another file.
  r.Remove("PREVDESC.KRX");
  ui.console.Present();
}

}  // namespace lab
