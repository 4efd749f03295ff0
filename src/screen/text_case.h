// Case conversion of names and descriptions.
#pragma once

#include <string>

namespace screen {

// mode 1 proper case (first letter of each word, and after "Mc"), 2 lower,
// 3 upper. Proper case leaves a text of one character alone, and a text
// holding "@X" when colour_codes is non-zero; lower and upper case then
// keep its colour codes ("@X" and two characters) as they are. Only ASCII
// letters change.
void ConvertCase(std::string& text, int colour_codes, int mode);

// UCASE$ / LCASE$ (ASCII letters only, as DOS does).
std::string UpperCase(std::string text);
std::string LowerCase(std::string text);

}  // namespace screen
