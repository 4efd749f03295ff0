/*
 * Shows a directory as a scrolling list and copies, moves, deletes, archives, scans, views or runs
 * the files in it. Load runs DIR into zipdir.txt and keeps its lines, a tag character in front, as
 * the pane's lines; names and sizes are not stored apart but parsed from those lines by
 * ParseDirLine when needed. Run takes a key, offers it to HandlePaneKey and passes what is left to
 * Handle. The methods share in_.path, the directory shown, which must end in "\" because names are
 * appended to it directly. Line indexes stay good until the next Load.
 */
#include "viewers/dir_viewer.h"

#include <fstream>
#include <initializer_list>
#include <string_view>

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
#include "tools/shell_on_screen.h"
#include "video/keys.h"
#include "viewers/archiver_rows.h"
#include "viewers/hslink_list.h"
#include "viewers/viewer_listing.h"
#include "viewers/viewer_pane.h"

namespace viewers {

namespace {

constexpr std::size_t kStoredWidth = 80;

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Text shorter than `to` gives what there is, and text shorter than `from` gives an empty string;
// the test also keeps substr from throwing.
std::string Cols(const std::string& s, std::size_t from, std::size_t to) {  // 1-based, inclusive
  if (s.size() < from) return {};
  return s.substr(from - 1, to - from + 1);
}

// The directory above a path with its trailing "\" ("C:\A\B\" -> "C:\A\"),
// and the name of the directory left.
std::string ParentOf(const std::string& path, std::string& left) {
  std::string p = path;
  // Without its last "\" the path "C:\A\B" is cut at index 4, which leaves "B" and returns
  // "C:\A\". A root such as "C:\" has no parent: it comes back unchanged with `left` empty.
  if (p.size() > 3 && p.back() == '\\') p.pop_back();
  std::size_t cut = p.find_last_of('\\');
  if (cut == std::string::npos || p.size() <= 3) {
    left.clear();
    return path;
  }
  left = p.substr(cut + 1);
  return p.substr(0, cut + 1);
}

// Apart from the first, the entries begin with the letter that Handle or Run acts on, so a new
// entry needs a matching key there.
const std::vector<std::string> kPickList = {"\x10 Tag file (Spacebar)", "Add tagged to Archive",
                                            "Copy tagged file(s)",      "Delete tagged file(s)",
                                            "Edit text file",           "GIF View Directory",
                                            "HS\\Link tag list",        "List text file",
                                            "Move tagged file(s)",      "New Path",
                                            "Order to Sort Dir",        "Play MOD or VOC file",
                                            "Run/Execute file",         "SCAN file for Virus",
                                            "Type text file",           "View GIF/text/archive",
                                            "Xternal DOS Shell",        "Quit DOS Viewer"};

class DirViewer {
 public:
  DirViewer(screen::Ui& ui, ViewerInputs in) : ui_(ui), in_(std::move(in)) {
    pane_.look.title = "« DIRECTORY VIEWER »"_cp.str();
    pane_.look.background = 1;
    pane_.look.cursor_background = 4;
    pane_.look.keys = std::string(" ") + "\x18\x19" + "\xb3" + "F1=Help" + "\xb3" + "Space=Tag" +
                      "\xb3" + "<A>dd" + "\xb3" + "<D>el" + "\xb3" + "<E>dit" + "\xb3" + "<C>opy" +
                      "\xb3" + "<M>ove" + "\xb3" + "<V>iew";
    pane_.look.picks = kPickList;
    pane_.look.width = kStoredWidth;
    pane_.taggable = [this](int i) { return IsFile(i); };
    pane_.size_of = [this](int i) { return LineAt(i).size; };
  }
  // The two callbacks set above hold `this`, so a copy's pane would call back into the object it
  // was copied from.
  DirViewer(const DirViewer&) = delete;
  DirViewer& operator=(const DirViewer&) = delete;

  // With no path given the viewer starts in the current directory, sorted by name and without
  // questions; otherwise path and order are asked, and Esc at either ends the viewer before
  // zipdir.txt is written.
  void Run() {
    if (in_.path.empty()) {
      in_.path = Slash(ui_.fs.CurrentDir());
    } else {
      std::string p;
      if (!AskPath("« DIRECTORY VIEWER »"_cp.str(), in_.path, p)) return;
      in_.path = p;
      if (!AskOrder()) return;
    }
    Load();
    Draw();
    while (true) {
      std::string key = NextPaneKey(ui_, pane_);
      if (key == "\x1b" || key == "Q") break;
      if (HandlePaneKey(ui_, pane_, key)) continue;
      Handle(key);
      if (leave_) break;
    }
    screen::DeleteFile(ui_, "zipdir.txt");
  }

