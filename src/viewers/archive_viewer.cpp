/*
 * Lists the members of an archive in a pane and acts on them by building command lines for
 * external archivers and running them through the shell. RunViewer starts a Viewer, whose Run
 * detects the archiver, loads the listing from its redirected output and passes keys to the pane
 * and then to Handle. The ArchiverRow decides commands and argument order, so it must be set
 * before the listing is loaded. Operations on tagged members pass the names in temp.txt.
 * ViewByType picks a way to show files that are not archives.
 */
#include "viewers/archive_viewer.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/outside_runs.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/wait.h"
#include "screen/window.h"
#include "tools/archive_checks.h"
#include "tools/shell_on_screen.h"
#include "video/keys.h"
#include "viewers/archiver_rows.h"
#include "viewers/viewer_listing.h"
#include "viewers/viewer_pane.h"

namespace viewers {

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Starts at the first dot after the last separator, so "C:\X\A.B.C" gives ".B.C"; without a dot
// the result is empty.
std::string Extension(const std::string& name) {
  std::size_t slash = name.find_last_of("\\/:");
  std::size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  return dot == std::string::npos ? "" : screen::UpperCase(name.substr(dot));
}

std::string BaseOf(const std::string& name) {
  std::size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

// The add command the E key uses, by the archive's extension.
std::string AddCommandFor(const std::string& file, const ArchiverRow& zip) {
  std::string ext = LastFour(file);
  if (ext == ".ARC") return "pkpak -a";
  if (ext == ".ARJ") return "arj a -y";
  if (ext == ".LZH") return "lha a /m /n1";
  if (ext == ".PAK") return "pak a /wa";
  if (ext == ".RAR") return "rar a -ep -y";
  return zip.add;
}

std::string ScannerLine(const ViewerInputs& in, const std::string& target) {
  auto rtrim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  return rtrim(in.scanner_dir) + " " + rtrim(in.scanner_command) + " " + target;
}

namespace {

const std::vector<std::string> kPickList = {
    "\x10 Tag file (Spacebar)", "Add file to Archive", "BBS Ad => ZAP List",    "CRC # => ZAP List",
    "Delete tagged file(s)",    "Edit text file",      "File => Protect List",  "List text file",
    "Play MOD or VOC file",     "Run/Execute file",    "SCAN file for Virus",   "Type text file",
    "Uncompress archive",       "View text/ANSi/GIF",  "Xtract tagged file(s)", "ZAP All BBS Ad(s)",
    "Quit Archive Viewer"};

// Holds one session on one archive; an archive found inside it gets a Viewer of its own, with its
// own copy of the inputs.
class Viewer {
 public:
  Viewer(screen::Ui& ui, ViewerInputs in) : ui_(ui), in_(std::move(in)) {
    pane_.look.title = "« ARCHIVE VIEWER »"_cp.str();
    pane_.look.background = 0;
    pane_.look.cursor_background = 1;
    // Each \xb3 is a literal of its own: joined to "F1", the hex escape would take in the F and
    // the 1 as further digits.
    pane_.look.keys = std::string(" ") + "\x18\x19" + "\xb3" + "F1=Help" + "\xb3" + "Space=Tag" +
                      "\xb3" + "<A>dd" + "\xb3" + "<D>el" + "\xb3" + "<E>dit" + "\xb3" + "<L>ist" +
                      "\xb3" + "<T>ype" + "\xb3" + "<V>iew";
    pane_.look.picks = kPickList;
    pane_.look.width = 100;
    pane_.taggable = [this](int i) { return Member(i); };
    pane_.size_of = [this](int i) { return SizeOf(Line(i), row_); };
  }
  // The pane's callbacks capture this; in a copy they would still point to the first object.
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  ViewerEnd Run() {
    int number = DetectArchiver(ui_.fs, in_.path + in_.file);
    // Mode 3 unpacks without a listing: an archiver with no row ends as done, and a cancelled
    // question ends as stop.
    if (in_.mode == 3) {
      row_ = ArchiverRowOf(number, in_.pkzip_tilde);
      if (row_.number == 0) return ViewerEnd::kDone;
      return Uncompress(true) ? ViewerEnd::kDone : ViewerEnd::kStop;
    }
    if (number == 0) {
      // Not an archive: shown by its type, and that is all.
      ViewByType(ui_, in_, in_.path + in_.file, false);
      return ViewerEnd::kDone;
    }
    row_ = ArchiverRowOf(number, in_.pkzip_tilde);
    Load();
    Draw();
    while (true) {
      std::string key = NextPaneKey(ui_, pane_);
      if (key == "\x1b" || key == "Q") break;
      // The pane gets each key first; only what it doesn't take reaches Handle. Esc and Q are
      // tested before both, so they leave from here.
      if (HandlePaneKey(ui_, pane_, key)) continue;
      Handle(key);
    }
    screen::DeleteFile(ui_, "Zipdir.txt");
    screen::DeleteFile(ui_, "Temp.txt");
    return ViewerEnd::kDone;
  }

 private:
  std::string Archive() const { return in_.path + in_.file; }
  // Ends in a backslash so names can be appended directly: "C:\" gives "C:\ZLTWORK\", "C:\BBS"
  // gives "C:\BBS\ZLTWORK\". CurrentDir must not be empty, since back() is taken of it.
  std::string WorkDir() const {
    std::string cwd = ui_.fs.CurrentDir();
    return cwd + (cwd.back() == '\\' ? "" : "\\") + "ZLTWORK\\";
  }
  std::string CurrentDirSlash() const {
    std::string cwd = ui_.fs.CurrentDir();
    return cwd + (cwd.back() == '\\' ? "" : "\\");
  }
  int Count() const { return PaneCount(pane_); }
  std::string& Line(int i) { return pane_.listing.lines[static_cast<std::size_t>(i)]; }
  bool Member(int i) const { return IsMemberLine(pane_.listing, i, row_); }

  void Load() {
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run(row_.list + " " + Archive() + " >zipdir.txt");
    }
    std::vector<std::string> out;
    try {
      // A missing or unreadable listing leaves out empty, and the pane then gets a listing built
      // from no lines.
      if (ui_.fs.Exists("zipdir.txt")) out = dos::ReadAllLines(ui_.fs, "zipdir.txt");
    } catch (const dos::Error&) {
    }
    pane_.listing = BuildListing(out, row_);
    pane_.tagged_bytes = 0;
    // The first listing starts on the first member; a reload keeps the
    // cursor where it was, within the new listing.
    const int first = pane_.listing.first_file_line >= 0 ? pane_.listing.first_file_line : 0;
    int& cursor = pane_.cursor;
    if (!loaded_) cursor = first;
    loaded_ = true;
    // With no lines this gives -1, which the next test turns back into first; with 5 lines a
    // cursor of 7 becomes 4.
    if (cursor >= Count()) cursor = Count() - 1;
    if (cursor < 0) cursor = first;
    if (pane_.top > cursor) pane_.top = cursor;
  }

  void Draw() { DrawPane(ui_, pane_); }

  // The tagged-name list "temp.txt"; returns the number of names.
  int WriteTaggedList() {
    int n = 0;
    try {
      dos::TextWriter w(ui_.fs, "temp.txt");
      for (int i : PaneTaggedLines(pane_)) {
        w.WriteLine(ListFileName(MemberNameOf(Line(i), row_)));
        // Takes each written member off the tagged total. DeleteTagged therefore saves the total
        // before the call and puts it back if the user declines.
        pane_.tagged_bytes -= SizeOf(Line(i), row_);
        ++n;
      }
      w.Close();
    } catch (const dos::Error&) {
      return 0;
    }
    if (pane_.tagged_bytes < 0) pane_.tagged_bytes = 0;
    return n;
  }

  // The member name of the cursor line, "" (with a beep) when it is none.
  std::string CursorMember() {
    if (!Member(pane_.cursor)) {
      screen::Beep(ui_);
      return {};
    }
    return MemberNameOf(Line(pane_.cursor), row_);
  }

  void StatusText(const std::string& text) {
    std::string s = text;
    // Pads or cuts to 79, so older text is covered and the last column stays untouched.
    s.resize(79, ' ');
    screen::PrintAt(ui_, PaneStatusRow(ui_), 1, s, 15, 1);
  }

  // Extracts one member to `target`; returns the extracted file's DOS path.
  std::string ExtractOne(const std::string& member, std::string target) {
    // Row 5 uses the current directory whatever the caller asked for; SingleMember makes the same
    // switch when it checks for an existing file.
    if (row_.number == 5) target = CurrentDirSlash();
    StatusText(" «Extracting» "_cp);
    std::string cmd;
    // Rows 2 and 3 put the target before the member and use the extract_all command; the others
    // use extract_one with the member first.
    if (row_.number == 2 || row_.number == 3) {
      cmd = row_.extract_all + " " + Archive() + " " + target + " " + member + " >NUL";
    } else {
      cmd = row_.extract_one + " " + Archive() + " " + member + " " + target + " >NUL";
    }
    // The member's name comes from the archive: it must not become a pipe.
    ui_.shell.Run(cmd, {member});
    // Directories in the member's name are dropped: "DOCS/A.TXT" gives target plus "A.TXT".
    // Whether the file is there is for the caller to test.
    return target + BaseOf(member);
  }

  bool Handle(const std::string& key) {
    if (key == video::Extended(video::scan::kF1)) {
      screen::ShowHelp(ui_, 151);
      Draw();
      return true;
    }
    if (key == video::CtrlKey('C')) {
      tools::TestArchive(ui_, in_.path, in_.file);
      Draw();
      return true;
    }
    if (key == video::CtrlKey('E')) {
      if (!in_.text_editor.empty() && !in_.zap_list.empty())
        ui_.shell.Run(in_.text_editor + " " + in_.zap_list);
      Draw();
      return true;
    }
    if (key == video::CtrlKey('S')) {
      SortZapList();
      Draw();
      return true;
    }
    if (key == "\r" || key == "T" || key == "V" || key == "P" || key == "R" || key == "L" ||
        key == "E") {
      SingleMember(key == "\r" ? "T" : key);
      Draw();
      return true;
    }
    // The comma operator runs the action, then Draw, and returns the last value, true; the lines
    // below do the same.
    if (key == "U") return Uncompress(false), Draw(), true;
    if (key == "X") return ExtractTagged(), Draw(), true;
    if (key == "S") return ScanTagged(), Draw(), true;
    if (key == "A") return AddFile(), Draw(), true;
    if (key == "D") return DeleteTagged("DELETE File(s)"), Draw(), true;
    if (key == "Z") return ZapAds(), Draw(), true;
    if (key == "B" || key == "C" || key == "F") return AddToList(key[0]), Draw(), true;
    return false;
  }

  // Extracts the member under the cursor, lets the key act on the file, then marks the line as
  // viewed and cleans up.
  void SingleMember(const std::string& key) {
    std::string member = CursorMember();
    if (member.empty()) return;
    std::string ext = Extension(member);
    // An extension that begins with .A0, such as .A01, counts as an archive too.
    bool archive_member = IsArchiveExtension(ext) || ext.rfind(".A0", 0) == 0;
    // T, L and E, .PCB members and archives opened with V use the work directory; the rest go to
    // the current one.
    bool to_work =
        key == "T" || key == "L" || key == "E" || ext == ".PCB" || (key == "V" && archive_member);
    if (key == "E" && in_.text_editor.empty()) return screen::Beep(ui_);
    std::string target = to_work ? WorkDir() : CurrentDirSlash();
    std::string check = (row_.number == 5 ? CurrentDirSlash() : target) + BaseOf(member);
    // Must be asked before ExtractOne, since a successful extraction would make the answer true.
    bool existed = ui_.fs.Exists(check);
    std::string file = ExtractOne(member, target);
    // The shell command's outcome isn't read; a missing file is what shows that the extraction
    // failed.
    if (!ui_.fs.Exists(file)) {
      screen::Beep(ui_);
      return;
    }
    bool remove = true;
    // A .PCB member ends up here with any key, so the branches below never see one.
    if (key == "T" || ext == ".PCB") {
      if (IsAnsiExtension(ext)) {
        ui_.video().Colour(7, 0);
        ui_.video().ClsScreen();
        {
          tools::ShellOnScreen on_screen(ui_);
          ui_.shell.Run("type " + file, {file});
        }
        screen::PrintAt(ui_, PaneStatusRow(ui_), 32, "« End of file »"_cp, 15, 0);
        ui_.console.WaitKey();
      } else {
        ShowTextFile(ui_, file);
      }
    } else if (key == "R") {
      ui_.shell.Run(file, {file});
    } else if (key == "L") {
      if (!in_.list_command.empty()) ui_.shell.Run(in_.list_command + " " + file, {file});
    } else if (key == "V" && archive_member) {
      ViewerInputs nested = in_;
      nested.mode = 1;
      nested.path = WorkDir();
      nested.file = BaseOf(member);
      Viewer(ui_, nested).Run();
      Load();
    } else if (key == "V" || key == "P") {
      // False means the file turned out to be an archive despite its extension, so it is opened in
      // a nested Viewer.
      if (!ViewByType(ui_, in_, file, true)) {
        ViewerInputs nested = in_;
        nested.path = target;
        nested.file = BaseOf(member);
        Viewer(ui_, nested).Run();
        Load();
      }
      // After V or P, a file of that name that was there before is kept.
      remove = !existed;
    } else if (key == "E") {
      ui_.shell.Run(in_.text_editor + " " + file, {file});
      screen::OpenPromptWindow(ui_, 4);
      const int row = ui_.state.PromptRowOffset + 13;
      if (screen::AskYesNo(ui_, "Add edited file to archive?", 30, row).yes) {
        // The command goes by the archive's extension, with archiver 1 as fallback: a ".RAR"
        // archive gets "rar a -ep -y".
        ui_.shell.Run(AddCommandFor(in_.file, ArchiverRowOf(1, in_.pkzip_tilde)) + " " + Archive() +
                          " " + file + " >NUL",
                      {file});
        screen::DeleteFile(ui_, file);
        Load();
        // Returns early: the file is gone and the listing is new, so neither step at the end
        // applies.
        return;
      }
    }
    // A reload may have left an empty listing with the cursor on 0, so the index is tested first.
    if (pane_.cursor < Count()) Line(pane_.cursor)[0] = kViewedMark;
    if (remove) screen::DeleteFile(ui_, file);
  }

  // The path window of U and X; "" after Esc (or an empty answer in mode 3).
  bool AskViewerPath(const std::string& title, bool mode3, std::string& target,
                     std::string& command) {
    const int r = ui_.state.PromptRowOffset;
    const auto answer =
        AskPanePath(ui_, "« "_cp.str() + title + " »"_cp.str(), mode3 ? "ABORT" : in_.path);
    if (!answer) return false;
    target = *answer;
    if (target.empty()) {
      // An empty answer cancels in mode 3; otherwise it means the archive's own directory.
      if (mode3) return false;
      target = in_.path;
    }
    // Callers append names directly: "C:\TMP" becomes "C:\TMP\", while "A:" stays as it is.
    if (target.back() != '\\' && target.back() != ':') target += '\\';
    bool floppy = target.size() >= 2 && target[1] == ':' && (target[0] == 'A' || target[0] == 'B');
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 10, 30, "« EXTRACT OPTIONS »"_cp, 15, 0);
    screen::PrintAt(ui_, r + 12, 22, "Options: ", 14, ui_.state.ColourFlag);
    screen::Field o;
    o.column = 30;
    o.row = r + 12;
    o.max_length = 26;
    o.text = row_.number == 1 && floppy ? row_.extract_all + " -$" : row_.extract_all;
    screen::EditField(ui_, o);
    if (o.result == screen::kFieldEsc) return false;
    command = Trim(o.text);
    if (command.empty()) command = row_.extract_all;
    return true;
  }

  void MakeTarget(const std::string& target) {
    // Drops the trailing backslash but leaves a root alone: "C:\TMP\" becomes "C:\TMP", while
    // "C:\" has only three characters and stays. A failed MkDir is passed over, and the caller
    // goes on.
    std::string dir =
        target.size() > 3 && target.back() == '\\' ? target.substr(0, target.size() - 1) : target;
    try {
      if (!ui_.fs.IsDirectory(dir)) ui_.fs.MkDir(dir);
    } catch (const dos::Error&) {
    }
  }

  // False means a question was cancelled; true says only that the command was run, not that it
  // succeeded. In mode 3 Run turns false into kStop.
  bool Uncompress(bool mode3) {
    std::string target, cmd;
    if (!AskViewerPath(mode3 ? "UNCOMPRESS TAGGED FILES" : "UNCOMPRESS ARCHIVE", mode3, target,
                       cmd))
      return false;
    bool floppy = target.size() >= 2 && target[1] == ':' && (target[0] == 'A' || target[0] == 'B');
    if (floppy) {
      const int r = ui_.state.PromptRowOffset;
      screen::Tone(ui_, 900.0 * ui_.state.SoundOn, 2);
      screen::OpenPromptWindow(ui_, 4);
      screen::PrintAt(ui_, r + 12, 22, "Insert blank diskette into drive " + target.substr(0, 2),
                      14, ui_.state.ColourFlag);
      screen::PrintAt(ui_, r + 13, 22, "Press any key to begin", 14, ui_.state.ColourFlag);
      // Esc here gives up before anything is erased. At the next question any key but Y just skips
      // the erase, and unpacking goes on.
      if (ui_.console.WaitKey() == "\x1b") return false;
      screen::PrintAt(ui_, r + 14, 22, "ERASE any files on disk <y/N>? ", 14, ui_.state.ColourFlag);
      if (video::UpperKey(ui_.console.WaitKey()) == "Y") ui_.shell.Run("ERASE " + target + "*.*");
    }
    MakeTarget(target);
    int top = 0;
    screen::ShowStatusWord(ui_, top, 0, 1);
    std::string members = row_.number == 5 ? "" : "*.*";
    // Rows 1 and 4 take the members before the target, the others after it. ExtractTagged and
    // ScanTagged use the same split, so a new row must fit all three.
    if (row_.number == 1 || row_.number == 4) {
      ui_.shell.Run(cmd + " " + Archive() + " " + members + " " + target + " >NUL");
    } else {
      ui_.shell.Run(cmd + " " + Archive() + " " + target + " " + members + " >NUL");
    }
    return true;
  }

  void ExtractTagged() {
    if (PaneTaggedLines(pane_).empty()) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return;
    }
    std::string target, cmd;
    if (!AskViewerPath("EXTRACT TAGGED", false, target, cmd)) return;
    MakeTarget(target);
    // Written only after the questions, since it lowers the tagged total; Esc leaves tags and
    // total alone.
    WriteTaggedList();
    std::string list = row_.prefix + "Temp.txt";
    if (row_.number == 1 || row_.number == 4) {
      ui_.shell.Run(cmd + " " + Archive() + " " + list + " " + target + " >NUL");
    } else {
      ui_.shell.Run(cmd + " " + Archive() + " " + target + " " + list + " >NUL");
    }
    UntagPane(pane_);
  }

