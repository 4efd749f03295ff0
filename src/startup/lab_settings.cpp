/*
 * Maps the numbered lines of the lab configuration to the typed fields of LabSettings. Flags and
 * choices compare a line with exact texts, and numbers go through IntOf. Text that matches no
 * choice selects a fallback instead of raising an error.
 */
#include "startup/lab_settings.h"

#include <cmath>

namespace startup {
namespace {

int IntOf(const std::string& line) {
  const double v = LabNumber(line);
  // Clamped before the cast, because converting a double outside the int range is undefined:
  // 3000000000 gives 2147483647.
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  // The fraction is dropped, not rounded: 7.9 gives 7 and -7.9 gives -7.
  return static_cast<int>(std::trunc(v));
}

AgeRuleKind AgeRuleOf(const std::string& line, int& percent) {
  // Cleared first, so the caller gets 0 for every rule but the percentage one.
  percent = 0;
  if (line == "OLD") return AgeRuleKind::kOld;
  if (line == "DIZ") return AgeRuleKind::kDiz;
  if (line == "AVG") return AgeRuleKind::kAverage;
  if (line == "MOST") return AgeRuleKind::kMost;
  if (!line.empty() && line.back() == '%') {
    percent = IntOf(line);
    return AgeRuleKind::kPercent;
  }
  // Any other text, an empty line included, selects this rule.
  return AgeRuleKind::kNew;
}

}  // namespace

LabSettings LabSettingsOf(const LabConfigLines& l) {
  auto line = [&l](int n) -> const std::string& { return l[static_cast<std::size_t>(n)]; };
  auto yes = [&line](int n) { return line(n) == "Y"; };
  // Not the opposite of `yes`: an empty line is neither, so both tests are false for it.
  auto no = [&line](int n) { return line(n) == "N"; };
  LabSettings s;
  s.TranslationList = line(1);
  s.SiteAd = line(2);
  s.MaxAgeDays = IntOf(line(3));
  s.AddFilesList = line(4);
  s.ZapList = line(5);
  // Only "N" and "E" narrow the scan; an empty or unknown line means all members.
  s.VirusScan = no(6)            ? VirusScanMode::kOff
                : line(6) == "E" ? VirusScanMode::kExecutables
                                 : VirusScanMode::kAllMembers;
  if (line(7).empty()) {
    s.FailAction = FailActionKind::kNone;
  } else if (line(7) == "DELETE") {
    s.FailAction = FailActionKind::kDelete;
  } else {
    // Text other than "DELETE" is taken as the directory to move to.
    s.FailAction = FailActionKind::kMove;
    s.FailDir = line(7);
  }
  s.LineRemovalList = line(8);
  s.ScannerParams = line(9);
  s.CommentTemplate = line(10);
  s.MacroFile = line(11);
  s.DescFromArchive = yes(12);
  s.ScannersFromList = line(13) == "+";
  s.ScannerNumber = s.ScannersFromList ? 0 : IntOf(line(13));
  s.WriteUploaderLine = yes(14);
  s.UploaderTemplate = line(15);
  s.TempDrive = line(16);
  s.ReserveLine = yes(17);
  s.SignatureDir = line(18);
  s.RepackExtensions = line(19);
  s.AgeRule = AgeRuleOf(line(20), s.AgePercent);
  s.ScannerThreeHr = yes(21);
  s.ReserveLineAndBlank = yes(22);
  s.AdTextList = line(23);
  s.KeepLog = yes(25);
  s.DeleteHighCharacters = yes(26);
  s.HighCharactersAreGraphics = no(26);
  s.WrapAsciiArt = yes(27);
  s.TestIntegrity = yes(28);
  s.StripZipAuth = yes(29);
  s.RejectedExtensions = line(30);
  s.DropBlankLines = yes(31);
  s.Blacklist = line(32);
  s.PlaceholderText = line(33);
  // The test is on the untruncated number: 0.5 gives 20 and 1.9 gives 1. The line itself is left
  // unchanged.
  s.MaxDescLines = LabNumber(line(34)) < 1 ? 20 : IntOf(line(34));
  s.NoScanExtensions = line(35);
  s.StripColourCodes = yes(36);
  s.ColourCodesAreGraphics = no(36);
  s.TestGifs = yes(37);
  s.GifTestParams = line(38);
  s.CompressGifs = yes(39);
  s.GifLiteParams = line(40);
  s.DuplicateChecker = line(41) == "Z"   ? DuplicateCheckerKind::kZdcs
                       : line(41) == "U" ? DuplicateCheckerKind::kUlp
                                         : DuplicateCheckerKind::kOff;
  s.DuplicateParams = line(42);
  // Set only by an explicit "N"; an empty line leaves it false.
  s.SkipDuplicatesInBanner = no(44);
  s.ConfirmFailAction = yes(45);
  s.PrivilegedUsers = line(46);
  s.TextCutList = line(47);
  s.PipeCodes = line(48) == "S"   ? PipeCodeMode::kConvert
                : line(48) == "C" ? PipeCodeMode::kDelete
                                  : PipeCodeMode::kKeep;
  s.PassThroughAd = line(50);
  s.PackExtensions = line(51);
  s.ProtectList = line(52);
  s.StopAfterFirstVirus = yes(54);
  s.RepackTarget = line(55);
  s.ConversionCommand = line(56);
  s.PutCleanedDesc = yes(57);
  s.DescTemplate = line(58);
  s.ScannerTwoNoDda = no(59);
  s.ZipWithTilde = yes(60);
  s.LogDir = line(61);
  s.DeleteHighNames = yes(62);
  s.PutPreviousDesc = yes(64);
  s.PictureAd = line(65);
  return s;
}

}  // namespace startup