 private:
  int Count() const { return PaneCount(pane_); }
  static std::string Slash(std::string p) {
    if (p.empty() || p.back() != '\\') p += '\\';
    return p;
  }
  DirLine LineAt(int i) const {
    return i >= 0 && i < Count() ? ParseDirLine(pane_.listing.lines[static_cast<std::size_t>(i)])
                                 : DirLine{};
  }
  // Lines that ParseDirLine gives no name, such as headings and blanked lines, are refused here
  // along with directories; the dot test also keeps out "." and "..".
  bool IsFile(int i) const {
    DirLine d = LineAt(i);
    return !d.name.empty() && !d.directory && d.name[0] != '.';
  }
  std::string CursorName() const { return LineAt(pane_.cursor).name; }

  // Rebuilds the listing from a fresh DIR. New lines start with a blank tag character, so tags are
  // lost and the byte count goes back to 0. If zipdir.txt is missing or unreadable the listing is
  // empty and the cursor 0.
  void Load() {
    screen::PrintAt(ui_, ui_.state.PromptRowOffset + 12, 36, " *Wait* ", 15, 4);
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run("DIR " + in_.path + "*.* /A " + order_ + " >zipdir.txt", {in_.path});
    }
    std::vector<std::string> out;
    try {
      if (ui_.fs.Exists("zipdir.txt")) out = dos::ReadAllLines(ui_.fs, "zipdir.txt");
    } catch (const dos::Error&) {
    }
    ViewerListing& l = pane_.listing;
    l.lines.clear();
    pane_.tagged_bytes = 0;
    pane_.shift = 0;
    int first = -1, dot = -1;
    for (const auto& o : out) {
      if (l.lines.size() >= kMaxViewerLines) break;
      std::string s = " " + o;
      s.resize(kStoredWidth, ' ');
      // The redirection creates zipdir.txt, which DIR then lists when the viewer shows the current
      // directory.
      if (s.rfind(" ZIPDIR   TXT", 0) == 0) continue;
      // The path is taken back from DIR's own heading; the 15 characters skipped are the tag
      // character, a blank and "Directory of ".
      if (s.rfind("  Directory of ", 0) == 0) in_.path = Slash(Trim(s.substr(15)));
      const int at = static_cast<int>(l.lines.size());
      if (first < 0 && s[1] != ' ') first = at;
      // Remembers the line of ".", as the cursor should start past it and "..": with "." at index
      // 5, first becomes 7 below.
      if (dot < 0 && ParseDirLine(s).directory && ParseDirLine(s).name == ".") dot = at;
      l.lines.push_back(s);
    }
    // The first entry after "." and "..", or the first entry of a root.
    if (dot >= 0 && dot + 2 < static_cast<int>(l.lines.size())) first = dot + 2;
    l.first_file_line = first;
    l.last_file_line = static_cast<int>(l.lines.size());
    pane_.cursor = first >= 0 ? first : 0;
    // After ".." the cursor goes back to the directory just left, compared without regard to case;
    // the name is then cleared so a later Load starts at the first entry.
    if (!return_to_.empty()) {
      for (int i = 0; i < Count(); ++i) {
        DirLine d = LineAt(i);
        if (d.directory && screen::UpperCase(d.name) == screen::UpperCase(return_to_))
          pane_.cursor = i;
      }
      return_to_.clear();
    }
    const int rows = PaneRows(ui_);
    pane_.top = pane_.cursor >= rows ? pane_.cursor - rows + 1 : 0;
  }

  void Draw() { DrawPane(ui_, pane_); }

  // Untags and blanks a line whose file is gone.
  void Blank(int i) {
    SetPaneTag(pane_, i, false);
    // The line is emptied but not erased, because Transfer and DeleteTagged loop over indexes
    // taken beforehand and an erase would shift the later ones.
    pane_.listing.lines[static_cast<std::size_t>(i)] = std::string(kStoredWidth, ' ');
    DrawPaneLine(ui_, pane_, i);
  }

