// ZOLT.CFG as the setup program lays it out: one item per line in the order
// the program reads them (groups 1-5 are items 1-60, then one
// "column,width" pair per line, then the group-7 texts). A string item is
// quoted only when it must be (a comma, a quote-free leading or trailing
// blank), so the report module's whole-line reads see plain values.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zolt::demo {

struct ZoltCfg {
  // group 1
  std::string TitleName = "ZOLT Sample BBS";
  std::string ProgramVersion = "1.05 ";
  std::string CdromDrives;
  std::string ShrinkVersionStep = "N";
  double SoundOn = 0;
  std::string DescColours = "Y";
  std::string NoExitPrompt = "N";
  // group 2
  std::string PictureViewer, PictureViewerOptions, ModPlayer, ModPlayerOptions;
  std::string VocPlayer, VocPlayerOptions, DosShell, TextEditor, ViewerCommand16, RipViewer;
  // group 3
  std::string DefaultViewer, MailSetting1 = "N", MailSetting2, CdromCopySetting = "N";
  std::string ScannerDir, ScannerCommand, WorkDrive, PictureInfoPlacement = "2";
  std::string TapeSets = "N", BackupListing = "Y", ListCommand, JpegViewer;
  // group 4
  int NoWindowGrowth = 1;
  std::string UploaderMark = "Uploaded by:";
  std::string BbsHome = "C:\\BBS\\";
  int ConfiguredRows = 25;
  std::string FastMove = "Y";
  std::string Reserved35;
  int BbsType = 1;
  // Item 37 is not read by the browser; the report module's whole-line read
  // takes its download-count label from this line.
  std::string Reserved37 = "Times Downloaded:";
  std::string BbsName = "ZOLT Sample BBS";
  std::string DefaultUploader = "SYSOP";
  std::string NodeMonitorParam, MailSetting3;
  std::string CallerLogPrefix, TransferLog, UsersFile, MacroSetting;
  std::string NodeCount = "1";
  // group 5
  int RecLengthPrefixed = 0;
  int AreaRecLength = 128;
  int AreaDirFilePos = 1, AreaDirFileLen = 40;
  int AreaPathPos = 41, AreaPathLen = 40;
  int AreaNamePos = 81, AreaNameLen = 35;
  int AreaSortPos = 116;
  int UserRecLength = 128, UserUploadsPos = 61, UserBytesPos = 73;
  int ConfMax = 0;
  // group 6: FieldCount is the number of pairs
  std::vector<std::pair<int, int>> Fields = {{1, 12}, {14, 8}, {24, 8}, {34, 45}};
  // group 7
  std::string FirstLineColour = "@X0B", NextLineColour = "@X03";
  // The pane from column 35: a blank (DescFormat's first character; the
  // demo's colour prefixes end in one too), then the 45-character line up
  // to column 80, so the picture tag at its end stays on the screen and
  // the list text beside it keeps its distance.
  int DescPaneColumn = 29;
  int DescReserve = 0;
  std::string ContMarker = "| ";
  std::string ViewHeader0, ViewHeader1;
  std::string NameFormat, DateFormatTemplate, DescFormat, SizeFormat;
  std::string LineFormat = "&";
  std::string ConfFlags = "Y";

  ZoltCfg();  // fills the browser's headers and templates for the layout above
};

// The items in reading order, each as it is written on its line.
std::vector<std::string> ZoltCfgLines(const ZoltCfg& cfg);

// Item numbers count a column pair as one item: with 4 pairs, ConfFlags is
// item 77. A reader takes 60 + 2 x pairs + 13 values.
int ZoltCfgLastItemNumber(const ZoltCfg& cfg);
int ZoltCfgValueCount(const ZoltCfg& cfg);

// A string item in the form the item reader gives back unchanged.
std::string CfgString(const std::string& s);

}  // namespace zolt::demo
