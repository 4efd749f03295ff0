/*
 * Folds ASCII letters byte by byte, leaving other bytes alone, and builds the three modes of
 * ConvertCase on those two folds.
 */
#include "screen/text_case.h"

namespace screen {
namespace {
char Up(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char Low(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
}  // namespace

std::string UpperCase(std::string text) {
  for (char& c : text) c = Up(c);
  return text;
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = Low(c);
  return text;
}

void ConvertCase(std::string& text, int colour_codes, int mode) {
  if (mode == 2 || mode == 3) {
    const std::string before = text;
    text = mode == 2 ? LowerCase(std::move(text)) : UpperCase(std::move(text));
    // "@x0f" is no colour code: with the flag the codes stay as they were.
    if (colour_codes != 0) {
      for (auto at = before.find("@X"); at != std::string::npos; at = before.find("@X", at + 1)) {
        // Folding moves no character, so a position found in the untouched copy fits the result
        // too; a code cut short at the end copies just what is left.
        text.replace(at, 4, before.substr(at, 4));
      }
    }
    return;
  }
  if (mode != 1) return;
  if (text.size() <= 1) return;
  if (colour_codes != 0 && text.find("@X") != std::string::npos) return;
  text = LowerCase(std::move(text));
  text[0] = Up(text[0]);
  for (std::size_t i = 1; i < text.size(); ++i) {
    char p = text[i - 1];
    // Reads text already converted: "MCDONALD" is "Mcdonald" by now, and at i = 2 the "Mc" before
    // it gives "McDonald".
    bool mc = i >= 2 && text[i - 2] == 'M' && p == 'c';
    if (p == ' ' || p == '.' || p == '-' || mc) text[i] = Up(text[i]);
  }
}

}  // namespace screen