  std::vector<int> TaggedLines() const {
    std::vector<int> out;
    for (int i : PaneTaggedLines(pane_)) {
      if (IsFile(i)) out.push_back(i);
    }
    return out;
  }

  void Handle(const std::string& key) {
    if (key == "\r") return Enter();
    if (key == "C" || key == "M") return Transfer(key == "M");
    if (key == "D") return DeleteTagged();
    if (key == "A") return AddToArchive();
    if (key == "S") return Scan();
    if (key == "H" || key == std::string(1, video::kBackspace)) return HsLink();
    if (key == video::Extended(video::scan::kF1)) {
      screen::ShowHelp(ui_, 151);
      return Draw();
    }
    if (key == "N") {
      std::string p;
      if (AskPath("NEW DRIVE\\PATH", in_.path, p)) {
        in_.path = p;
        Load();
      }
      return Draw();
    }
    if (key == "O") {
      if (!AskOrder()) {
        leave_ = true;  // Esc at the order prompt leaves the viewer
        return;
      }
      Load();
      return Draw();
    }
    if (key == "X") return Shell();
    const std::string file = in_.path + CursorName();
    if (key == "R") return RunFile(file);
    if (key == "E") return RunWith(in_.text_editor, file);
    if (key == "L") return RunWith(in_.list_command, file);
    if (key == video::CtrlKey('A')) return RunWith(in_.viewer_command16, file);
    if (key == "G") {
      if (Trim(in_.picture_viewer).empty()) return screen::Beep(ui_);
      return RunCommand(Trim(in_.picture_viewer) + " " + in_.path + "*.*", {in_.path});
    }
    if (key == "V" || key == "P" || key == "T") return View(key);
  }

  void Enter() {
    DirLine d = LineAt(pane_.cursor);
    if (!d.directory) {
      screen::Tone(ui_, 900.0 * ui_.state.SoundOn, 1);
      return;
    }
    // "." goes to the root, the first three characters of the path ("C:\"), and ".." goes one
    // level up and notes the directory left for Load to find.
    if (d.name == ".") {
      in_.path = in_.path.substr(0, 3);
    } else if (d.name == "..") {
      in_.path = ParentOf(in_.path, return_to_);
    } else {
      in_.path += d.name + "\\";
    }
    Load();
    Draw();
  }

  bool AskYes(const std::string& title) {
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 11, 40 - static_cast<int>(title.size()) / 2, title, 15,
                    ui_.state.ColourFlag);
    return screen::AskYesNo(ui_, " - Are You Sure (y/N)", 29, r + 13).yes;
  }

  // The path window: false after Esc; an empty answer takes `def`.
  bool AskPath(const std::string& title, const std::string& def, std::string& out) {
    const auto answer = AskPanePath(ui_, title, def);
    if (!answer) return false;
    out = *answer;
    if (out.empty()) out = def;
    // A path that FullPath refuses is kept as typed, so a bad one shows up when the caller uses
    // it.
    try {
      out = ui_.fs.FullPath(out);
    } catch (const dos::Error&) {
    }
    out = Slash(out);
    return true;
  }

