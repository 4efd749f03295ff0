#include "viewers/dir_viewer.h"

#include <fstream>

#include "dos/error.h"
#include "dos/files.h"
#include "dos/shell/shell.h"
#include "screen/edit_field.h"
#include "screen/file_helpers.h"
#include "screen/frame.h"
#include "screen/messages.h"
#include "screen/prompts.h"
#include "screen/sound.h"
#include "screen/wait.h"
#include "screen/window.h"
#include "tools/shell_on_screen.h"
#include "video/keys.h"
#include "viewers/archiver_rows.h"
#include "viewers/viewer_listing.h"

namespace viewers {

namespace {

constexpr std::size_t kStoredWidth = 80;
constexpr const char* kHsLinkTmp = "HSLINK.TMP";

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string Cols(const std::string& s, std::size_t from, std::size_t to) {  // 1-based, inclusive
  if (s.size() < from) return {};
  return s.substr(from - 1, to - from + 1);
}

// The directory above a path with its trailing "\" ("C:\A\B\" -> "C:\A\"),
// and the name of the directory left.
std::string ParentOf(const std::string& path, std::string& left) {
  std::string p = path;
  if (p.size() > 3 && p.back() == '\\') p.pop_back();
  std::size_t cut = p.find_last_of('\\');
  if (cut == std::string::npos || p.size() <= 3) {
    left.clear();
    return path;
  }
  left = p.substr(cut + 1);
  return p.substr(0, cut + 1);
}

class DirViewer {
 public:
  DirViewer(screen::Ui& ui, ViewerInputs in) : ui_(ui), in_(std::move(in)) {}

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
      std::string key = video::UpperKey(ui_.console.WaitKey());
      if (key == "\x1b" || key == "Q") break;
      Handle(key);
    }
    screen::DeleteFile(ui_, "zipdir.txt");
  }

 private:
  int Rows() const { return ui_.state.ScreenRows - 7; }
  int StatusRow() const { return ui_.state.ScreenRows - 1 - ui_.state.RemoteMode; }
  int Count() const { return static_cast<int>(lines_.size()); }
  static std::string Slash(std::string p) {
    if (p.empty() || p.back() != '\\') p += '\\';
    return p;
  }
  DirLine LineAt(int i) const {
    return i >= 0 && i < Count() ? ParseDirLine(lines_[static_cast<std::size_t>(i)]) : DirLine{};
  }
  bool IsFile(int i) const {
    DirLine d = LineAt(i);
    return !d.name.empty() && !d.directory && d.name[0] != '.';
  }
  bool Tagged(int i) const {
    return i >= 0 && i < Count() && lines_[static_cast<std::size_t>(i)][0] == kTagMark;
  }

