/*
 * Builds a default configuration in memory and writes it into a directory as text files with CR LF
 * line ends. WriteStarter drives the rest: it settles the main file first, because an existing one
 * may stop the run before any file is written, then handles the others in turn. StarterSettings
 * must fill the settings before ConfigLines turns them into lines. Existing files are looked up
 * without regard to case.
 */
#include "starter.h"

#include <filesystem>
#include <fstream>

#include "dos/cp437.h"
#include "host_viewers.h"
#include "startup/config.h"

namespace zsetup {
namespace {

namespace fs = std::filesystem;

// A string field of the print templates: two backslashes n + 2 wide.
std::string StringField(int width) {
  // The backslashes count towards the width: 12 gives 10 spaces between them. A width below 2
  // would turn into a huge unsigned count.
  return "\\" + std::string(static_cast<std::size_t>(width - 2), ' ') + "\\";
}

bool WriteHostFile(const fs::path& path, const std::string& bytes, std::ostream& log) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing before the test flushes the buffer, so a full disk is noticed as well as a failed
  // open.
  out.close();
  if (!out) {
    log << "zsetup: cannot write " << path.string() << "\n";
    return false;
  }
  log << "  wrote " << path.string() << "\n";
  return true;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\r\n";
  return all;
}

// The file of `name` in dir whatever the case of its name, or "".
fs::path FindAnyCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // With ec given, a directory that cannot be opened yields no entries, so the result is the same
  // empty path as for no match.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string n = e.path().filename().string();
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(n[i])) ==
             std::toupper(static_cast<unsigned char>(name[i]));
    if (same) return e.path();
  }
  return {};
}

}  // namespace

void StarterSettings(startup::Settings& s, startup::FieldLayout& l) {
  s = startup::Settings{};
  s.TitleName = "ZOLT";
  s.ProgramVersion = "1.05 Linux";
  s.ShrinkVersionStep = "N";
  s.SoundOn = 1;
  s.DescColours = true;
  s.NoExitPrompt = false;
  s.MailSetting1 = false;
  s.CdromCopySetting = "N";
  s.PictureInfoPlacement = startup::PictureTagPlace::kRightEnd;
  s.TapeSets = false;
  s.BackupListing = true;
  s.NoWindowGrowth = 1;
  s.ConfiguredRows = 25;
  s.FastMove = true;
  s.BbsType = 1;
  s.BbsName = "My BBS";
  s.DefaultUploader = "SYSOP";
  s.NodeCount = "1";
  s.RecLengthPrefixed = 0;
  s.AreaRecLength = 128;
  // Positions count from 1 and the fields adjoin: 1 + 40 = 41, 41 + 40 = 81, 81 + 35 = 116, all
  // within the record length of 128.
  s.AreaDirFilePos = 1;
  s.AreaDirFileLen = 40;
  s.AreaPathPos = 41;
  s.AreaPathLen = 40;
  s.AreaNamePos = 81;
  s.AreaNameLen = 35;
  s.AreaSortPos = 116;
  s.UserRecLength = 128;
  s.UserUploadsPos = 61;
  s.UserBytesPos = 73;
  s.ConfMax = 0;
  s.FieldCount = 4;
  l = startup::FieldLayout{};
  // Element 0 is a filler, so the index is the field number, 1 to FieldCount. Each field ends
  // before the next column: 1 + 12 = 13 is below 14, 14 + 8 = 22 below 24, 24 + 8 = 32 below 34.
  const std::int16_t cols[] = {0, 1, 14, 24, 34};
  const std::int16_t widths[] = {0, 12, 8, 8, 45};
  for (std::size_t i = 1; i <= 4; ++i) {
    l.FieldColumn[i] = cols[i];
    l.FieldWidth[i] = widths[i];
  }
  s.FirstLineColour = "@X0B";
  s.NextLineColour = "@X03";
  s.DescPaneColumn = 34;  // pane from column 40, clear of the file-check columns
  s.DescReserve = 0;
  s.ContMarker = "| ";
  s.ViewHeader[0] = " Filename      Date      Description";
  s.ViewHeader[1] = " Filename      Date     │ Size  St │"_cp.str();
  s.NameFormat = StringField(12);
  s.DateFormatTemplate = " " + StringField(8) + " ";
  s.DescFormat = StringField(45);
  s.SizeFormat = "####k";
  s.LineFormat = "&";
  s.ConfFlags = "Y";
  const HostViewers v = DefaultHostViewers();
  s.PictureViewer = v.picture;
  s.PictureViewerOptions = v.picture_options;
  s.JpegViewer = v.jpeg;
  s.ModPlayer = v.mod;
  s.ModPlayerOptions = v.mod_options;
  s.VocPlayer = v.voc;
  s.VocPlayerOptions = v.voc_options;
  s.DefaultViewer = v.text;
  s.TextEditor = v.editor;
  s.ListCommand = v.list;
}