  bool AskOrder() {
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 24, "List Dir by (N)ame/(D)ate/(S)ize", 14, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 13, 34, "or (U)nsorted", 14, ui_.state.ColourFlag);
    std::string k = video::UpperKey(ui_.console.WaitKey());
    if (k == "\x1b") return false;
    // Esc leaves order_ as it was; a key other than D, S or U, Enter included, sorts by name. The
    // G in the four switches groups directories ahead of files.
    order_ = k == "D" ? "/OGD" : k == "S" ? "/OGS" : k == "U" ? "/OG" : "/OGN";
    return true;
  }

  // Creates a missing target directory, one level at a time.
  bool MakeTarget(const std::string& target) {
    if (ui_.fs.IsDirectory(target)) return true;
    // Starts past "C:\". For "C:\A\B\" the loop tries "C:\A", then "C:\A\B", and stops with `at`
    // at 7, the length.
    std::size_t at = 3;
    while (at < target.size()) {
      std::size_t next = target.find('\\', at);
      if (next == std::string::npos) next = target.size();
      std::string part = target.substr(0, next);
      try {
        if (!ui_.fs.IsDirectory(part)) ui_.fs.MkDir(part);
      } catch (const dos::Error&) {
        return false;
      }
      at = next + 1;
    }
    return ui_.fs.IsDirectory(target);
  }

  void Refuse() {
    const int r = ui_.state.PromptRowOffset;
    screen::Beep(ui_);
    screen::PrintAt(ui_, r + 15, 27, " FILE CANNOT BE COPIED!!! ", 15, 4);
    screen::WaitSeconds(ui_, 1);
  }

  // One file: true when it arrived (and, for a move, the source is gone).
  bool TransferOne(bool move, const std::string& src, const std::string& dst) {
    auto info = screen::GetFileSize(ui_.fs, src);
    // An empty file is refused like a missing one, for copy and move alike.
    if (info.missing != 0 || info.size <= 0) {
      Refuse();
      return false;
    }
    if (ui_.fs.Exists(dst)) {  // never overwritten
      screen::Beep(ui_);
      return false;
    }
    try {
      // On one drive a move is a rename and no data is copied. kRenameAcrossDisks falls through to
      // the copy below; other errors are thrown on to the outer catch, which beeps and returns
      // false.
      if (move && screen::UpperCase(src.substr(0, 2)) == screen::UpperCase(dst.substr(0, 2))) {
        try {
          ui_.fs.Rename(src, dst);
          return true;
        } catch (const dos::Error& e) {
          if (e.number() != dos::kRenameAcrossDisks) throw;
        }
      }
      dos::CopyFile(ui_.fs, src, dst);
      // The copy is held against the source's size before the source may be deleted, and one of
      // another size is removed. If deleting the source fails, the result is false although the
      // copy stays.
      auto copied = screen::GetFileSize(ui_.fs, dst);
      if (copied.missing != 0 || copied.size != info.size) {
        screen::DeleteFile(ui_, dst);
        Refuse();
        return false;
      }
      if (move) ui_.fs.Delete(src);
      return true;
    } catch (const dos::Error&) {
      screen::Beep(ui_);
      return false;
    }
  }

  // Moved files are blanked from the list, while copied files and files that failed keep their
  // tags, so the command can be given again for them.
  void Transfer(bool move) {
    std::vector<int> tagged = TaggedLines();
    const int r = ui_.state.PromptRowOffset;
    const std::string what = move ? "MOVE File(s)" : "COPY File(s)";
    if (tagged.empty()) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return Draw();
    }
    if (!AskYes(" " + what)) return Draw();
    std::string target;
    if (!AskPath(what + " TO", in_.path, target)) return Draw();
    if (!MakeTarget(target)) {
      screen::Beep(ui_);
      return Draw();
    }
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 31,
                    std::string(move ? " MOVING" : "COPYING") + " " +
                        std::to_string(tagged.size()) + " File(s)",
                    14, 1);
    for (int i : tagged) {
      const std::string name = LineAt(i).name;
      std::string shown = name;
      shown += " to ";
      shown += target;
      shown.resize(26, ' ');
      screen::PrintAt(ui_, r + 14, 23, std::string(move ? " MOVING" : "COPYING") + ": ", 14, 1);
      screen::PrintAt(ui_, r + 14, 32, shown, 15, 1);
      if (screen::UpperCase(in_.path) == screen::UpperCase(target)) {
        Refuse();  // a file onto itself
        continue;
      }
      if (!TransferOne(move, in_.path + name, target + name)) continue;
      if (move) {
        Blank(i);
      }
    }
    Draw();
  }

  void DeleteTagged() {
    std::vector<int> tagged = TaggedLines();
    if (tagged.empty()) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return Draw();
    }
    if (!AskYes("DELETE File(s)")) return Draw();
    // Clears the question away first, as Blank redraws single lines.
    Draw();
    for (int i : tagged) {
      try {
        ui_.fs.Delete(in_.path + LineAt(i).name);
      } catch (const dos::Error&) {
        screen::Beep(ui_);
        continue;
      }
      Blank(i);
      screen::Tone(ui_, 960.0 * ui_.state.SoundOn, 1);
    }
    Draw();
  }

  void AddToArchive() {
    std::vector<int> tagged = TaggedLines();
    const int r = ui_.state.PromptRowOffset;
    if (tagged.empty()) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return Draw();
    }
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 10, 27, "« ADD TAGGED TO ARCHIVE »"_cp, 15, 0);
    screen::PrintAt(ui_, r + 12, 23, "Archive:", 14, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 14, 23, "Format determined by extension", 7, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 15, 23, "ARJ/LZH/RAR/ZIP (None=.ZIP)", 7, ui_.state.ColourFlag);
    screen::Field f;
    f.column = 31;
    f.row = r + 12;
    f.max_length = 26;
    screen::EditField(ui_, f);
    std::string archive = screen::UpperCase(Trim(f.text));
    if (f.result == screen::kFieldEsc || archive.empty()) return Draw();
    std::size_t slash = archive.find_last_of("\\:");
    // The dot is looked for after the last "\" or ":", so "C:\A.B\NEW" becomes "C:\A.B\NEW.ZIP"
    // despite the dot in its directory.
    if (archive.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
      archive += ".ZIP";
    ArchiverRow zip = ArchiverRowOf(1, in_.pkzip_tilde);
    try {
      dos::TextWriter w(ui_.fs, "$$$temp.lst");
      for (int i : tagged) w.WriteLine(in_.path + LineAt(i).name);
      w.Close();
    } catch (const dos::Error&) {
      screen::Beep(ui_);
      return Draw();
    }
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run(
          AddCommandFor(archive, zip) + " " + archive + " " + zip.prefix + "$$$temp.lst >NUL",
          {archive});
    }
    screen::DeleteFile(ui_, "$$$temp.lst");
    // The archive may be new in this directory or have changed size, so the listing is read again,
    // which also drops the tags.
    Load();
    Draw();
  }

  void HsLink() {
    std::vector<int> tagged = TaggedLines();
    if (tagged.empty()) {
      screen::OpenPromptWindow(ui_, 4);
      screen::ShowMessage(ui_, 1);
      return Draw();
    }
    try {
      dos::TextWriter w(ui_.fs, kHsLinkListFile);
      for (int i : tagged) w.WriteLine(in_.path + LineAt(i).name);
      w.Close();
    } catch (const dos::Error&) {
      screen::Beep(ui_);
      return Draw();
    }
    // The tags go after the list is written, so a failed write leaves them for another try.
    for (int i : tagged) SetPaneTag(pane_, i, false);
    ShowHsLinkListDialog(ui_, list_name_);
    pane_.tagged_bytes = 0;
    Draw();
  }

  // R: the cursor file run itself.
  void RunFile(const std::string& file) {
    if (!IsFile(pane_.cursor)) return screen::Beep(ui_);
    RunCommand(file, {file});
  }

  // E, L and Ctrl+A: the cursor file given to a configured program; an
  // unset program is a beep, never a run of the file itself.
  void RunWith(const std::string& program, const std::string& file) {
    if (!IsFile(pane_.cursor) || Trim(program).empty()) return screen::Beep(ui_);
    RunCommand(Trim(program) + " " + file, {file});
  }

  // Clears the screen for the program and redraws the pane afterwards. The listing is not read
  // again, so changes the program made to the directory show after the next Load.
  void RunCommand(const std::string& line, std::initializer_list<std::string_view> data) {
    ui_.video().Colour(7, 0);
    ui_.video().ClsScreen();
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run(line, data);
    }
    Draw();
  }

  // S: the cursor file (its tag character becomes "α") or the whole
  // directory with its subdirectories, through the configured scanner.
  void Scan() {
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 27, "SCAN (H)ighlighted file, or", 14, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 13, 27, "(D)ir and Subdirs", 14, ui_.state.ColourFlag);
    std::string k = video::UpperKey(ui_.console.WaitKey());
    if (k == "\x1b") return Draw();
    std::string target = "*.*";
    if (k != "D") {
      if (!IsFile(pane_.cursor)) {
        screen::Beep(ui_);
        return Draw();
      }
      target = CursorName();
      std::string& line = pane_.listing.lines[static_cast<std::size_t>(pane_.cursor)];
      // The mark is set after the untagging so that it is what remains in column 1, and before the
      // scanner runs, so it does not tell the result.
      SetPaneTag(pane_, pane_.cursor, false);
      line[0] = kScannedMark;
    }
    ui_.video().Colour(7, 0);
    ui_.video().ClsScreen();
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run(ScannerLine(in_, in_.path + target), {in_.path + target});
    }
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 12, 30, "« Virus SCAN Complete »"_cp, 15, ui_.state.ColourFlag);
    ui_.console.WaitKey();
    Draw();
  }

  // V looks at the file's first bytes as well as its name, so an archive with an odd extension
  // still opens the nested viewer; P and T go straight to ViewByType, whose false also leads
  // there. `nested` copies in_ for the current path but needs mode 1, as in_ holds mode 2.
  void View(const std::string& key) {
    if (!IsFile(pane_.cursor)) {
      screen::Beep(ui_);
      return;
    }
    const std::string name = CursorName();
    if (key == "V" && DetectArchiver(ui_.fs, in_.path + name) != 0) {
      ViewerInputs nested = in_;
      nested.mode = 1;
      nested.file = name;
      RunViewer(ui_, nested);
    } else if (!ViewByType(ui_, in_, in_.path + name, key != "T")) {
      ViewerInputs nested = in_;
      nested.mode = 1;
      nested.file = name;
      RunViewer(ui_, nested);
    }
    Draw();
  }

  // X: the configured shell with the viewer's path, or the plain command
  // shell started in that directory; the drive and directory of before
  // come back afterwards.
  void Shell() {
    // Noted before the shell changes them; zipdir.txt and $$$temp.lst are opened by bare name and
    // so depend on the current directory.
    const char drive = ui_.fs.CurrentDrive();
    const std::string dir = ui_.fs.CurrentDir();
    ui_.video().Colour(7, 0);
    ui_.video().ClsScreen();
    {
      tools::ShellOnScreen on_screen(ui_);
      if (Trim(in_.dos_shell).empty()) {
        try {
          ui_.fs.ChDrive(in_.path[0]);
          // The last "\" is dropped for the change of directory, except in a root: "C:\A\" gives
          // "C:\A", while "C:\" stays.
          ui_.fs.ChDir(in_.path.size() > 3 ? in_.path.substr(0, in_.path.size() - 1) : in_.path);
        } catch (const dos::Error&) {
        }
        ui_.video().Print("« Type EXIT to return to ZOLT »"_cp);
        ui_.video().Print();
        ui_.shell.Run("");
      } else {
        ui_.shell.Run(Trim(in_.dos_shell) + " " + in_.path, {in_.path});
      }
    }
    try {
      ui_.fs.ChDrive(drive);
      ui_.fs.ChDir(dir);
    } catch (const dos::Error&) {
    }
    Load();
    Draw();
  }

  screen::Ui& ui_;
  ViewerInputs in_;
  ViewerPane pane_;
  std::string order_ = "/OGN";
  // Name of the directory left by "..", empty otherwise; used up by the next Load.
  std::string return_to_;
  std::string list_name_;
  bool leave_ = false;
};

}  // namespace