  void Load() {
    screen::PrintAt(ui_, ui_.state.PromptRowOffset + 12, 36, " *Wait* ", 15, 4);
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run("DIR " + in_.path + "*.* /A " + order_ + " >zipdir.txt");
    }
    std::vector<std::string> out;
    try {
      if (ui_.fs.Exists("zipdir.txt")) out = dos::ReadAllLines(ui_.fs, "zipdir.txt");
    } catch (const dos::Error&) {
    }
    lines_.clear();
    tagged_bytes_ = 0;
    int first = -1;
    for (const auto& o : out) {
      if (lines_.size() >= kMaxViewerLines) break;
      std::string s = " " + o;
      s.resize(kStoredWidth, ' ');
      if (s.rfind(" ZIPDIR   TXT", 0) == 0) continue;
      if (s.rfind("  Directory of ", 0) == 0) in_.path = Slash(Trim(s.substr(15)));
      if (first < 0 && s[1] != ' ') first = static_cast<int>(lines_.size());
      lines_.push_back(s);
    }
    cursor_ = first >= 0 ? first : 0;
    if (!return_to_.empty()) {
      for (int i = 0; i < Count(); ++i) {
        DirLine d = LineAt(i);
        if (d.directory && Upper(d.name) == Upper(return_to_)) cursor_ = i;
      }
      return_to_.clear();
    }
    top_ = cursor_ >= Rows() ? cursor_ - Rows() + 1 : 0;
  }

  void Status() {
    std::string s = std::string(" ") + "\x18\x19" + "\xb3" + "F1=Help" + "\xb3" + "Space=Tag" +
                    "\xb3" + "<A>dd" + "\xb3" + "<D>el" + "\xb3" + "<E>dit" + "\xb3" + "<C>opy" +
                    "\xb3" + "<M>ove" + "\xb3" + "<V>iew";
    s.resize(79, ' ');
    screen::PrintAt(ui_, StatusRow(), 1, s, 15, 1);
    if (tagged_bytes_ > 0) screen::ShowFreeSpaceTag(ui_, tagged_bytes_, 0);
  }

  void DrawLine(int i) {
    int screen_row = 4 + (i - top_);
    if (screen_row < 4 || screen_row >= 4 + Rows()) return;
    std::string s = i < Count() ? lines_[static_cast<std::size_t>(i)] : std::string(80, ' ');
    if (i == cursor_) {
      screen::PrintAt(ui_, screen_row, 1, s.substr(0, 79), 15, 1);
      return;
    }
    screen::PrintAt(ui_, screen_row, 1, s.substr(0, 1), Tagged(i) ? 15 : 7, 1);
    screen::PrintAt(ui_, screen_row, 2, s.substr(1, 78), 7, 1);
  }

  void Draw() {
    ui_.video().Colour(7, 1);
    ui_.video().ClsScreen();
    const int sr = ui_.state.ScreenRows;
    std::string lower(80, '\xdc'), upper(80, '\xdf');
    screen::PrintAt(ui_, 1, 1, lower, 8 + ui_.state.ColourFlag, 0);
    screen::PrintAt(ui_, 2, 1, std::string(80, ' '), 0, 7);
    screen::PrintAt(ui_, 2, 31, "« DIRECTORY VIEWER »"_cp, 0, 7);
    screen::PrintAt(ui_, 2, 69, "(Mem:640k)", 8, 7);
    screen::PrintAt(ui_, 3, 1, upper, 8 + ui_.state.ColourFlag, 0);
    screen::PrintAt(ui_, sr - 2 - ui_.state.RemoteMode, 1, lower, 8 + ui_.state.ColourFlag, 0);
    screen::PrintAt(ui_, sr - ui_.state.RemoteMode, 1, upper.substr(0, 79),
                    8 + ui_.state.ColourFlag, 0);
    Status();
    for (int i = top_; i < top_ + Rows(); ++i) DrawLine(i);
  }

  void MoveTo(int to) {
    if (Count() == 0) return;
    if (to < 0 || to >= Count()) {
      screen::Tone(ui_, 900.0 * ui_.state.SoundOn, 1);
      to = to < 0 ? 0 : Count() - 1;
    }
    int old = cursor_;
    cursor_ = to;
    if (cursor_ < top_ || cursor_ >= top_ + Rows()) {
      top_ = cursor_ < top_ ? cursor_ : cursor_ - Rows() + 1;
      for (int i = top_; i < top_ + Rows(); ++i) DrawLine(i);
    } else {
      DrawLine(old);
      DrawLine(cursor_);
    }
  }

  void SetTag(int i, bool on) {
    if (!IsFile(i) || Tagged(i) == on) return;
    lines_[static_cast<std::size_t>(i)][0] = on ? kTagMark : ' ';
    tagged_bytes_ += (on ? 1 : -1) * LineAt(i).size;
    if (tagged_bytes_ < 0) tagged_bytes_ = 0;
    DrawLine(i);
    Status();
  }

  // Untags and blanks a line whose file is gone.
  void Blank(int i) {
    SetTag(i, false);
    lines_[static_cast<std::size_t>(i)] = std::string(kStoredWidth, ' ');
    DrawLine(i);
  }

  std::vector<int> TaggedLines() const {
    std::vector<int> out;
    for (int i = 0; i < Count(); ++i) {
      if (Tagged(i) && IsFile(i)) out.push_back(i);
    }
    return out;
  }

  void Handle(const std::string& key) {
    const int page = Rows();
    if (key == video::kKeyUp) return MoveTo(cursor_ - 1);
    if (key == video::kKeyDown) return MoveTo(cursor_ + 1);
    if (key == video::kKeyPgUp) return MoveTo(cursor_ - page < 0 ? 0 : cursor_ - page);
    if (key == video::kKeyPgDn)
      return MoveTo(cursor_ + page >= Count() ? Count() - 1 : cursor_ + page);
    if (key == video::kKeyHome) return MoveTo(0);
    if (key == video::kKeyEnd) return MoveTo(Count() - 1);
    if (key == " ") {
      if (Count() == 0) return;
      SetTag(cursor_, !Tagged(cursor_));
      return MoveTo(cursor_ + 1 < Count() ? cursor_ + 1 : cursor_);
    }
    if (key == "\r") return Enter();
    if (key == "C" || key == "M") return Transfer(key == "M");
    if (key == "D") return DeleteTagged();
    if (key == "A") return AddToArchive();
    if (key == "H" || key == std::string(1, video::kBackspace)) return HsLink();
    if (key == "N") {
      std::string p;
      if (AskPath("NEW DRIVE\\PATH", in_.path, p)) {
        in_.path = p;
        Load();
      }
      return Draw();
    }
    if (key == "O") {
      if (AskOrder()) Load();
      return Draw();
    }
    if (key == "X") return Shell();
    if (key == "R") return RunOutside(in_.path + LineAt(cursor_).name, true);
    if (key == "E")
      return RunOutside(in_.text_editor + " " + in_.path + LineAt(cursor_).name, true);
    if (key == "L")
      return RunOutside(in_.list_command + " " + in_.path + LineAt(cursor_).name, true);
    if (key == "G") return RunOutside(in_.picture_viewer + " " + in_.path + "*.*", false);
    if (key == "V" || key == "P" || key == "T") return View(key);
  }

  void Enter() {
    DirLine d = LineAt(cursor_);
    if (!d.directory) {
      screen::Tone(ui_, 900.0 * ui_.state.SoundOn, 1);
      return;
    }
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
    const int r = ui_.state.PromptRowOffset;
    screen::OpenPromptWindow(ui_, 4);
    screen::PrintAt(ui_, r + 10, 40 - static_cast<int>(title.size()) / 2, title, 15, 0);
    screen::PrintAt(ui_, r + 12, 22, "Path: ", 14, ui_.state.ColourFlag);
    screen::PrintAt(ui_, r + 14, 22, "<Enter> = " + def, 7, ui_.state.ColourFlag);
    screen::Field f;
    f.column = 27;
    f.row = r + 12;
    f.max_length = 29;
    screen::EditField(ui_, f);
    if (f.result == screen::kFieldEsc) return false;
    out = Upper(Trim(f.text));
    if (out.empty()) out = def;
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
    order_ = k == "D" ? "/OGD" : k == "S" ? "/OGS" : k == "U" ? "/OG" : "/OGN";
    return true;
  }

  // Creates a missing target directory, one level at a time.
  bool MakeTarget(const std::string& target) {
    if (ui_.fs.IsDirectory(target)) return true;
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
    if (info.missing != 0 || info.size <= 0) {
      Refuse();
      return false;
    }
    if (ui_.fs.Exists(dst)) {  // never overwritten
      screen::Beep(ui_);
      return false;
    }
    try {
      if (move && Upper(src.substr(0, 2)) == Upper(dst.substr(0, 2))) {
        try {
          ui_.fs.Rename(src, dst);
          return true;
        } catch (const dos::Error& e) {
          if (e.number() != dos::kRenameAcrossDisks) throw;
        }
      }
      dos::CopyFile(ui_.fs, src, dst);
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
      std::string shown = name + " to " + target;
      shown.resize(26, ' ');
      screen::PrintAt(ui_, r + 14, 23, std::string(move ? " MOVING" : "COPYING") + ": ", 14, 1);
      screen::PrintAt(ui_, r + 14, 32, shown, 15, 1);
      if (Upper(in_.path) == Upper(target)) {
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
    std::string archive = Upper(Trim(f.text));
    if (f.result == screen::kFieldEsc || archive.empty()) return Draw();
    std::size_t slash = archive.find_last_of("\\:");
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
      ui_.shell.Run(AddCommandFor(archive, zip) + " " + archive + " " + zip.prefix +
                    "$$$temp.lst >NUL");
    }
    screen::DeleteFile(ui_, "$$$temp.lst");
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
      dos::TextWriter w(ui_.fs, kHsLinkTmp);
      for (int i : tagged) w.WriteLine(in_.path + LineAt(i).name);
      w.Close();
    } catch (const dos::Error&) {
      screen::Beep(ui_);
      return Draw();
    }
    for (int i : tagged) SetTag(i, false);
    ShowHsLinkListDialog(ui_, list_name_);
    tagged_bytes_ = 0;
    Draw();
  }

  void RunOutside(const std::string& command, bool needs_file) {
    if (needs_file && !IsFile(cursor_)) {
      screen::Beep(ui_);
      return;
    }
    ui_.video().Colour(7, 0);
    ui_.video().ClsScreen();
    {
      tools::ShellOnScreen on_screen(ui_);
      ui_.shell.Run(Trim(command));
    }
    Draw();
  }

  void View(const std::string& key) {
    if (!IsFile(cursor_)) {
      screen::Beep(ui_);
      return;
    }
    const std::string name = LineAt(cursor_).name;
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

  void Shell() {
    const char drive = ui_.fs.CurrentDrive();
    const std::string dir = ui_.fs.CurrentDir();
    ui_.video().Colour(7, 0);
    ui_.video().ClsScreen();
    {
      tools::ShellOnScreen on_screen(ui_);
      if (Trim(in_.dos_shell).empty()) {
        ui_.shell.Run("COMMAND");
      } else {
        ui_.shell.Run(Trim(in_.dos_shell) + " " + in_.path);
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
  std::vector<std::string> lines_;
  std::string order_ = "/OGN";
  std::string return_to_;
  std::string list_name_;
  int top_ = 0, cursor_ = 0;
  double tagged_bytes_ = 0;
};

}  // namespace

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

void RunDirectoryViewer(screen::Ui& ui, const ViewerInputs& in) {
  ViewerInputs copy = in;
  copy.mode = 2;
  DirViewer(ui, copy).Run();
}

void ShowHsLinkListDialog(screen::Ui& ui, std::string& name) {
  const int r = ui.state.PromptRowOffset;
  while (true) {
    screen::OpenPromptWindow(ui, 4);
    screen::PrintAt(ui, r + 10, 30, "« HS\\LINK FILELIST »"_cp, 15, 0);
    screen::PrintAt(ui, r + 12, 22, "Add Tagged to Filelist Named: ", 14, ui.state.ColourFlag);
    screen::PrintAt(ui, r + 13, 22, ">", 14, ui.state.ColourFlag);
    screen::Field f;
    f.column = 23;
    f.row = r + 13;
    f.max_length = 35;
    f.text = name;
    screen::EditField(ui, f);
    std::string answer = Trim(f.text);
    if (f.result == screen::kFieldEsc || answer.empty()) break;
    if (answer.back() == '\\' || answer.back() == ':') {
      screen::Beep(ui);
      continue;
    }
    name = answer;
    auto mode = dos::TextWriter::Mode::kCreate;
    if (ui.fs.Exists(answer)) {
      screen::PrintAt(ui, r + 14, 22, "File Exists: (A)ppend or (O)verwrite", 14,
                      ui.state.ColourFlag);
      std::string k = video::UpperKey(ui.console.WaitKey());
      if (k == "\x1b") break;
      if (k == "A") mode = dos::TextWriter::Mode::kAppend;
    }
    try {
      std::vector<std::string> lines;
      if (ui.fs.Exists(kHsLinkTmp)) lines = dos::ReadAllLines(ui.fs, kHsLinkTmp);
      dos::TextWriter w(ui.fs, answer, mode);
      for (const auto& l : lines) w.WriteLine(l);
      w.Close();
    } catch (const dos::Error&) {
      screen::Beep(ui);
    }
    break;
  }
  screen::DeleteFile(ui, kHsLinkTmp);
  screen::Tone(ui, 960.0 * ui.state.SoundOn, 1);
}

}  // namespace viewers
