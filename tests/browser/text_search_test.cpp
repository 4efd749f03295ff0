// The text search: splitting the terms, the prompt and the search steps.
#include "browser/text_search.h"

#include <gtest/gtest.h>

#include "browser/browser_site.h"

namespace browser_test {
namespace {

// Table test of the splitter. Words are trimmed and put in upper case, and a blank does not split,
// so "dos game" stays one term. A lone & is accepted but yields no words, mixing & with | is
// refused, and of eleven words the first ten are kept.
TEST(BrowserSearchTerms, SplitsAtTheSymbols) {
  struct Case {
    std::string text;
    bool ok;
    std::vector<std::string> words;
    bool any;
  };
  const Case cases[] = {
      {"dos game", true, {"DOS GAME"}, false},
      {" apple & Banana ", true, {"APPLE", "BANANA"}, false},
      {"zip|arj | lzh", true, {"ZIP", "ARJ", "LZH"}, true},
      {"a & b | c", false, {}, false},
      {"  &  ", true, {}, false},
      {"1&2&3&4&5&6&7&8&9&10&11", true, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, false},
  };
  for (const auto& c : cases) {
    browser::SearchTerms t;
    EXPECT_EQ(browser::SplitSearchTerms(c.text, t), c.ok) << c.text;
    // After a refusal the contents of t are left unchecked.
    if (!c.ok) continue;
    EXPECT_EQ(t.words, c.words) << c.text;
    EXPECT_EQ(t.any, c.any) << c.text;
  }
}

// Fixture with four entries in which apple and banana meet in entry 3 alone, the second word in a
// continuation line and in other letter case.
class BrowserSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    site.Index({Line("ONE.ZIP", 1, "03-15-95", "apple pie"),
                Line("TWO.ZIP", 2, "03-15-95", "banana split"),
                Line("THREE.ZIP", 3, "03-15-95", "Apple tree"), Cont("and a BANANA"),
                Line("FOUR.ZIP", 4, "03-15-95", "cherry")});
    browser::DrawBrowser(site.b);
  }
  // Types the answer and runs the search to its end.
  void Search(const std::string& answer) {
    // The answer must be queued before StartTextSearch, which reads it at its prompt. The loop
    // then stands in for the browser's key loop and gives up after 99 steps, so a search that
    // never ends fails a check instead of hanging.
    site.console.Type(answer);
    browser::StartTextSearch(site.b);
    browser::DrawBrowser(site.b);
    int steps = 0;
    while (site.b.state.SearchMode && ++steps < 100) browser::SearchStep(site.b);
  }
  BrowserSite site;
};

TEST_F(BrowserSearch, AndStopsOnlyWhereBothWordsOccur) {
  Search("apple & banana{Enter}");
  // Entry 1 has just apple and entry 2 just banana, so both are passed over.
  EXPECT_EQ(site.b.state.CursorEntry, 3);
  EXPECT_FALSE(site.b.state.SearchMode);
  EXPECT_EQ(site.BeepsAt(960), 1);
}

TEST_F(BrowserSearch, OrStopsAtTheNextEntryWithOneWord) {
  Search("cherry | banana{Enter}");
  // Either word will do: banana in entry 2 comes before cherry in entry 4.
  EXPECT_EQ(site.b.state.CursorEntry, 2);
}

TEST_F(BrowserSearch, TheNameInTheFirstLineCountsToo) {
  Search("four.zip{Enter}");
  EXPECT_EQ(site.b.state.CursorEntry, 4);
}

TEST_F(BrowserSearch, NoHitRestartsOnTheFirstEntry) {
  Search("durian{Enter}");
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  EXPECT_FALSE(site.b.state.SearchMode);
  EXPECT_EQ(site.BeepsAt(960), 1);  // the short beep
}

TEST_F(BrowserSearch, EmptyAnswerOrEscDoesNothing) {
  Search("{Enter}");
  EXPECT_FALSE(site.b.state.SearchMode);
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  Search("apple{Esc}");
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  // Neither answer makes a sound, whereas a finished search beeps at 960 with or without a hit.
  EXPECT_TRUE(site.console.Beeps().empty());
}

TEST_F(BrowserSearch, BothSymbolsAreRefusedAndAskedAgain) {
  site.console.Type("a & b | c{Enter}");
  // The refused answer brings the prompt back, which then needs this second input; {Esc} ends it
  // with no words.
  site.console.Type("{Esc}");
  const auto terms = browser::AskSearchTerms(site.ui);
  EXPECT_TRUE(terms.words.empty());
  EXPECT_GE(site.BeepsAt(960), 1);
}

TEST_F(BrowserSearch, PromptTextsStandInTheirPlaces) {
  const int p = site.ui.state.PromptRowOffset;
  site.console.Type("disk{Enter}");
  const auto terms = browser::AskSearchTerms(site.ui);
  EXPECT_EQ(terms.words, std::vector<std::string>{"DISK"});
  EXPECT_EQ(site.console.TextAt(p + 10, 32, 15), "« TEXT SEARCH »");
  EXPECT_EQ(site.console.AttrAt(p + 10, 32), 15);  // 15 on 0
  EXPECT_EQ(site.console.TextAt(p + 12, 23, 9), "Scan For:");
  // The three rows are joined so that the help texts may stand in any of them.
  const std::string below = site.Row(p + 13) + site.Row(p + 14) + site.Row(p + 15);
  EXPECT_NE(below.find("Boolean Symbols: & = AND, | = OR"), std::string::npos);
  EXPECT_NE(below.find("(For Complex Searches)"), std::string::npos);
}

TEST_F(BrowserSearch, EscStopsARunningSearch) {
  // {Enter} ends the prompt and leaves {Esc} in the queue for the search steps to find. The cursor
  // stays on entry 3, one short of cherry in entry 4, and the hit beep does not sound.
  site.console.Type("cherry{Enter}{Esc}");
  browser::StartTextSearch(site.b);
  browser::DrawBrowser(site.b);
  while (site.b.state.SearchMode) browser::SearchStep(site.b);
  EXPECT_EQ(site.b.state.CursorEntry, 3);  // stopped after the first step down
  EXPECT_EQ(site.BeepsAt(960), 0);
}

TEST_F(BrowserSearch, RunsFromTheKeyLoop) {
  browser::RegisterBrowserCommands(site.commands, site.tools);
  // The search runs to its hit before the next key is read.
  site.console.Type("z");
  site.console.Type("banana & apple{Enter}");
  // No key in the script leaves the browser, so running out of input is the expected way out; the
  // state is checked afterwards.
  EXPECT_THROW(
      {
        site.console.SetIdleLimitMs(1000);
        browser::RunBrowser(site.b, site.commands);
      },
      video::ScriptExhausted);
  EXPECT_EQ(site.b.state.CursorEntry, 3);
  site.console.Present();
  // Entry 1 is drawn in row 3, so entry 3 is in row 5.
  EXPECT_EQ(site.console.AttrAt(5, 5), 0x4F);  // highlighted
}

}  // namespace
}  // namespace browser_test
