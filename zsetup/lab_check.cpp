/*
 * Checks the lab's settings line by line against a fixed table and prints the findings as a
 * report. Each entry of kLines gives a line number, a Kind and a meaning; CheckLabLines picks the
 * test by Kind, and CheckChoice picks again by line number for values with rules of their own.
 * Throughout, an empty problem text means that the line passed. PrintLabReport tests nothing
 * itself: it formats the rows in the order given and counts those with a problem.
 */
#include "lab_check.h"

#include <cstdio>

#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"

namespace zsetup {
namespace {

// Selects the test in CheckLabLines. A new kind needs a case there, and a new kChoice line needs
// one in CheckChoice too, or its value passes unchecked.
enum class Kind {
  kYesNo,   // "Y" / "N"
  kFile,    // a file that must exist when named
  // Tested like kFile, but the file is also read so that the report can tell how many entries it
  // has.
  kList,    // a list file: one entry a line
  kNumber,  // a number
  kText,    // free text (may hold macros)
  kDir,     // a directory
  kChoice,  // one of the forms the meaning names
  kUnused,
};

// One entry of the table. The line number doubles as the index into the lines handed to
// CheckLabLines, so it has to match the place in the settings file and not the place in the table.
struct LineDef {
  int line;
  const char* name;
  Kind kind;
  const char* meaning;
};

// clang-format off
const LineDef kLines[] = {
    {1, "TranslationList", Kind::kList, "character translation list for description lines"},
    {2, "SiteAd", Kind::kFile, "site advertisement added to the results of archives"},
    {3, "MaxAgeDays", Kind::kNumber, "maximum age in days of an archive's files; 0 = age check off"},
    {4, "AddFilesList", Kind::kList, "files added to every archive (Add BBS Ads)"},
    {5, "ZapList", Kind::kList, "members deleted as BBS ads: names, patterns, CRC:xxxxxxxx"},
    {6, "VirusScan", Kind::kChoice, "N off, E executable members only, else all members"},
    {7, "FailAction", Kind::kChoice, "failed file: empty = keep, DELETE, or a directory to move it to"},
    {8, "LineRemovalList", Kind::kList, "description lines holding one of these are dropped"},
    {9, "ScannerParams", Kind::kText, "parameters of the single scanner (empty = SCAN)"},
    {10, "CommentTemplate", Kind::kFile, "template of the ZIP/ARJ/RAR comment"},
    {11, "MacroFile", Kind::kFile, "macro file translated into a .CMT file"},
    {12, "DescFromArchive", Kind::kYesNo, "take the description from FILE_ID.DIZ / DESC.SDI / DISK.ID"},
    {13, "ScannerNumber", Kind::kChoice, "virus scanner 1-10, or + for the scanners of SCANNERS.CFG"},
    {14, "WriteUploaderLine", Kind::kYesNo, "write the uploader line after the description"},
    {15, "UploaderTemplate", Kind::kText, "uploader line (|NM = the name, else the name is appended)"},
    {16, "TempDrive", Kind::kChoice, "drive of the lab's temporary directory; empty = current directory"},
    {17, "ReserveLine", Kind::kYesNo, "reserve one description line"},
    {18, "SignatureDir", Kind::kDir, "directory of ULBY.DAT (uploader signatures); empty = none"},
    {19, "RepackExtensions", Kind::kText, "archive extensions (no dot) to repack, or ALL; empty = none"},
    {20, "AgeRule", Kind::kChoice, "NEW, OLD, DIZ, AVG, MOST or a percentage such as 50%"},
    {21, "ScannerThreeHr", Kind::kYesNo, "add HR to the parameters of scanner 3"},
    {22, "ReserveLineAndBlank", Kind::kYesNo, "reserve a line and end the results with a blank line"},
    {23, "AdTextList", Kind::kList, "texts that mark a text member as an advertisement"},
    {24, "DateFormat", Kind::kChoice, "country date format: 0 U.S., 1 European, 2 Japanese"},
    {25, "KeepLog", Kind::kYesNo, "keep the log KRAXLOG"},
    {26, "DeleteHighCharacters", Kind::kYesNo, "Y delete characters from 127 up; N they count as graphics"},
    {27, "WrapAsciiArt", Kind::kYesNo, "look for ASCII-art markers and word-wrap descriptions"},
    {28, "TestIntegrity", Kind::kYesNo, "test archive integrity through CRCTEST"},
    {29, "StripZipAuth", Kind::kYesNo, "strip authentication data from ZIP files first"},
    {30, "RejectedExtensions", Kind::kText, "rejected extensions, with dots (.PIF.SCR)"},
    {31, "DropBlankLines", Kind::kYesNo, "drop blank description lines"},
    {32, "Blacklist", Kind::kList, "file names and patterns that fail at once"},
    {33, "PlaceholderText", Kind::kText, "replaces placeholder descriptions such as Carrier lost ..."},
    {34, "MaxDescLines", Kind::kNumber, "most lines of a description (below 1 counts as 20)"},
    {35, "NoScanExtensions", Kind::kText, "extensions, with dots, that are not virus-scanned"},
    {36, "StripColourCodes", Kind::kYesNo, "Y strip @X codes from descriptions; N they count as graphics"},
    {37, "TestGifs", Kind::kYesNo, "test GIF files through CRCTEST"},
    {38, "GifTestParams", Kind::kText, "parameters of the GIF test"},
    {39, "CompressGifs", Kind::kYesNo, "compress GIF files with GIFLITE"},
    {40, "GifLiteParams", Kind::kText, "GIFLITE parameters"},
    {41, "DuplicateChecker", Kind::kChoice, "Z or U run Dozazidu; N or I = no duplicate check"},
    {42, "DuplicateParams", Kind::kText, "parameters for the duplicate checker"},
    {43, "-", Kind::kUnused, "not used"},
    {44, "SkipDuplicatesInBanner", Kind::kYesNo, "N = no duplicate check in the banner modes"},
    {45, "ConfirmFailAction", Kind::kYesNo, "ask before deleting or moving a failed file"},
    {46, "PrivilegedUsers", Kind::kList, "uploaders whose files pass whatever failed"},
    {47, "TextCutList", Kind::kList, "texts cut out of description lines"},
    {48, "PipeCodes", Kind::kChoice, "S convert |nn colour codes, C delete them, else keep"},
    {49, "-", Kind::kUnused, "not used"},
    {50, "PassThroughAd", Kind::kFile, "advertisement put into the description file"},
    {51, "PackExtensions", Kind::kText, "extensions, with dots, of plain files packed into a ZIP"},
    {52, "ProtectList", Kind::kList, "members the ad removal never deletes"},
    {53, "-", Kind::kUnused, "not used"},
    {54, "StopAfterFirstVirus", Kind::kYesNo, "no further scanners after the first virus"},
    {55, "RepackTarget", Kind::kText, "target extension of repacking, with dot (.ZIP)"},
    {56, "ConversionCommand", Kind::kText, "custom conversion command (macros); empty = unpack and repack"},
    {57, "PutCleanedDesc", Kind::kYesNo, "put a cleaned description back into the archive"},
    {58, "DescTemplate", Kind::kFile, "description template"},
    {59, "ScannerTwoNoDda", Kind::kYesNo, "N = add /NODDA to the parameters of scanner 2"},
    {60, "ZipWithTilde", Kind::kYesNo, "pack ZIP files with PKZIP -~"},
    {61, "LogDir", Kind::kDir, "directory of KRAXLOG and OLDLOG (a prefix, used as given)"},
    {62, "DeleteHighNames", Kind::kYesNo, "delete members whose names hold characters above 127"},
    {63, "-", Kind::kUnused, "not used"},
    {64, "PutPreviousDesc", Kind::kYesNo, "put the old description into an archive without one"},
    {65, "PictureAd", Kind::kFile, "site advertisement added to the results of GIF and JPEG files"},
};
// clang-format on

bool IsNumber(const std::string& s) {
  // Only digits and blanks count as a number: "20" passes, while "-5", "1.5" and an empty string
  // do not. Callers that allow an empty value have to test for that first.
  if (s.empty()) return false;
  for (char c : s)
    if ((c < '0' || c > '9') && c != ' ') return false;
  return true;
}

// A named file: missing is a problem; a list also tells its entries.
std::string CheckFile(const dos::Fs& fs, const std::string& name, bool list, std::string& note) {
  // An empty name means that the setting is not used, which is no problem. The result is the
  // problem text; note is written only for a list that could be read, and otherwise stays as the
  // caller set it.
  if (name.empty()) return {};
  try {
    if (!fs.Exists(name)) return "the file does not exist";
    if (list) {
      int n = 0;
      // Lines that are empty or hold only blanks are not entries: a file with "A", a blank line
      // and "B" gives "2 entries".
      for (const auto& l : dos::ReadAllLines(fs, name))
        if (l.find_first_not_of(' ') != std::string::npos) ++n;
      note = std::to_string(n) + (n == 1 ? " entry" : " entries");
    }
  } catch (const dos::Error& e) {
    // A file that exists but cannot be opened or read becomes a finding on its own line, so the
    // rest of the table is still checked.
    return "cannot be read (error " + std::to_string(e.number()) + ")";
  }
  return {};
}

bool DirExists(const dos::Fs& fs, std::string d) {
  // Takes off one trailing backslash before the lookup, but keeps it on a root: "C:\BBS\" becomes
  // "C:\BBS", while "C:\" has just three characters and stays as it is. The parameter is taken by
  // value so that the caller's string keeps its form.
  if (d.size() > 3 && d.back() == '\\') d.pop_back();
  try {
    return fs.IsDirectory(d);
  } catch (const dos::Error&) {
    // An error, such as one from a path that cannot be resolved, counts as a directory that is not
    // there.
    return false;
  }
}

// Tests the lines whose values follow a rule of their own and returns the problem text, or an
// empty string when the value is fine. The case numbers are those of the kChoice entries in
// kLines, so renumbering a line there means changing it here.
std::string CheckChoice(const dos::Fs& fs, int line, const std::string& v) {
  switch (line) {
    case 6:
      // Every value has a meaning on this line, because whatever is not N or E means all members.
      return {};
    case 7:
      // Only these two spellings are the command; "Delete" would be looked up as a directory.
      if (v.empty() || v == "DELETE" || v == "delete") return {};
      return DirExists(fs, v) ? "" : "the directory to move failed files to does not exist";
    case 13:
      if (v == "+") {
        return fs.Exists("SCANNERS.CFG") ? "" : "+ needs SCANNERS.CFG in the program's directory";
      }
      // IsNumber stands first so that a word such as "abc" is refused before std::stoi, which
      // would throw on it. An empty value is refused as well, since this line has no default.
      return IsNumber(v) && std::stoi(v) >= 1 && std::stoi(v) <= 10 ? ""
                                                                    : "a scanner number 1-10 or +";
    case 16:
      if (v.empty()) return {};
      try {
        // Only the first character counts, so "D", "D:" and "D:\TEMP" all test the root "D:\". The
        // result of FullPath is not used; the call is there for the dos::Error it may raise, which
        // leads to the same message as a missing root.
        fs.FullPath(v.substr(0, 1) + ":\\");
        return DirExists(fs, v.substr(0, 1) + ":\\") ? "" : "the drive is not in the drive map";
      } catch (const dos::Error&) {
        return "the drive is not in the drive map";
      }
    case 20: {
      if (v.empty() || v == "NEW" || v == "OLD" || v == "DIZ" || v == "AVG" || v == "MOST")
        return {};
      // At least two characters are needed, so a lone % is no rule. For "50%" the part tested as a
      // number is "50".
      if (v.size() >= 2 && v.back() == '%' && IsNumber(v.substr(0, v.size() - 1))) return {};
      return "not an age rule (NEW, OLD, DIZ, AVG, MOST or n%)";
    }
    case 24:
      // Unlike the duplicate checker below, an empty value is reported here.
      return v == "0" || v == "1" || v == "2" ? "" : "0, 1 or 2";
    case 41:
      return v == "Z" || v == "U" || v == "N" || v == "I" || v.empty() ? "" : "Z, U, N or I";
    case 48:
      return {};
    default:
      return {};
  }
}

}  // namespace

// Returns one row for each entry of kLines, in table order and whether or not it passed, followed
// by two rows for the site scripts. Element n of lines is line n, so element 0 is never looked at
// and a full set has 66 elements.
std::vector<LabLineReport> CheckLabLines(const dos::Fs& fs, const std::vector<std::string>& lines) {
  std::vector<LabLineReport> out;
  for (const auto& d : kLines) {
    LabLineReport r;
    r.line = d.line;
    r.name = d.name;
    r.meaning = d.meaning;
    if (static_cast<std::size_t>(d.line) >= lines.size()) {
      r.problem = "the line is missing";
      out.push_back(r);
      continue;
    }
    const std::string& v = lines[static_cast<std::size_t>(d.line)];
    r.value = v;
    std::string note;
    switch (d.kind) {
      case Kind::kYesNo:
        // The comparison is exact, so a lower-case y is reported.
        if (v != "Y" && v != "N")
          r.problem = v.empty() ? "empty: counts as N" : "Y or N (upper case)";
        if (v.empty()) r.problem.clear();
        break;
      case Kind::kFile:
      case Kind::kList:
        r.problem = CheckFile(fs, v, d.kind == Kind::kList, note);
        // The entry count goes into the meaning and not into r.note, so it appears in the table
        // row itself instead of on a line of its own.
        if (!note.empty()) r.meaning += " (" + note + ")";
        break;
      case Kind::kNumber:
        if (v.empty()) break;  // counts as 0
        if (!IsNumber(v))
          r.problem = "a number is needed";
        else if (d.line == 34 && std::stoi(v) < 1)
          r.problem = "below 1: 20 lines are used";
        break;
      case Kind::kDir:
        // An empty directory setting passes, as these lines may be left unset.
        if (!v.empty() && !DirExists(fs, v)) r.problem = "the directory does not exist";
        break;
      case Kind::kChoice:
        r.problem = CheckChoice(fs, d.line, v);
        break;
      case Kind::kText:
      // Nothing is tested for these two kinds; their rows only show the value and the meaning.
      case Kind::kUnused:
        break;
    }
    out.push_back(r);
  }
  // The site's scripts and the lab's own files beside the program.
  // A site without them still runs: the lab says so when it gets there.
  auto site = [&](const char* name, const std::string& note, const std::string& meaning) {
    LabLineReport r;
    r.name = name;
    r.meaning = meaning;
    // Stored as a note and not as a problem, so a missing script is shown but does not raise the
    // count that PrintLabReport returns.
    r.note = note;
    out.push_back(r);
  };
  auto script = [&](const char* base) {
    // The last, empty extension looks for the bare name, so KRAXSCAN.BAT, KRAXSCAN.SH and KRAXSCAN
    // each count as the script.
    for (const std::string ext : {".BAT", ".SH", ""}) {
      if (fs.Exists(std::string(base) + ext)) return true;
    }
    return false;
  };
  // An empty note means that the script was found, and then no note line is printed.
  site("KRAXSCAN", script("KRAXSCAN") ? "" : "missing: the virus scan cannot run",
       "site script that runs the virus scanners");
  site("CRCTEST", script("CRCTEST") ? "" : "missing: every archive test passes untested",
       "site script that tests archives");
  return out;
}

// Writes the table and returns the number of rows with a problem; rows that carry only a note are
// not counted.
int PrintLabReport(const std::vector<LabLineReport>& rows, std::ostream& out) {
  int problems = 0;
  out << "Vevorev.cfg (the lab's settings):\n";
  out << " #  Name                    Value                 Meaning / problem\n";
  out << "--  ----------------------  --------------------  -----------------\n";
  for (const auto& r : rows) {
    char head[96];
    std::string value =
        dos::Cp437ToUtf8(r.value.size() > 20 ? r.value.substr(0, 17) + "..." : r.value);
    // The name is padded and also cut to 22 characters, so the head is 28 characters wide for line
    // numbers of up to two digits and fits the buffer. Rows without a line number get blanks in
    // the first column.
    std::snprintf(head, sizeof head, "%2s  %-22.22s  ",
                  r.line > 0 ? std::to_string(r.line).c_str() : "", r.name.c_str());
    std::string line = head + value;
    // The width is measured on the text converted back to CP437, because a character such as a
    // line-drawing sign takes several bytes in UTF-8 and would make the padding too short.
    const std::size_t shown = dos::Utf8ToCp437(value).size();
    // A value of "Y" gets 19 blanks. The comparison guards the subtraction, which is unsigned and
    // would wrap to a huge count if shown were above 20.
    line += std::string(shown < 20 ? 20 - shown : 0, ' ') + "  " + r.meaning;
    out << line << "\n";
    if (!r.problem.empty()) {
      ++problems;
      out << "    PROBLEM: " << r.problem << "\n";
    }
    if (!r.note.empty()) out << "    note: " << r.note << "\n";
  }
  return problems;
}

}  // namespace zsetup