std::vector<std::string> ConfigLines(const startup::Settings& s, const startup::FieldLayout& l) {
  std::vector<std::string> lines;
  auto items = startup::DescribeConfig(s, l);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // Group 6 items must come in twos, so that items[i + 1] exists and belongs to this one. The
    // extra step of i keeps the second from getting a line of its own.
    if (item.group == 6) {
      // A column pair shares its line.
      lines.push_back(startup::ConfigItemText(item) + "," + startup::ConfigItemText(items[i + 1]));
      ++i;
      continue;
    }
    lines.push_back(startup::ConfigItemText(item));
  }
  return lines;
}

startup::LabConfigLines StarterLabLines() {
  startup::LabConfigLines l;
  // The index is the line number in the file; WriteStarter leaves out element 0. Lines not set
  // here keep their default value.
  auto set = [&l](int n, const char* v) { l[static_cast<std::size_t>(n)] = v; };
  set(3, "0");   // age enforcer off
  set(6, "N");   // no virus scan until KRAXSCAN is set up
  set(12, "Y");  // description from FILE_ID.DIZ
  set(13, "1");
  set(14, "N");
  set(15, "Uploaded by:");
  set(17, "N");
  set(20, "NEW");
  set(21, "N");
  set(22, "N");
  set(24, "0");  // U.S. dates
  set(25, "Y");  // keep KRAXLOG
  set(26, "Y");
  set(27, "N");
  set(28, "Y");  // test archives
  set(29, "N");
  set(31, "Y");
  set(34, "20");  // description lines
  set(36, "Y");
  set(37, "N");
  set(39, "N");
  set(41, "N");  // no duplicate checker
  set(44, "Y");
  set(45, "N");
  set(48, "S");
  set(54, "Y");
  set(55, ".ZIP");
  set(57, "N");
  set(59, "Y");
  set(60, "N");
  set(62, "N");
  set(64, "N");
  return l;
}

int WriteStarter(const std::string& dir_text, Overwrite mode, std::ostream& log) {
  fs::path dir(dir_text);
  std::error_code ec;
  // The error code is not looked at here; the directory test below decides.
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    log << "zsetup: " << dir_text << " is not a directory\n";
    return 1;
  }
  fs::path cfg = FindAnyCase(dir, "ZOLT.CFG");
  if (!cfg.empty()) {
    if (mode == Overwrite::kNever) {
      log << "zsetup: " << cfg.string() << " exists; move it away first (or run zsetup there)\n";
      return 1;
    }
    // Moving the file under the name found matters when its case differs: a zolt.cfg left in place
    // would stand beside the new ZOLT.CFG. An earlier ZOLT.OLD is replaced.
    fs::rename(cfg, dir / "ZOLT.OLD", ec);
    if (ec) {
      log << "zsetup: cannot keep the old ZOLT.CFG as ZOLT.OLD: " << ec.message() << "\n";
      return 1;
    }
    log << "  kept the old ZOLT.CFG as ZOLT.OLD\n";
  }
  startup::Settings s;
  startup::FieldLayout l;
  StarterSettings(s, l);
  if (!WriteHostFile(dir / "ZOLT.CFG", CrLf(ConfigLines(s, l)), log)) return 1;
  if (FindAnyCase(dir, kShowPicScriptName).empty()) {
    if (!WriteHostFile(dir / kShowPicScriptName, ShowPicScript(), log)) return 1;
    // The execute bits are added to the mode the new file has. A failure here does not stop the
    // run, and a script already present keeps its own mode.
    fs::permissions(dir / kShowPicScriptName, fs::perms::owner_exec | fs::perms::group_exec,
                    fs::perm_options::add, ec);
  }

  fs::path lab = FindAnyCase(dir, "VEVOREV.CFG");
  bool lab_ok = false;
  if (!lab.empty()) {
    std::ifstream in(lab, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lines = 0;
    for (char c : all) lines += c == '\n';
    // A last line without a newline still counts: 64 newlines followed by text make 65 lines.
    if (!all.empty() && all.back() != '\n') ++lines;
    lab_ok = lines >= startup::kLabConfigLines;
    if (!lab_ok && mode == Overwrite::kBackUp) {
      fs::rename(lab, dir / "VEVOREV.OLD", ec);
      if (!ec) log << "  kept the old Vevorev.cfg as VEVOREV.OLD\n";
    }
  }
  // Under kNever a file with too few lines is kept too; only kBackUp replaces it.
  if (lab.empty() || (!lab_ok && mode == Overwrite::kBackUp)) {
    auto lines = StarterLabLines();
    std::vector<std::string> text(lines.begin() + 1, lines.end());
    if (!WriteHostFile(dir / "Vevorev.cfg", CrLf(text), log)) return 1;
  } else {
    log << "  kept " << lab.string() << "\n";
  }
  // This file and Confs.dat are written only when absent, whatever the mode.
  if (FindAnyCase(dir, "VEVOREV.OPT").empty()) {
    if (!WriteHostFile(dir / "VEVOREV.OPT", startup::AllStepsOn() + "\r\n", log)) return 1;
  }
  if (FindAnyCase(dir, "CONFS.DAT").empty()) {
    if (!WriteHostFile(dir / "Confs.dat", "", log)) return 1;
  }
  return 0;
}

}  // namespace zsetup
