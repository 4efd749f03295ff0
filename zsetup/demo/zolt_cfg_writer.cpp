/*
 * Turns a ZoltCfg into the lines of its configuration file, where a value is known by its position
 * and not by a key. The constructor fills in the browser's row layout, ZoltCfgLines writes the
 * members in a fixed order, and the two counting functions repeat that order's totals as
 * constants. Adding, removing or moving a line therefore means changing those counts as well.
 */
#include "demo/zolt_cfg_writer.h"

#include "dos/cp437.h"

namespace zolt::demo {

namespace {

std::string Num(double v) {
  // Whole numbers are written without decimals: 3.0 gives "3", while 0.5 gives "0.500000".
  if (v == static_cast<double>(static_cast<long long>(v))) {
    return std::to_string(static_cast<long long>(v));
  }
  return std::to_string(v);
}

// "\  \" with n blanks is a field n + 2 wide.
std::string StringField(int width) {
  // The two backslashes count towards the width, so width must be at least 2; 12 gives ten blanks
  // between them.
  return "\\" + std::string(width - 2, ' ') + "\\";
}

std::string RowWide(std::string header) {
  header.resize(80, ' ');
  return header;
}

}  // namespace

ZoltCfg::ZoltCfg() {
  // Row layout of the browser: tag column 2, name 3-14, date 15-24, a
  // blank, text 26-70. The headers fill row 2 (80 columns).
  ViewHeader0 = RowWide(" Filename      Date      Description");
  ViewHeader1 = RowWide(" Filename      Date     │ Size  St │"_cp.str());
  NameFormat = StringField(12);
  // One blank, eight characters and one blank fill the ten columns 15-24.
  DateFormatTemplate = " " + StringField(8) + " ";
  // The leading blank keeps the pane apart from the list text beside it.
  DescFormat = " " + StringField(45);
  SizeFormat = "####k";
}

std::string CfgString(const std::string& s) {
  // Quotes keep a comma inside one value and protect blanks at either end, as in
  // DateFormatTemplate. An empty string stays an empty line, and quotes inside the text are not
  // escaped.
  bool quote = s.find(',') != std::string::npos ||
               (!s.empty() && (s.front() == ' ' || s.back() == ' ' || s.front() == '"'));
  return quote ? "\"" + s + "\"" : s;
}

// The names ViewerCommand16, Reserved35 and Reserved37 match their line numbers here, which helps
// when checking the order.
std::vector<std::string> ZoltCfgLines(const ZoltCfg& c) {
  std::vector<std::string> l;
  auto s = [&](const std::string& v) { l.push_back(CfgString(v)); };
  auto n = [&](double v) { l.push_back(Num(v)); };
  // group 1
  s(c.TitleName);
  s(c.ProgramVersion);
  s(c.CdromDrives);
  s(c.ShrinkVersionStep);
  n(c.SoundOn);
  s(c.DescColours);
  s(c.NoExitPrompt);
  // group 2
  for (const auto* v :
       {&c.PictureViewer, &c.PictureViewerOptions, &c.ModPlayer, &c.ModPlayerOptions, &c.VocPlayer,
        &c.VocPlayerOptions, &c.DosShell, &c.TextEditor, &c.ViewerCommand16, &c.RipViewer}) {
    s(*v);
  }
  // group 3
  for (const auto* v : {&c.DefaultViewer, &c.MailSetting1, &c.MailSetting2, &c.CdromCopySetting,
                        &c.ScannerDir, &c.ScannerCommand, &c.WorkDrive, &c.PictureInfoPlacement,
                        &c.TapeSets, &c.BackupListing, &c.ListCommand, &c.JpegViewer}) {
    s(*v);
  }
  // group 4
  n(c.NoWindowGrowth);
  s(c.UploaderMark);
  s(c.BbsHome);
  n(c.ConfiguredRows);
  s(c.FastMove);
  s(c.Reserved35);
  n(c.BbsType);
  s(c.Reserved37);
  for (const auto* v :
       {&c.BbsName, &c.DefaultUploader, &c.NodeMonitorParam, &c.MailSetting3, &c.CallerLogPrefix,
        &c.TransferLog, &c.UsersFile, &c.MacroSetting, &c.NodeCount}) {
    s(*v);
  }
  // group 5
  for (int v : {c.RecLengthPrefixed, c.AreaRecLength, c.AreaDirFilePos, c.AreaDirFileLen,
                c.AreaPathPos, c.AreaPathLen, c.AreaNamePos, c.AreaNameLen, c.AreaSortPos,
                c.UserRecLength, c.UserUploadsPos, c.UserBytesPos, c.ConfMax}) {
    n(v);
  }
  n(static_cast<double>(c.Fields.size()));
  // group 6
  for (const auto& [col, width] : c.Fields) l.push_back(Num(col) + "," + Num(width));
  // group 7
  s(c.FirstLineColour);
  s(c.NextLineColour);
  n(c.DescPaneColumn);
  n(c.DescReserve);
  s(c.ContMarker);
  for (const auto* v : {&c.ViewHeader0, &c.ViewHeader1, &c.NameFormat, &c.DateFormatTemplate,
                        &c.DescFormat, &c.SizeFormat, &c.LineFormat, &c.ConfFlags}) {
    s(*v);
  }
  return l;
}

int ZoltCfgLastItemNumber(const ZoltCfg& c) {
  // 60 lines run up to and including the field count, and 13 follow the pairs; four fields give
  // 77.
  return 60 + static_cast<int>(c.Fields.size()) + 13;
}

int ZoltCfgValueCount(const ZoltCfg& c) {
  // Each pair is one line but two values, so four fields give 81 values on 77 lines.
  return 60 + 2 * static_cast<int>(c.Fields.size()) + 13;
}

}  // namespace zolt::demo
