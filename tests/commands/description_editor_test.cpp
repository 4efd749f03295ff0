// F5's clone inside the full editor: the description of the entry above
// replaces the lines on screen; saving keeps it, aborting (F9, or "no" to
// the save question) leaves the entry as it was on disk. The quick edit's
// field stands where the row shows the description.
#include <gtest/gtest.h>

#include "browser/browser_site.h"
#include "commands/editor_keys.h"
#include "video/keys.h"

namespace commands {
namespace {

using browser_test::BrowserSite;
using test_common::Cont;
using test_common::Line;

struct CloneSite : BrowserSite {
  CloneSite() {
    app.start.MaxDescLines = 5;
    app.layout.FieldLabel[1] = "Filename";
    app.layout.FieldLabel[2] = "File Size";
    app.layout.FieldLabel[3] = "Date Sent";
    for (int i = 4; i <= 9; ++i)
      app.layout.FieldLabel[static_cast<std::size_t>(i)] = "[0" + std::to_string(i - 3) + "]";
    Index({Line("GAME.ZIP", 2000, "03-15-95", "A game"), Cont("second line"),
           Line("TOOL.ZIP", 100, "04-01-95", "A tool"), Cont("tool two"), Cont("tool three")});
    RegisterEditorKeys(commands, clip);
  }
  EditorClipboard clip;
};

TEST(EditorClone, SaveKeepsTheCloneAbortLeavesTheEntry) {
  const std::string tool = Line("TOOL.ZIP", 100, "04-01-95", "A tool") + "\r\n" + Cont("tool two") +
                           "\r\n" + Cont("tool three") + "\r\n";
  const std::string cloned =
      Line("TOOL.ZIP", 100, "04-01-95", "A game") + "\r\n" + Cont("second line") + "\r\n";
  struct Case {
    const char* keys;
    std::string entry;  // the second entry of the listing written on leaving
  };
  const Case cases[] = {
      {"{Down}E{F5}{F10}A", cloned},
      {"{Down}E{F5}{F9}A", tool},
      {"{Down}E{F5}{Esc}nA", tool},
      {"{Down}E{F5}{Esc}yA", cloned},
  };
  for (const auto& c : cases) {
    CloneSite site;
    site.Run(c.keys);
    const std::string listing = site.Listing();
    EXPECT_EQ(listing.substr(listing.find("TOOL.ZIP")), c.entry) << c.keys;
  }
}

TEST(EditorClone, ShowsTheClonedLinesAtOnce) {
  // The script ends in the editor after F5: the page shows the clone.
  CloneSite site;
  site.console.Type("{Down}E{F5}");
  site.console.SetIdleLimitMs(100);
  EXPECT_THROW(browser::RunBrowser(site.b, site.commands), video::ScriptExhausted);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(8, 9, 13), "[01] : A game");
  EXPECT_EQ(site.console.TextAt(9, 9, 18), "[02] : second line");
  EXPECT_EQ(site.console.TextAt(10, 16, 7), "──[END]");
}

TEST(EditorLoad, F4LoadsTheFileAndLeavesTheWindowWhole) {
  CloneSite site;
  site.dir.Write("NOTES.TXT", "loaded one\r\nloaded two\r\n");
  site.console.Type("E{F4}NOTES.TXT{Enter}");
  site.console.SetIdleLimitMs(100);
  EXPECT_THROW(browser::RunBrowser(site.b, site.commands), video::ScriptExhausted);
  site.console.Present();
  EXPECT_EQ(site.console.TextAt(10, 5, 30), "│   [03] : loaded one         ");
  EXPECT_EQ(site.console.TextAt(11, 5, 30), "│   [04] : loaded two         ");
  // The prompt's row: scroll track, frame and blanks as before the prompt.
  EXPECT_EQ(site.Row(21), "▓   │" + std::string(68, ' ') + "│" + std::string(6, ' '));
}

TEST(QuickEdit, TheFieldStandsWhereTheRowShowsTheDescription) {
  struct Case {
    std::string desc_format;
    std::string row;  // row 3 from column 2 while the field is open
  };
  const Case cases[] = {
      {"\\" + std::string(20, ' ') + "\\", " GAME.ZIP     03-15-95 New game               "},
      {" \\" + std::string(20, ' ') + "\\", " GAME.ZIP     03-15-95  New game              "},
      {"  &", " GAME.ZIP     03-15-95   New game             "},
  };
  for (const auto& c : cases) {
    CloneSite site;
    site.app.settings.DescFormat = c.desc_format;
    // The script ends inside the field.
    site.console.Type("{Enter}{Ctrl+X}New game");
    site.console.SetIdleLimitMs(100);
    EXPECT_THROW(browser::RunBrowser(site.b, site.commands), video::ScriptExhausted);
    site.console.Present();
    EXPECT_EQ(site.console.TextAt(3, 2, 46), c.row) << c.desc_format;
  }
}

TEST(QuickEdit, TheBrowserBarIsBackAfterTheEdit) {
  CloneSite site;
  std::string bar;
  site.commands.Register(video::Extended(video::scan::kF12),
                         [&](browser::Browser&, std::string_view) {
                           site.console.Present();
                           bar = site.console.TextAt(25, 1, 62);
                           return browser::CommandResult::kNothing;
                         });
  site.Run("{Enter}New game{Enter}{F12}A");
  EXPECT_EQ(bar, "▐ F1=Help│/=Menu│<D>el│<E>dit│<M>ove│<S>ort│<V>iew│<+,W>=Add▐░");
}

}  // namespace
}  // namespace commands
