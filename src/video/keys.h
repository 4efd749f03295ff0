// DOS key strings as INKEY$ returns them: one character for an ordinary key,
// or character 0 followed by the scan code for an extended key.
#pragma once

#include <string>
#include <string_view>

namespace video {

namespace scan {
inline constexpr int kF1 = 59;  // F1..F10 are 59..68
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF5 = 63;
inline constexpr int kF6 = 64;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
inline constexpr int kShiftF1 = 84;  // Shift+F1..F10 are 84..93
inline constexpr int kShiftF5 = 88;
inline constexpr int kCtrlF1 = 94;  // Ctrl+F1..F10 are 94..103
inline constexpr int kAltF1 = 104;  // Alt+F1..F10 are 104..113
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kShiftTab = 15;
// Alt+letters: Q W E R T Y U I O P = 16..25, A S D F G H J K L = 30..38,
// Z X C V B N M = 44..50.
inline constexpr int kAltQ = 16;
inline constexpr int kAltA = 30;
inline constexpr int kAltZ = 44;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlPgDn = 118;
inline constexpr int kCtrlHome = 119;
inline constexpr int kCtrlPgUp = 132;
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlDown = 145;
inline constexpr int kAltDigit1 = 120;  // Alt+1..9, 0 are 120..129
}  // namespace scan

// Ordinary key codes.
inline constexpr char kCtrlA = 1;  // Ctrl+letter n is n (A = 1 .. Z = 26)
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;

// The extended key string for a scan code.
inline std::string Extended(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}
inline std::string Ordinary(char c) {
  return std::string(1, c);
}
inline std::string CtrlKey(char letter) {  // 'A'..'Z' or 'a'..'z'
  return std::string(1, static_cast<char>((letter & 0x1F)));
}

// Scan code of Alt+letter (A-Z, either case); 0 for anything else.
int AltLetterScan(char letter);
// The letter of an Alt scan code, or 0.
char AltScanLetter(int scan_code);
// Function key number 1..10 of an extended key string F1..F10, or 0.
int FunctionKeyNumber(std::string_view key);

// A key as the program's loops compare it: an ordinary letter a-z
// upper-cased; every other key (extended keys included) unchanged.
inline std::string UpperKey(std::string key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}

inline bool IsExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}
inline int ScanCode(std::string_view key) {
  return IsExtended(key) ? static_cast<unsigned char>(key[1]) : 0;
}

// Readable names used by the headless script notation and in test output:
// "{F1}", "{S+F5}", "{Alt+X}", "{Ctrl+S}", "{Up}", "{Enter}", "A".
std::string KeyName(std::string_view key);
// Scan code of a named extended key as KeyName writes it without braces
// ("PgDn", "C+Left"; any case); 0 when the name is not one of them.
int NamedKeyScan(std::string_view name);

// Named constants for the common extended keys, as strings.
inline const std::string kKeyUp = Extended(scan::kUp);
inline const std::string kKeyDown = Extended(scan::kDown);
inline const std::string kKeyLeft = Extended(scan::kLeft);
inline const std::string kKeyRight = Extended(scan::kRight);
inline const std::string kKeyPgUp = Extended(scan::kPgUp);
inline const std::string kKeyPgDn = Extended(scan::kPgDn);
inline const std::string kKeyHome = Extended(scan::kHome);
inline const std::string kKeyEnd = Extended(scan::kEnd);
inline const std::string kKeyIns = Extended(scan::kIns);
inline const std::string kKeyDel = Extended(scan::kDel);

}  // namespace video
