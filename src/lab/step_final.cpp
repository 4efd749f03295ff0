// The uploader line and the final stage: privileged uploaders, the
// failure banner file, the verdict and the failure action.
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "lab/run_state.h"
#include "screen/format.h"
#include "screen/prompts.h"
#include "screen/text_case.h"

namespace lab {

namespace {

std::string RTrim(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Keeps the uploader and extra lines from being added when the description already has them.
// Trailing spaces do not matter, but case does.
bool InTable(const Run& r, const std::string& line) {
  for (int i = 0; i < r.desc_count && static_cast<std::size_t>(i) < r.desc.size(); ++i) {
    if (RTrim(r.desc[static_cast<std::size_t>(i)]) == RTrim(line)) return true;
  }
  return false;
}

void AppendResult(Run& r, const std::string& line) {
  dos::TextWriter out(r.ui.fs, "Results.krx", dos::TextWriter::Mode::kAppend);
  out.WriteLine(line);
  out.Close();
  ++r.result_lines;
}

// " - Confirm (Y/N)?": Y, N or Esc; other keys are ignored. True = go on.
bool Confirm(Run& r) {
  r.Beep();
  r.Print(" - Confirm (Y/N)?", kValueColour);
  for (;;) {
    const std::string key = screen::GetKey(r.ui);
    if (key == "Y") return true;
    if (key == "N" || key == "\x1b") return false;
  }
}

// Copies first and deletes afterwards. `dir` must come without a trailing backslash, since one is
// added here; FinalStage strips it.
void MoveFile(Run& r, std::string dir) {
  if (dir.empty()) return;
  // A file already in the target directory is left alone; otherwise it would be copied onto itself
  // and then deleted.
  if (dir + "\\" + r.name == r.file) return;
  const std::string msg = "Moving " + r.file + " to " + dir;
  r.EndLine();
  r.Show(msg, kInfoColour);
  r.Shell("COPY " + r.file + " " + dir + " >NUL");
  r.Hook("move");
  const std::string target = dir + "\\" + r.name;
  // The original goes only when the copy exists with the same size. A negative size counts as a
  // failed copy, and the file then stays where it was.
  if (r.SizeOf(target) >= 0 && r.SizeOf(target) == r.SizeOf(r.file)) {
    r.Remove(r.file);
  } else {
    r.Show("ERROR MOVING FILE!!!", kErrorColour);
  }
}

}  // namespace

void UploaderLine(Run& r) {
  const bool runs = r.mode == "UPLOADER" || r.numbered || r.banner_mode;
  if (!runs || !r.s.WriteUploaderLine || r.a.Uploader.empty()) return;
  screen::ConvertCase(r.v.Uploader, 1, 1);
  if (!r.s.SignatureDir.empty()) LookUpSignature(r);
  std::string line = r.s.UploaderTemplate;
  // This test must come before Expanded, which works on the codes in the line. A template without
  // the name code, in either case, gets the uploader's name at its end.
  if (screen::UpperCase(line).find("|NM") == std::string::npos) line += r.v.Uploader;
  line = Expanded(line, r.v);
  if (!InTable(r, line)) AppendResult(r, line);
  if (!RTrim(r.a.ExtraLine).empty() && !InTable(r, r.a.ExtraLine)) AppendResult(r, r.a.ExtraLine);
}

void FinalStage(Run& r, bool verdict) {
  // Runs before the banner file and the verdict because a match clears both the reasons and
  // fail_count: no ZOLTFAIL.TXT is written and the file passes.
  if (r.banner.HasReasons() && !r.s.PrivilegedUsers.empty() && r.Exists(r.s.PrivilegedUsers)) {
    const std::string who = screen::UpperCase(r.v.UploaderPlain);
    for (const auto& l : r.ReadLines(r.s.PrivilegedUsers)) {
      const std::string u = screen::UpperCase(l);
      // Without the empty check, a blank line in the list would match an uploader with no name.
      if (!u.empty() && u == who) {
        r.Show("Uploader in Privileged User list", kInfoColour);
        r.banner.Reset();
        r.fail_count = 0;
        break;
      }
    }
  }
  if (r.banner.HasReasons() && r.banner_mode) {
    dos::TextWriter out(r.ui.fs, "ZOLTFAIL.TXT");
    for (int i = 1; i <= 5; ++i) out.WriteLine(RTrim(r.banner.Lines[static_cast<std::size_t>(i)]));
    out.Close();
  }
  // The banner file above is written even without a verdict, but the fail action below is then not
  // carried out.
  if (!verdict) return;
  r.EmptyLine();
  r.StepHeading();
  if (r.fail_count == 0) {
    const std::string text = "√ FILE PASSED"_cp.str();
    r.Print(text, kLabelColour);
    r.EndLine();
    r.Log(text);
    return;
  }
  const std::string text = r.fail_count > 1
                               ? "FILE FAILED" + screen::NumberText(r.fail_count) + " TESTS!"
                               : "FILE FAILED";
  r.Print(text, kErrorColour);
  // The verdict is in the log before anything happens to the file.
  r.Log(text);
  // A move to a directory named "delete" is a delete, as the line is
  // compared upper-cased.
  const bool remove = r.s.FailAction == startup::FailActionKind::kDelete ||
                      (r.s.FailAction == startup::FailActionKind::kMove &&
                       screen::UpperCase(r.s.FailDir) == "DELETE");
  if (r.s.FailAction == startup::FailActionKind::kNone) {
    r.EndLine();
    return;
  }
  r.Print(" - ", kErrorColour);
  // Outside banner mode there is no question, and the action is carried out at once. A refused
  // question leaves the file where it is.
  const bool ask = r.s.ConfirmFailAction && r.banner_mode;
  if (remove) {
    r.Print("DELETE " + r.file, kErrorColour);
    if (!ask || Confirm(r)) {
      r.Log("DELETE " + r.file);
      r.Remove(r.file);
    }
    r.EndLine();
    return;
  }
  std::string dir = r.s.FailDir;
  // "C:\BAD\" becomes "C:\BAD", the form MoveFile expects; a lone backslash is kept.
  if (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
  if (ask) {
    r.Print("MOVE to " + dir, kErrorColour);
    if (!Confirm(r)) {
      r.EndLine();
      return;
    }
  }
  MoveFile(r, dir);
}

}  // namespace lab
