// Cleaning an archive's description file (FILE_ID.DIZ, DESC.SDI,
// DISK.ID) into description lines: what the file is, its line ends, and
// the per-line rules (colour codes, tabs, control characters, the site's
// translation, removal and cut lists, high-bit characters, word wrap).
//
// Real description files carry more than text: a Ctrl+Z and a SAUCE
// record (with its COMNT block) after the art, NUL padding, CR-only or
// LF-only line ends. The text ends at the first Ctrl+Z; a SAUCE record
// without one is cut off too; trailing NULs are padding and other NULs
// count as blanks, so none of it reaches a listing.
#pragma once

#include <string>
#include <vector>

namespace lab {

struct DescriptionRules {
  bool StripColourCodes = false;  // line 36 "Y"
  std::string PipeMode;           // line 48: "S" convert, "C" delete, else leave
  bool DropBlankLines = false;    // line 31 "Y"
  bool DeleteHighBit = false;     // line 26 "Y"
  bool ArtMarkers = false;        // line 27 "Y": look for art, word-wrap
  int Width = 0;                  // description width; 0 = no wrapping or cutting
  bool HaveTranslation = false, HaveRemoval = false, HaveCut = false;
  std::vector<std::string> Translation;  // line 1 items of 3 characters
  std::vector<std::string> Removal;      // line 8 lines
  std::vector<std::string> Cut;          // line 47 lines
};

// The text part of the file's bytes: up to the first Ctrl+Z, without a
// trailing SAUCE record and COMNT block, without trailing NULs.
std::string DescriptionTextPart(const std::string& bytes);

struct ExaminedDescription {
  std::string GraphicsKind;  // "ANSi", "PCB", "ASC Text", "ASC Hi-Bit" or ""
  bool CrCrLf = false;       // empty lines are dropped silently
  bool Converted = false;    // LF line ends were turned into CR
  std::string Text;          // the text after the conversion
};

// Examines (and converts the line ends of) the text part.
ExaminedDescription ExamineDescription(const std::string& text, const DescriptionRules& rules);

struct CleanedDescription {
  std::vector<std::string> Lines;  // output lines in order
  int Dropped = 0;                 // lines counted as removed
  bool Changed = false;            // the removal or cut list changed it
};

// The line rules over the examined text. `used_before` is the count of
// lines already used (warnings, failure notes) for the blank-line rule.
CleanedDescription CleanDescription(const ExaminedDescription& file, const DescriptionRules& rules,
                                    int used_before);

// Cuts one line of at most `width` characters off the front of `text`:
// double blanks collapse (except after . ! ? [ ]); when the text fits
// `fits` is set and nothing is cut; otherwise the break is at the last
// blank, "-", "/", ":", ">" or "\" at or before width + 1 (a non-blank
// break followed by a digit is not used), else at the width.
void WrapLine(std::string& text, std::string& line, bool& fits, int width);

// Tabs to blanks: a TAB at 1-based position p becomes INT(p/8)*8+9-p blanks.
std::string ExpandTabs(const std::string& line);

}  // namespace lab