// Reads a stored DIR line by column: 1 tag, 2-9 name, 11-13 extension, 14-27 size. Digits are
// gathered without their separators, so a size shown as "1,234" becomes 1234. A line with a blank
// after the tag character gives an empty entry.
DirLine ParseDirLine(const std::string& stored) {
  DirLine d;
  if (stored.size() < 2 || stored[1] == ' ') return d;
  std::string base = Trim(Cols(stored, 2, 9));
  std::string ext = Trim(Cols(stored, 11, 13));
  d.name = ext.empty() ? base : base + "." + ext;
  d.directory = stored.find("<DIR>") != std::string::npos;
  std::string size;
  for (char c : Cols(stored, 14, 27)) {
    if (c >= '0' && c <= '9') size += c;
  }
  if (!d.directory && !size.empty()) d.size = std::stod(size);
  if (!d.directory && size.empty()) d.name.clear();  // not a file line
  return d;
}

// Works on a copy, so the caller's inputs stay as they are. For VPIC, in upper or lower case, the
// options get " >NUL"; they reach ViewByType through in_, while G builds its line without them.
void RunDirectoryViewer(screen::Ui& ui, const ViewerInputs& in) {
  ViewerInputs copy = in;
  copy.mode = 2;
  if (screen::UpperCase(copy.picture_viewer) == "VPIC") copy.picture_options += " >NUL";
  DirViewer(ui, copy).Run();
}

}  // namespace viewers
