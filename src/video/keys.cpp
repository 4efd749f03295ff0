/*
 * Converts between DOS key strings, scan codes and readable key names. The Alt+letter conversions
 * run both ways over three strings holding the letters in scan-code order, so a letter's place
 * plus its row's first code is the scan code. The other named keys sit in one table, searched by
 * name in one direction and by code in the other. Nothing here keeps state between calls: a failed
 * lookup gives 0, while naming a key yields some text for whatever string comes in.
 */
#include "video/keys.h"

#include <cstring>

namespace video {

namespace {

// Letters in scan-code order of the three keyboard rows.
constexpr const char* kRow1 = "QWERTYUIOP";  // 16..25
constexpr const char* kRow2 = "ASDFGHJKL";   // 30..38
constexpr const char* kRow3 = "ZXCVBNM";     // 44..50

struct NamedScan {
  int scan;
  const char* name;
};

// F1 to F10 are absent because KeyName works them out from their code ranges; so NamedKeyScan
// gives 0 for "F1" but finds "F11".
constexpr NamedScan kNames[] = {
    {scan::kHome, "Home"},       {scan::kUp, "Up"},           {scan::kPgUp, "PgUp"},
    {scan::kLeft, "Left"},       {scan::kRight, "Right"},     {scan::kEnd, "End"},
    {scan::kDown, "Down"},       {scan::kPgDn, "PgDn"},       {scan::kIns, "Ins"},
    {scan::kDel, "Del"},         {scan::kF11, "F11"},         {scan::kF12, "F12"},
    {scan::kShiftTab, "S+Tab"},  {scan::kCtrlLeft, "C+Left"}, {scan::kCtrlRight, "C+Right"},
    {scan::kCtrlHome, "C+Home"}, {scan::kCtrlEnd, "C+End"},   {scan::kCtrlPgUp, "C+PgUp"},
    {scan::kCtrlPgDn, "C+PgDn"}, {scan::kCtrlUp, "C+Up"},     {scan::kCtrlDown, "C+Down"},
};

}  // namespace

int AltLetterScan(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // Must come before the searches: strchr also matches a string's closing zero, so character 0
  // would come back as 16 + 10 = 26. For 'x' the letter is now 'X', place 1 in kRow3, giving 45.
  if (letter < 'A' || letter > 'Z') return 0;
  if (const char* p = std::strchr(kRow1, letter)) return 16 + static_cast<int>(p - kRow1);
  if (const char* p = std::strchr(kRow2, letter)) return 30 + static_cast<int>(p - kRow2);
  if (const char* p = std::strchr(kRow3, letter)) return 44 + static_cast<int>(p - kRow3);
  return 0;
}

char AltScanLetter(int scan_code) {
  if (scan_code >= 16 && scan_code <= 25) return kRow1[scan_code - 16];
  if (scan_code >= 30 && scan_code <= 38) return kRow2[scan_code - 30];
  if (scan_code >= 44 && scan_code <= 50) return kRow3[scan_code - 44];
  return 0;
}

int FunctionKeyNumber(std::string_view key) {
  int s = ScanCode(key);
  return s >= scan::kF1 && s <= scan::kF10 ? s - scan::kF1 + 1 : 0;
}

int NamedKeyScan(std::string_view name) {
  auto same = [](std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
      char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
      char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
      if (x != y) return false;
    }
    // Both must end together, or "PgD" would pass for "PgDn".
    return i == a.size() && b[i] == '\0';
  };
  for (const auto& n : kNames)
    if (same(name, n.name)) return n.scan;
  return 0;
}

std::string KeyName(std::string_view key) {
  if (IsExtended(key)) {
    int s = ScanCode(key);
    if (s >= scan::kF1 && s <= scan::kF10) return "{F" + std::to_string(s - scan::kF1 + 1) + "}";
    if (s >= scan::kShiftF1 && s <= scan::kShiftF1 + 9)
      return "{S+F" + std::to_string(s - scan::kShiftF1 + 1) + "}";
    if (s >= scan::kCtrlF1 && s <= scan::kCtrlF1 + 9)
      return "{C+F" + std::to_string(s - scan::kCtrlF1 + 1) + "}";
    if (s >= scan::kAltF1 && s <= scan::kAltF1 + 9)
      return "{A+F" + std::to_string(s - scan::kAltF1 + 1) + "}";
    if (char l = AltScanLetter(s)) return std::string("{Alt+") + l + "}";
    // The digit 0 comes last in the range: code 129 gives (129 - 120 + 1) % 10 = 0, code 120 gives
    // 1.
    if (s >= scan::kAltDigit1 && s <= scan::kAltDigit1 + 9)
      return "{Alt+" + std::to_string((s - scan::kAltDigit1 + 1) % 10) + "}";
    for (const auto& n : kNames)
      if (n.scan == s) return std::string("{") + n.name + "}";
    return "{Scan " + std::to_string(s) + "}";
  }
  if (key.size() != 1) return "{?}";
  auto c = static_cast<unsigned char>(key[0]);
  // These codes need their names before the control range below is tested, or Enter (13) would
  // come out as {Ctrl+M} and Tab (9) as {Ctrl+I}.
  switch (c) {
    case kEnter:
      return "{Enter}";
    case kEsc:
      return "{Esc}";
    case kTab:
      return "{Tab}";
    case kBackspace:
      return "{Bksp}";
    case '{':
      return "{{}";
    default:
      break;
  }
  if (c == 0) return "{Chr 0}";
  if (c < 27) return std::string("{Ctrl+") + static_cast<char>('A' + c - 1) + "}";
  if (c < 32 || c >= 127) return "{Chr " + std::to_string(c) + "}";
  return std::string(1, static_cast<char>(c));
}

}  // namespace video
