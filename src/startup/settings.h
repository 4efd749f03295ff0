// The sysop's settings from ZOLT.CFG, one member per item, in file order.
//
// Items are read in sequence, each ending at a comma or a line end:
//   group 1   1 TitleName .. 7 NoExitPrompt
//   group 2   8 PictureViewer .. 17 RipViewer
//   group 3  18 DefaultViewer .. 29 JpegViewer
//   group 4  30 NoWindowGrowth .. 46 NodeCount
//   group 5  47 RecLengthPrefixed .. 60 FieldCount
//   group 6  FieldCount pairs "column,width" (listing fields 1..FieldCount)
//   group 7  FirstLineColour .. ConfFlags (13 items)
// A yes/no item is a bool here: "Y" in the file is true, any other text
// false (the file keeps its "Y"/"N" strings; the reader and the writer of
// the file convert). No item is range-checked here; the code that uses an
// item checks it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace startup {

// Highest index of the per-field and per-line arrays (EntryText 0..63).
inline constexpr int kMaxField = 63;

// Where F6 puts a picture's tag in the first description line.
enum class PictureTagPlace {
  kAfterText,  // any text but "2": the text from its first "[" on gives way to " " + tag
  kRightEnd,   // "2": the text padded to the line width, the tag at its right end
};

struct Settings {
  // group 1
  std::string TitleName;
  std::string ProgramVersion;  // must begin with "1.05 "
  std::string CdromDrives;
  std::string ShrinkVersionStep;
  float SoundOn = 0;
  bool DescColours = false;   // the pane shows colour codes
  bool NoExitPrompt = false;  // leaving an area does not ask
  // group 2
  std::string PictureViewer;
  std::string PictureViewerOptions;
  std::string ModPlayer;
  std::string ModPlayerOptions;
  std::string VocPlayer;
  std::string VocPlayerOptions;
  std::string DosShell;
  std::string TextEditor;
  std::string ViewerCommand16;
  std::string RipViewer;
  // group 3
  std::string DefaultViewer;
  bool MailSetting1 = false;  // mail mode of the credit actions
  std::string MailSetting2;
  std::string CdromCopySetting;
  std::string ScannerDir;
  std::string ScannerCommand;
  std::string WorkDrive;
  PictureTagPlace PictureInfoPlacement = PictureTagPlace::kAfterText;
  bool TapeSets = false;       // ask for the tape set on a move to OFF*/TAPE*
  bool BackupListing = false;  // .BAK copy before a listing is rewritten
  std::string ListCommand;
  std::string JpegViewer;
  // group 4
  std::int16_t NoWindowGrowth = 0;
  std::string UploaderMark;
  std::string BbsHome;
  std::int16_t ConfiguredRows = 25;
  bool FastMove = false;   // same-drive moves rename
  std::string Reserved35;  // read and kept, not used
  std::int16_t BbsType = 1;
  std::string Reserved37;  // read and kept, not used
  std::string BbsName;
  std::string DefaultUploader;
  std::string NodeMonitorParam;
  std::string MailSetting3;
  std::string CallerLogPrefix;
  std::string TransferLog;
  std::string UsersFile;
  std::string MacroSetting;
  std::string NodeCount;
  // group 5
  std::int16_t RecLengthPrefixed = 0;
  std::int16_t AreaRecLength = 0;
  std::int16_t AreaDirFilePos = 0;
  std::int16_t AreaDirFileLen = 0;
  std::int16_t AreaPathPos = 0;
  std::int16_t AreaPathLen = 0;
  std::int16_t AreaNamePos = 0;
  std::int16_t AreaNameLen = 0;
  std::int16_t AreaSortPos = 0;
  std::int16_t UserRecLength = 0;
  std::int16_t UserUploadsPos = 0;
  std::int16_t UserBytesPos = 0;
  std::int16_t ConfMax = 0;
  std::int16_t FieldCount = 0;
  // group 7
  std::string FirstLineColour;
  std::string NextLineColour;
  std::int16_t DescPaneColumn = 0;
  std::int16_t DescReserve = 0;
  std::string ContMarker;
  std::array<std::string, 2> ViewHeader;
  std::string NameFormat;
  std::string DateFormatTemplate;
  std::string DescFormat;
  std::string SizeFormat;
  std::string LineFormat;
  std::string ConfFlags;  // one character per conference, index 1 = conference 0
};

// Item 4 is text (the download counter's uploader keyword) and a switch
// ("Y": the shrink runs its version-text step), so it stays a string.
inline bool RunsVersionStep(const Settings& s) {
  return s.ShrinkVersionStep == "Y";
}

// The listing's column layout: fields 1..FieldCount from ZOLT.CFG, every
// description line (5 onward) copied from field 4 at start-up.
struct FieldLayout {
  std::array<std::int16_t, kMaxField + 1> FieldColumn{};
  std::array<std::int16_t, kMaxField + 1> FieldWidth{};
  std::array<std::string, kMaxField + 1> FieldLabel{};
};

}  // namespace startup