  // Unpacks the tagged members into a ZLTTEMP directory below the current one, runs the scanner
  // over it, waits for a key and then clears the directory away.
  void ScanTagged() {
    if (PaneTaggedLines(pane_).empty()) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return;
    }
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 11, 35, "  VIRUS SCAN", 15, ui_.state.ColourFlag);
    if (!screen::AskYesNo(ui_, " - Are You Sure (y/N)", 29, r + 13).yes) return;
    std::string dir = CurrentDirSlash() + "ZLTTEMP\\";
    MakeTarget(dir);
    WriteTaggedList();
    std::string list = row_.prefix + "Temp.txt";
    if (row_.number == 1 || row_.number == 4) {
      ui_.shell.Run(row_.extract_one + " " + Archive() + " " + list + " " + dir + " >NUL");
    } else {
      ui_.shell.Run(row_.extract_all + " " + Archive() + " " + dir + " " + list + " >NUL");
    }
    ui_.shell.Run(ScannerLine(in_, dir + "*.*"));
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 30, "« Virus SCAN Complete »"_cp, 15, ui_.state.ColourFlag);
    ui_.console.WaitKey();
    try {
      // The files must go first, as a directory is removed only when empty. The first failure ends
      // the clean-up quietly and leaves the rest in place.
      for (const auto& e : ui_.fs.Find(dir + "*.*")) ui_.fs.Delete(dir + e.name);
      ui_.fs.RmDir(dir.substr(0, dir.size() - 1));
    } catch (const dos::Error&) {
    }
    UntagPane(pane_);
  }

  void AddFile() {
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 22, "Full Path & Filename to Add: ", 14, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 13, 22, ">", 14, ui_.state.ColourFlag);
    screen::Field f;
    f.column = 22;
    f.row = r + 13;
    f.max_length = 35;
    screen::EditField(ui_, f);
    std::string file = Trim(f.text);
    if (f.result == screen::kFieldEsc || file.empty()) return;
    ui_.shell.Run(row_.add + " " + Archive() + " " + file + " >NUL");
    Load();
  }

  void DeleteTagged(const std::string& title) {
    int n = static_cast<int>(PaneTaggedLines(pane_).size());
    if (n == 0) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return;
    }
    double tagged = pane_.tagged_bytes;
    WriteTaggedList();
    const int r = ui_.state.PromptRowOffset;
    double size = 0;
    try {
      size = static_cast<double>(ui_.fs.FileSize(Archive()));
    } catch (const dos::Error&) {
    }
    // Free space of 0 or less skips the warning, and so does a failed FileSize, which leaves size
    // at 0. After the warning any key goes on to the question.
    if (in_.free_bytes > 0 && size > in_.free_bytes) {
      screen::OpenPromptWindow(ui_, 4);
      screen::PrintAt(ui_, r + 10, 33, "« WARNING! »"_cp, 15, 0);
      screen::PrintAt(ui_, r + 12, 22, "There may not be enough free disk", 14,
                      ui_.state.ColourFlag);
      std::string drive = in_.path.size() >= 2 && in_.path[1] == ':' ? in_.path.substr(0, 2) : "";
      screen::PrintAt(ui_, r + 13, 22,
                      "space (" + std::to_string(static_cast<long long>(in_.free_bytes / 1024)) +
                          "k) on drive " + drive + " where the  ",
                      14, ui_.state.ColourFlag);
      screen::PrintAt(ui_, r + 14, 22, in_.file + " resides to delete files.", 14,
                      ui_.state.ColourFlag);
      ui_.console.WaitKey();
    }
    screen::OpenPromptWindow(ui_, 4);
    // Centres the title: "DELETE File(s)" has 14 characters, so it starts at 40 - 7 = 33. The cast
    // keeps the subtraction signed.
    screen::PrintAt(ui_, r + 11, 40 - static_cast<int>(title.size()) / 2, title, 15,
                    ui_.state.ColourFlag);
    const bool yes = screen::AskYesNo(ui_, " - Are You Sure (y/N)", 29, r + 13).yes;
    if (!yes) {
      pane_.tagged_bytes = tagged;
      return;
    }
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 24,
                    "DELETING " + std::to_string(n) + " File(s) [" +
                        std::to_string(static_cast<long long>(tagged / 1024)) + "k]",
                    15, ui_.state.ColourFlag);
    ui_.shell.Run(row_.del + " " + Archive() + " " + row_.prefix + "TEMP.TXT >NUL");
    Load();
  }

  // Tests the configured name, not the file on disk: true means no name is set and the user has
  // been told. Callers treat a named file that doesn't exist as an empty list.
  bool ListMissing(const std::string& list) {
    if (!list.empty()) return false;
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 28, "ZAPLIST Filename Not Found!", 15, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 13, 28, "(Define in the VEVOREV Setup)", 14, ui_.state.ColourFlag);
    screen::WaitSeconds(ui_, 2);
    return true;
  }

  void ZapAds() {
    if (ListMissing(in_.zap_list)) return;
    if (in_.hibit_ads) {
      for (int i = 0; i < Count(); ++i) {
        if (!Member(i)) continue;
        std::string name = MemberNameOf(Line(i), row_);
        // unsigned char matters: as a signed 8-bit char, no value would exceed 127.
        for (unsigned char c : name) {
          if (c > 127) {
            SetPaneTag(pane_, i, true);
            break;
          }
        }
      }
    }
    std::vector<std::string> entries;
    try {
      if (ui_.fs.Exists(in_.zap_list)) entries = dos::ReadAllLines(ui_.fs, in_.zap_list);
    } catch (const dos::Error&) {
    }
    for (auto entry : entries) {
      entry = screen::UpperCase(Trim(entry));
      if (entry.empty()) continue;
      for (int i = 0; i < Count(); ++i) {
        if (!Member(i)) continue;
        const std::string& s = Line(i);
        // Entries that begin with CRC: are compared with the member's checksum, others with its
        // whole name: "crc:1a2b3c4d" becomes "CRC:1A2B3C4D" above and matches a CrcOf of
        // "1A2B3C4D".
        bool match = entry.rfind("CRC:", 0) == 0 ? "CRC:" + CrcOf(s, row_) == entry
                                                 : MemberNameOf(s, row_) == entry;
        if (match) SetPaneTag(pane_, i, true);
      }
    }
    // Counts tags set by hand before as well, so these members go into the same deletion.
    if (PaneTaggedLines(pane_).empty()) {
      const int r = ui_.state.PromptRowOffset;
      screen::OpenPromptWindow(ui_, 4);
      screen::PrintAt(ui_, r + 12, 32, "No Files Found!", 15, ui_.state.ColourFlag);
      screen::WaitSeconds(ui_, 2);
      return;
    }
    DeleteTagged("ZAP BBS Ad(s)");
  }

  void AddToList(char which) {
    if (which == 'C' && row_.number == 3) return;
    std::string member = CursorMember();
    if (member.empty()) return;
    const std::string& list = which == 'F' ? in_.protect_list : in_.zap_list;
    if (ListMissing(list)) return;
    const int r = ui_.state.PromptRowOffset;
    std::string entry = member;
    if (which == 'C') {
      entry = "CRC:" + CrcOf(Line(pane_.cursor), row_);
      // A zero CRC on the list would make ZapAds tag every member that shows that value.
      if (entry == "CRC:00000000") {
        screen::OpenPromptWindow(ui_, 4);
        screen::PrintAt(ui_, r + 12, 24, "  CRC Value cannot be 00000000", 15,
                        ui_.state.ColourFlag);
        screen::Beep(ui_);
        screen::WaitSeconds(ui_, 1);
        return;
      }
    }
    const char* q = which == 'B'   ? " Add BBS Ad to ZAP List - (y/N)"
                    : which == 'C' ? "Add CRC Value to ZAP List - (y/N)"
                                   : "Add File to Protect List - (y/N)";
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 11, 40 - static_cast<int>(entry.size()) / 2, entry, 15,
                    ui_.state.ColourFlag);
    if (!screen::AskYesNo(ui_, q, 24, r + 13).yes) return;
    std::vector<std::string> lines;
    try {
      if (ui_.fs.Exists(list)) lines = dos::ReadAllLines(ui_.fs, list);
    } catch (const dos::Error&) {
    }
    for (const auto& l : lines) {
      // Case and outer spaces are ignored, in line with how ZapAds reads the list.
      if (screen::UpperCase(Trim(l)) == screen::UpperCase(entry)) {
        screen::Beep(ui_);
        screen::OpenPromptWindow(ui_, 4);
        screen::PrintAt(ui_, r + 12, 30, "« File already exists! »"_cp, 15, ui_.state.ColourFlag);
        screen::WaitSeconds(ui_, 2);
        return;
      }
    }
    try {
      dos::TextWriter w(ui_.fs, list, dos::TextWriter::Mode::kAppend);
      w.WriteLine(entry);
      w.Close();
    } catch (const dos::Error&) {
      screen::Beep(ui_);
    }
  }

  void SortZapList() {
    if (in_.zap_list.empty()) return;
    ui_.shell.Run("VIVOZIDO " + in_.zap_list + " TEMP.FIL -q");
    // Copies the result back only when TEMP.FIL is there and over 10 bytes, so a run that wrote
    // nothing leaves the list as it was.
    auto info = screen::GetFileSize(ui_.fs, "TEMP.FIL");
    if (info.missing == 0 && info.size > 10)
      ui_.shell.Run("COPY TEMP.FIL " + in_.zap_list + " >NUL");
    screen::DeleteFile(ui_, "TEMP.FIL");
  }

  screen::Ui& ui_;
  ViewerInputs in_;
  ArchiverRow row_;
  ViewerPane pane_;
  bool loaded_ = false;
};

}  // namespace

