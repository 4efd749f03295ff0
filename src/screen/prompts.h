// Single keys, yes/no questions, the path prompt and the letter-menu cursor.
#pragma once

#include <string>
#include <string_view>

#include "screen/ui.h"

namespace screen {

// Waits for a key and returns it upper-cased (ordinary keys only). With
// `echo` the key is printed in colour 15 and the line ended.
std::string GetKey(Ui& ui, bool echo = false);

// A yes/no question's answer and the key that decided it ("Y", "N" or Esc).
struct YesNoAnswer {
  bool yes = false;
  std::string key;
};

// Yes/no question with a [YES]/[NO] selector at (row, column); the default
// is No.
YesNoAnswer AskYesNo(Ui& ui, std::string_view question, int column, int row);

// "Enter Path & Filename:" prompt. spec is the upper-cased file pattern
// ("C:\UP\*.*"), directory the path part; both empty after
// Esc or an empty answer.
void AskPathAndFile(Ui& ui, std::string_view default_path, std::string& spec,
                    std::string& directory);

// "SAME INPUT FOR ALL TAGGED FILES (Y/n)? ": asked = 1; any key but N sets
// same = 1 (N leaves it as it was).
void AskSameForAll(Ui& ui, int& same, int& asked);

// Letters of the 11-item menu that MenuCursor moves over (rows 11-21).
inline constexpr std::string_view kMenuLetters = "FUZDMBCLHRS";

// key "SHOW": highlights the current item and returns with key empty.
// Otherwise moves the highlight with Up/Down until another key: Enter
// returns the item's letter, and "F" comes back as "0".
void MenuCursor(Ui& ui, std::string& key, int& item);

}  // namespace screen
