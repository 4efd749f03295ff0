// The lab's settings, typed: the 65 lines of Vevorev.cfg read once, in
// LabSettingsOf, into named fields. "Y"/"N" lines are compared exactly (upper
// case), as the lab always has; numbers are read as VAL reads them. Lines
// 24, 43, 49, 53 and 63 carry nothing the lab reads (24 is the country
// date format, taken at start-up).
//
//   line  field                     line  field
//   1     TranslationList           34    MaxDescLines
//   2     SiteAd                    35    NoScanExtensions
//   3     MaxAgeDays (0 = off)      36    StripColourCodes
//   4     AddFilesList              37    TestGifs
//   5     ZapList                   38    GifTestParams
//   6     VirusScan                 39    CompressGifs
//   7     FailAction, FailDir       40    GifLiteParams
//   8     LineRemovalList           41    DuplicateChecker
//   9     ScannerParams             42    DuplicateParams
//   10    CommentTemplate           44    SkipDuplicatesInBanner
//   11    MacroFile                 45    ConfirmFailAction
//   12    DescFromArchive           46    PrivilegedUsers
//   13    ScannerNumber, Scanners.. 47    TextCutList
//   14    WriteUploaderLine         48    PipeCodes
//   15    UploaderTemplate          50    PassThroughAd
//   16    TempDrive                 51    PackExtensions
//   17    ReserveLine               52    ProtectList
//   18    SignatureDir              54    StopAfterFirstVirus
//   19    RepackExtensions          55    RepackTarget
//   20    AgeRule                   56    ConversionCommand
//   21    ScannerThreeHr            57    PutCleanedDesc
//   22    ReserveLineAndBlank       58    DescTemplate
//   23    AdTextList                59    ScannerTwoNoDda
//   25    KeepLog                   60    ZipWithTilde
//   26    DeleteHighCharacters      61    LogDir
//   27    WrapAsciiArt              62    DeleteHighNames
//   28    TestIntegrity             64    PutPreviousDesc
//   29    StripZipAuth              65    PictureAd
//   30    RejectedExtensions
//   31    DropBlankLines
//   32    Blacklist
//   33    PlaceholderText
#pragma once

#include <cstdint>
#include <string>

#include "startup/lab_config.h"

namespace startup {

enum class VirusScanMode { kOff, kExecutables, kAllMembers };            // 6: "N", "E", else
enum class FailActionKind { kNone, kDelete, kMove };                     // 7: "", "DELETE", a dir
enum class DuplicateCheckerKind { kOff, kZdcs, kUlp };                   // 41: "N"/"I", "Z", "U"
enum class PipeCodeMode { kKeep, kConvert, kDelete };                    // 48: else, "S", "C"
enum class AgeRuleKind { kNew, kOld, kDiz, kAverage, kMost, kPercent };  // 20

struct LabSettings {
  std::string TranslationList;                           // 1
  std::string SiteAd;                                    // 2
  int MaxAgeDays = 0;                                    // 3, 0 = the age enforcer is off
  std::string AddFilesList;                              // 4
  std::string ZapList;                                   // 5
  VirusScanMode VirusScan = VirusScanMode::kAllMembers;  // 6
  FailActionKind FailAction = FailActionKind::kNone;     // 7
  std::string FailDir;                                   // 7, the directory of kMove
  std::string LineRemovalList;                           // 8
  std::string ScannerParams;                             // 9, "" = the first scanner table name
  std::string CommentTemplate;                           // 10
  std::string MacroFile;                                 // 11
  bool DescFromArchive = false;                          // 12
  int ScannerNumber = 0;                                 // 13, 1-10 (0 when ScannersFromList)
  bool ScannersFromList = false;                         // 13 "+": the scanners of SCANNERS.CFG
  bool WriteUploaderLine = false;                        // 14
  std::string UploaderTemplate;                          // 15
  std::string TempDrive;                                 // 16, "" = the current directory
  bool ReserveLine = false;                              // 17
  std::string SignatureDir;                              // 18, "" = no signature lookup
  std::string RepackExtensions;             // 19, extensions without dot or "ALL"; "" = none
  AgeRuleKind AgeRule = AgeRuleKind::kNew;  // 20 ("" is NEW)
  int AgePercent = 0;                       // 20, for kPercent ("50%")
  bool ScannerThreeHr = false;              // 21
  bool ReserveLineAndBlank = false;         // 22
  std::string AdTextList;                   // 23
  bool KeepLog = false;                     // 25
  bool DeleteHighCharacters = false;        // 26 "Y"; "N" = such characters count as graphics
  bool HighCharactersAreGraphics = false;   // 26 "N"
  bool WrapAsciiArt = false;                // 27
  bool TestIntegrity = false;               // 28
  bool StripZipAuth = false;                // 29
  std::string RejectedExtensions;           // 30, with dots
  bool DropBlankLines = false;              // 31
  std::string Blacklist;                    // 32
  std::string PlaceholderText;              // 33, may hold macros
  int MaxDescLines = 20;                    // 34 (20 when below 1)
  std::string NoScanExtensions;             // 35, with dots
  bool StripColourCodes = false;            // 36 "Y"
  bool ColourCodesAreGraphics = false;      // 36 "N"
  bool TestGifs = false;                    // 37
  std::string GifTestParams;                // 38
  bool CompressGifs = false;                // 39
  std::string GifLiteParams;                // 40
  DuplicateCheckerKind DuplicateChecker = DuplicateCheckerKind::kOff;  // 41
  std::string DuplicateParams;                                         // 42
  bool SkipDuplicatesInBanner = false;                                 // 44 "N"
  bool ConfirmFailAction = false;                                      // 45
  std::string PrivilegedUsers;                                         // 46
  std::string TextCutList;                                             // 47
  PipeCodeMode PipeCodes = PipeCodeMode::kKeep;                        // 48
  std::string PassThroughAd;                                           // 50
  std::string PackExtensions;                                          // 51, with dots
  std::string ProtectList;                                             // 52
  bool StopAfterFirstVirus = false;                                    // 54
  std::string RepackTarget;                                            // 55, ".ZIP"
  std::string ConversionCommand;                                       // 56, "" = unpack and repack
  bool PutCleanedDesc = false;                                         // 57
  std::string DescTemplate;                                            // 58
  bool ScannerTwoNoDda = false;  // 59 "N": " /NODDA" for scanner 2
  bool ZipWithTilde = false;     // 60
  std::string LogDir;            // 61, a prefix used as given
  bool DeleteHighNames = false;  // 62
  bool PutPreviousDesc = false;  // 64
  std::string PictureAd;         // 65
};

// The typed settings of the lines (as start-up left them: line 34 already
// raised to "20" when below 1).
LabSettings LabSettingsOf(const LabConfigLines& lines);

}  // namespace startup
