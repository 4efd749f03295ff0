// The text search of the browser (Z, F) and its prompt.
//
// "WORD1 & WORD2" must both occur in an entry (its first line or a
// continuation line), "WORD1 | WORD2" needs one of them; a text holding
// both symbols is refused. The search runs one entry per pass of the key
// loop, so Esc stops it.
#pragma once

#include <string>
#include <vector>

#include "browser/command_table.h"
#include "screen/ui.h"

namespace browser {

inline constexpr std::size_t kMaxSearchWords = 10;

struct SearchTerms {
  std::vector<std::string> words;  // upper case, trimmed, never empty texts
  bool any = false;                // "|": one word is enough (TermMode OR)
};

// Splits an answer (upper-cased here) at "&" or "|". False when it holds
// both symbols.
bool SplitSearchTerms(const std::string& text, SearchTerms& terms);

// The "« TEXT SEARCH »" window: asks until the answer is acceptable; Esc
// or an empty answer gives no words.
SearchTerms AskSearchTerms(screen::Ui& ui);

// True when the entry's lines hold enough of the words.
bool EntryMatches(const std::vector<std::string>& lines, const BrowserState& st);

// Z / F: asks for the words, turns SearchMode on and moves down one entry.
CommandResult StartTextSearch(Browser& b);
// One step of a running search (called by the key loop instead of a key).
void SearchStep(Browser& b);

void RegisterSearchCommands(CommandTable& table);

}  // namespace browser
