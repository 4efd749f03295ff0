/*
 * Searches the entries for words typed by the user, one entry per pass of the key loop.
 * StartTextSearch stores the words and the number that must be found, then sets SearchMode; while
 * that is set, RunBrowser calls SearchStep, which tests the cursor entry and either stops or moves
 * on. Words are kept in upper case and lines are raised to match, so case does not count.
 */
#include "browser/text_search.h"

#include "browser/browser_screen.h"
#include "dos/cp437.h"
#include "screen/edit_field.h"
#include "screen/sound.h"
#include "screen/text_case.h"
#include "screen/window.h"
#include "video/keys.h"

namespace browser {
namespace {

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto z = s.find_last_not_of(' ');
  return s.substr(a, z - a + 1);
}

void Text(screen::Ui& ui, int row, int col, std::string_view s) {
  ui.video().Locate(row, col);
  ui.video().PrintNoNewline(s);
}

}  // namespace

// Cuts the text at its one kind of symbol: "door & game" gives DOOR and GAME with any false.
// Spaces inside a piece stay, so "zip file" is one phrase. Mixing both symbols is refused, empty
// pieces are skipped, and words past kMaxSearchWords are dropped.
bool SplitSearchTerms(const std::string& text, SearchTerms& terms) {
  terms = {};
  const std::string upper = screen::UpperCase(text);
  const bool has_and = upper.find('&') != std::string::npos;
  const bool has_or = upper.find('|') != std::string::npos;
  if (has_and && has_or) return false;
  terms.any = has_or;
  std::size_t start = 0;
  while (start <= upper.size()) {
    auto end = upper.find_first_of("&|", start);
    if (end == std::string::npos) end = upper.size();
    std::string word = Trim(upper.substr(start, end - start));
    if (!word.empty() && terms.words.size() < kMaxSearchWords) terms.words.push_back(word);
    start = end + 1;
  }
  return true;
}

SearchTerms AskSearchTerms(screen::Ui& ui) {
  const int p = ui.state.PromptRowOffset;
  screen::OpenPromptWindow(ui, 4);
  ui.video().Colour(15, 0);
  Text(ui, p + 10, 32, "« TEXT SEARCH »"_cp);
  ui.video().Colour(14, ui.state.ColourFlag);
  Text(ui, p + 12, 23, "Scan For:");
  ui.video().Colour(7, ui.state.ColourFlag);
  Text(ui, p + 14, 24, "Boolean Symbols: & = AND, | = OR");
  Text(ui, p + 15, 29, "(For Complex Searches)");
  SearchTerms terms;
  screen::Field f;
  f.column = 32;
  f.row = p + 12;
  f.max_length = 25;
  f.style = ui.state.ColourFlag;
  f.insert = -1;
  for (;;) {
    screen::EditField(ui, f);
    // Esc returns no words, as a blank field does, and StartTextSearch takes both as a cancel.
    if (f.result == screen::kFieldEsc) return {};
    if (SplitSearchTerms(f.text, terms)) return terms;
    screen::Beep(ui);
  }
}

bool EntryMatches(const std::vector<std::string>& lines, const BrowserState& st) {
  int found = 0;
  for (const auto& word : st.SearchWords) {
    for (const auto& line : lines) {
      if (screen::UpperCase(line).find(word) != std::string::npos) {
        ++found;
        // Each word counts once however many lines hold it, so DOOR on three lines cannot stand in
        // for a missing GAME when two are needed.
        break;
      }
    }
  }
  return !st.SearchWords.empty() && found >= st.SearchNeeded;
}

CommandResult StartTextSearch(Browser& b) {
  SearchTerms terms = AskSearchTerms(b.ui());
  BrowserState& st = b.state;
  b.state.Page = -1;
  if (terms.words.empty()) return CommandResult::kFullRedraw;
  st.SearchWords = terms.words;
  st.SearchNeeded = terms.any ? 1 : static_cast<int>(terms.words.size());
  st.SearchMode = true;
  // Starting one entry further lets a repeated search move past the last hit. On the last entry
  // the cursor stays, and that entry is tested.
  if (st.CursorEntry < b.index.EntryCount) ++st.CursorEntry;
  return CommandResult::kFullRedraw;
}

void SearchStep(Browser& b) {
  BrowserState& st = b.state;
  auto& wi = b.index;
  // Ends the mode before CursorEntry is used to load an entry that does not exist.
  if (wi.EntryCount < 1) {
    st.SearchMode = false;
    return;
  }
  if (wi.Current.RecordNumber != st.CursorEntry) LoadEntry(b, st.CursorEntry);
  // The whole first line is searched, so the file name and size can match as well as the
  // description.
  std::vector<std::string> lines{wi.Current.Record.FirstLine};
  for (int j = 5; j <= wi.Current.EntryLast; ++j)
    lines.push_back(wi.Current.EntryText[static_cast<std::size_t>(j)]);
  if (EntryMatches(lines, st)) {
    screen::Beep(b.ui());
    st.SearchMode = false;
    return;
  }
  // The last entry did not match: the search ends with a beep and the cursor returns to entry 1.
  if (st.CursorEntry >= wi.EntryCount) {
    st.SearchMode = false;
    b.ui().console.Beep(960.0 * b.ui().state.SoundOn, 0.1);
    st.CursorEntry = 1;
    st.Page = -1;
    DrawBrowser(b);
    return;
  }
  const std::int64_t old = st.CursorEntry++;
  ShowCursorMove(b, old);
  // The keyboard is polled once per entry, so Esc can stop a long search; other keys read here are
  // dropped.
  if (b.ui().console.InKey() == std::string(1, video::kEsc)) st.SearchMode = false;
}

void RegisterSearchCommands(CommandTable& table) {
  for (const char* key : {"Z", "F"}) {
    table.Register(
        key, [](Browser& b, std::string_view) { return StartTextSearch(b); }, "text search");
  }
}

}  // namespace browser