ViewerEnd RunViewer(screen::Ui& ui, const ViewerInputs& in) {
  ViewerInputs copy = in;
  // Matches the bare name in any case, not one with a path. Nested viewers copy the changed
  // options and don't pass here again, so the text is added once.
  if (screen::UpperCase(copy.picture_viewer) == "VPIC") copy.picture_options += " >NUL";
  return Viewer(ui, copy).Run();
}

// Returns false only for an archive, which the caller must open itself; Run calls it for files
// already found not to be one.
bool ViewByType(screen::Ui& ui, const ViewerInputs& in, const std::string& path_and_file,
                bool viewing) {
  std::string ext = LastFour(path_and_file);
  std::string full_ext = Extension(path_and_file);
  std::string command;
  if (ext == ".JPG" && !in.jpeg_viewer.empty()) {
    command = in.jpeg_viewer;
  } else if (IsPictureExtension(ext)) {
    command = in.picture_viewer + " " + in.picture_options;
  } else if (IsMusicExtension(ext)) {
    command = in.mod_player + " " + in.mod_options;
  } else if (ext == ".RIP") {
    command = in.rip_viewer;
  } else if (ext == ".VOC") {
    command = in.voc_player + " " + in.voc_options;
  } else if (DetectArchiver(ui.fs, path_and_file) != 0) {
    // Probed last, so a file with one of the extensions above is never reported as an archive,
    // whatever it holds.
    return false;
  }
  // Unset viewer and options still leave the joining space, " ", so the trimmed text is tested as
  // well.
  if (command.empty() || Trim(command).empty()) {
    if (viewing && !in.text_viewer.empty()) {
      command = in.text_viewer;
    } else if (ext == ".PCB") {
      ShowTextFile(ui, path_and_file);
      return true;
    } else {
      ui.video().Colour(7, 0);
      ui.video().ClsScreen();
      {
        tools::ShellOnScreen on_screen(ui);
        ui.shell.Run(
            std::string("type ") + path_and_file + (IsAnsiExtension(full_ext) ? "" : " |more"),
            {path_and_file});
      }
      screen::PrintAt(ui, ui.state.StatusRow, 32, "« End of file »"_cp, 15, 0);
      ui.console.WaitKey();
      return true;
    }
  }
  ui.video().Colour(7, 0);
  ui.video().ClsScreen();
  {
    tools::ShellOnScreen on_screen(ui);
    ui.shell.Run(Trim(command) + " " + path_and_file, {path_and_file});
  }
  return true;
}

}  // namespace viewers
