// The key loop: leaving an area, saving, the switch protection, the view
// switch, unknown keys and the function keys of the browser.
#include <gtest/gtest.h>

#include "browser/browse_area.h"
#include "browser/browser_site.h"
#include "common/screen_rows.h"
#include "video/keys.h"

namespace browser_test {
namespace {

using test_common::ExpectRow;

// A key no command uses, for looking at the screen in the middle of a run.
constexpr const char* kProbeKey = "{F12}";

// Drives the whole browser loop with scripted keys and checks how it leaves, what reaches the
// listing on disk and which programs it starts. Each test indexes a listing, changes settings or
// registers commands, then runs a script whose last key normally leaves. F12 is bound to the probe
// callback, so a test can look at the screen, files or state in the middle of a run. Results that
// matter only during a visit are copied out by the probe, because leaving removes the work files.
class BrowserKeyLoop : public ::testing::Test {
 protected:
  // The handler looks at probe when the key arrives, so a test may set it after SetUp, and an F12
  // without a probe does nothing.
  void SetUp() override {
    browser::RegisterBrowserCommands(site.commands, site.tools);
    site.commands.Register(video::Extended(video::scan::kF12),
                           [this](browser::Browser&, std::string_view) {
                             if (probe) probe();
                             return browser::CommandResult::kNothing;
                           });
  }
  // Only the first entry has a second line, "alpha two", which many tests use to tell whether an
  // edit reached the file.
  std::vector<std::string> ThreeEntries() {
    return {Line("A.ZIP", 100, "03-15-95", "Alpha"), Cont("alpha two"),
            Line("B.ZIP", 200, "03-16-95", "Beta"), Line("C.ZIP", 300, "03-17-95", "Gamma")};
  }
  bool WorkFilesExist() { return site.dir.Has("ZLTWORK/FILES.ZLT"); }

  BrowserSite site;
  std::function<void()> probe;
};

TEST_F(BrowserKeyLoop, EscLeavesAtOnceWithNoExitPrompt) {
  site.Index(ThreeEntries());
  EXPECT_EQ(site.Run("{Esc}"), browser::LeaveKind::kAreaScreen);
  // No key may be left over: the loop has to end on Esc itself.
  EXPECT_EQ(site.console.PendingKeys(), 0u);
  EXPECT_FALSE(WorkFilesExist());
}

// Esc followed by N returns to the loop, F12 then runs the probe once, and the second Esc with Y
// leaves.
TEST_F(BrowserKeyLoop, ExitQuestionComesFirstOtherwise) {
  site.Index(ThreeEntries());
  site.app.settings.NoExitPrompt = false;
  int probes = 0;
  probe = [&] {
    ++probes;
    // Redrawn after "no": the question is gone.
    ExpectRow(site.console, 12, "▓");
    ExpectRow(site.console, 4, "▓ B.ZIP        03-16-95 Beta");
  };
  // No: back in the browser (the probe runs); then yes leaves.
  EXPECT_EQ(site.Run("{Esc}N{F12}{Esc}Y"), browser::LeaveKind::kAreaScreen);
  EXPECT_EQ(probes, 1);
  EXPECT_FALSE(WorkFilesExist());
}

TEST_F(BrowserKeyLoop, ExitQuestionIsShown) {
  site.Index(ThreeEntries());
  site.app.settings.NoExitPrompt = false;
  site.console.Type("{Esc}");
  // The script ends inside the question: the wait for a key fails the run.
  site.console.SetIdleLimitMs(100);
  EXPECT_THROW(browser::RunBrowser(site.b, site.commands), video::ScriptExhausted);
  site.console.Present();
  test_common::ExpectRows(site.console, 10,
                          {"◘                  ╒══════════════════════════════════════╕",
                           "▓                  │                                      │",
                           "▓                  │      EXIT AREA - Are You Sure?       │",
                           "▓                  │                                      │",
                           "▓                  │               Yes /[NO]              │",
                           "▓                  │                                      │",
                           "▓                  ╘══════════════════════════════════════╛"});
  // " Yes /" in the highlight on blue, "[NO]" (the default) on black.
  test_common::ExpectRowAttrs(site.console, 14,
                              "1:17 2:1F 20:0A 21:AF 35:1E 41:0E 45:AF 59:0A 60:08 62:1F");
}

TEST_F(BrowserKeyLoop, EditsAreWrittenWhenLeaving) {
  site.Index(ThreeEntries());
  // Tag entry 1 and empty its description.
  EXPECT_EQ(site.Run(" {Ctrl+Z}{Esc}"), browser::LeaveKind::kAreaScreen);
  EXPECT_EQ(site.Listing().find("alpha two"), std::string::npos);
  EXPECT_NE(site.Listing().find("Alpha"), std::string::npos);
}

TEST_F(BrowserKeyLoop, CtrlQDiscardsTheChanges) {
  site.Index(ThreeEntries());
  const std::string before = site.Listing();
  EXPECT_EQ(site.Run(" {Ctrl+Z}{Ctrl+Q}"), browser::LeaveKind::kAreaScreen);
  EXPECT_EQ(site.Listing(), before);
  EXPECT_FALSE(WorkFilesExist());
  // The next visit shows the old description.
  site.wi = listing::WorkIndex{};
  site.wi.ListingPath = "C:\\DIR1.TXT";
  listing::BuildIndex(site.fs, site.layout, site.wi);
  browser::LoadEntry(site.b, 1);
  // The second description line sits in slot 5, the last one in use.
  EXPECT_EQ(site.wi.Current.EntryLast, 5);
  EXPECT_EQ(site.wi.Current.EntryText[5], "alpha two");
}

TEST_F(BrowserKeyLoop, CtrlQNeverAsks) {
  site.Index(ThreeEntries());
  site.app.settings.NoExitPrompt = false;
  // The script holds no answer. If the question did appear, the run would end in an exception for
  // want of a key.
  EXPECT_EQ(site.Run("{Ctrl+Q}"), browser::LeaveKind::kAreaScreen);
}

TEST_F(BrowserKeyLoop, CtrlSWritesAndALaterEscWritesNothingMore) {
  site.Index(ThreeEntries());
  std::string saved;
  bool work_files_kept = false;
  // The probe runs between Ctrl+S and Esc. It keeps a copy of the saved listing, then appends a
  // line from outside; a second write on leaving would rebuild the file from the index and lose
  // that line.
  probe = [&] {
    saved = site.Listing();
    work_files_kept = WorkFilesExist();
    // What the BBS appends meanwhile must survive an unchanged leave.
    site.dir.Write("DIR1.TXT", saved + "APPENDED\r\n");
  };
  EXPECT_EQ(site.Run(" {Ctrl+Z}{Ctrl+S}{F12}{Esc}"), browser::LeaveKind::kAreaScreen);
  EXPECT_EQ(saved.find("alpha two"), std::string::npos);
  EXPECT_TRUE(work_files_kept);
  EXPECT_FALSE(site.wi.Changed);
  EXPECT_EQ(site.Listing(), saved + "APPENDED\r\n");
}

TEST_F(BrowserKeyLoop, JoinAndQuit) {
  site.Index(ThreeEntries());
  EXPECT_EQ(site.Run("j"), browser::LeaveKind::kJoin);
  // The first run left the area, so the listing is indexed again before Q is tried.
  site.Index(ThreeEntries());
  site.console.Type(" {Ctrl+Z}q");
  EXPECT_EQ(browser::RunBrowser(site.b, site.commands), browser::LeaveKind::kQuit);
  // Q writes the listing before the exit path.
  EXPECT_EQ(site.Listing().find("alpha two"), std::string::npos);
}

TEST_F(BrowserKeyLoop, SwitchProtectedKeysShowMessageBox7) {
  struct Case {
    startup::Switches flags;
    std::string script;
    std::string key;
  };
  const startup::Switches no_delete{.NoDelete = true};
  const startup::Switches no_shell{.NoShell = true};
  // Each row pairs a switch with a typed key and the name its command is registered under. Letters
  // are typed in lower case but registered in upper case, as the loop converts them.
  const Case cases[] = {{no_delete, "d", "D"},
                        {no_delete, "{Ctrl+N}", video::CtrlKey('N')},
                        {no_shell, "{Alt+X}", video::Extended(video::AltLetterScan('X'))},
                        {no_shell, "{Ctrl+X}", video::CtrlKey('X')},
                        {no_shell, "r", "R"},
                        {no_shell, "{Ctrl+V}", video::CtrlKey('V')}};
  for (const auto& c : cases) {
    // Every case has its own site with a command table that holds just the counter and F12, so
    // calls counts the tested key alone.
    BrowserSite s;
    s.Index(ThreeEntries());
    s.app.start.SwitchFlags = c.flags;
    int calls = 0;
    s.commands.Register(c.key, [&](browser::Browser&, std::string_view) {
      ++calls;
      return browser::CommandResult::kNothing;
    });
    s.commands.Register(
        video::Extended(video::scan::kF12),
        [&](browser::Browser&, std::string_view) { return browser::CommandResult::kNothing; });
    // The site's clock is virtual, so the three seconds of the message box cost no real waiting.
    const auto start = s.clock.NowMs();
    s.Run(c.script + "{Esc}");
    EXPECT_EQ(calls, 0) << c.script;
    EXPECT_GE(s.clock.NowMs() - start, 3000) << c.script << ": box 7 waits 3 s";
    // The same key without the switch reaches its command.
    s.Index(ThreeEntries());
    s.app.start.SwitchFlags = startup::Switches{};
    s.Run(c.script + "{Esc}");
    // The total over both runs is 1: the blocked run added nothing and the open one added a single
    // call.
    EXPECT_EQ(calls, 1) << c.script;
  }
}

TEST_F(BrowserKeyLoop, DeleteUnderNoDeleteDeletesNothing) {
  site.Index(ThreeEntries());
  site.dir.Write("FILES/A.ZIP", "data");
  site.app.start.SwitchFlags = startup::Switches{.NoDelete = true};
  bool deleted = false;
  // This handler really deletes the file, so a key that slips past the switch is seen on disk as
  // well as in the flag.
  site.commands.Register("D", [&](browser::Browser& b, std::string_view) {
    deleted = true;
    b.ui().fs.Delete("C:\\FILES\\A.ZIP");
    return browser::CommandResult::kFullRedraw;
  });
  site.Run(" d{Esc}");
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(site.dir.Has("FILES/A.ZIP"));
  EXPECT_NE(site.Listing().find("A.ZIP"), std::string::npos);
}

TEST_F(BrowserKeyLoop, TabSwitchesTheView) {
  site.Index(ThreeEntries());
  // The header row in the description view, the file-check view and the
  // description view again.
  const std::string description_view =
      " Filename      Date      Description              A.ZIP           Size  # 1 oƒ 3";
  const std::string headers[] = {
      description_view,
      " Filename      Date     │ Size  St │              A.ZIP           Size  # 1 oƒ 3",
      description_view};
  int probes = 0;
  probe = [&] {
    // Guards the index into headers. ASSERT leaves only the probe, so the count is checked again
    // after the run.
    ASSERT_LT(probes, 3);
    ExpectRow(site.console, 2, headers[probes++]);
  };
  // Tab is given once by name and once as the raw character; both must switch, and the second
  // brings back view 0.
  site.Run("{F12}{Tab}{F12}\t{F12}{Esc}");
  EXPECT_EQ(probes, 3);
  EXPECT_EQ(site.b.state.ViewMode, 0);
}

TEST_F(BrowserKeyLoop, FileCheckViewReadsTheDirectoryAgainAfterACommand) {
  site.Index(ThreeEntries());
  // The command creates A.ZIP behind the view's back. The row must change from No to Yes without
  // the test touching the Fresh flag, since the loop clears it after a command.
  site.commands.Register("W", [&](browser::Browser&, std::string_view) {
    site.dir.Write("FILES/A.ZIP", std::string(100, 'a'));
    return browser::CommandResult::kFullRedraw;
  });
  std::vector<std::string> rows;
  probe = [&] {
    site.console.Present();
    rows.push_back(site.console.TextAt(3, 25, 12));
  };
  site.Run("{Tab}{F12}W{F12}{Esc}");
  EXPECT_EQ(rows, (std::vector<std::string>{"│   0k No  │", "│   0k Yes │"}));
}

TEST_F(BrowserKeyLoop, UnknownKeysAreIgnoredAndLettersUpperCased) {
  site.Index(ThreeEntries());
  std::string seen;
  site.commands.Register("W", [&](browser::Browser&, std::string_view key) {
    seen = std::string(key);
    return browser::CommandResult::kNothing;
  });
  // Neither m nor Alt+Q has a command, so both pass without effect and the loop goes on to w,
  // which arrives as W.
  EXPECT_EQ(site.Run("m{Alt+Q}w{Esc}"), browser::LeaveKind::kAreaScreen);
  EXPECT_EQ(seen, "W");
}

TEST_F(BrowserKeyLoop, CommandConditionsAreHonoured) {
  site.Index({});
  int calls = 0;
  browser::Command c;
  // With no entries in the area the loop must not call this command at all.
  c.needs_entries = true;
  c.run = [&](browser::Browser&, std::string_view) {
    ++calls;
    return browser::CommandResult::kNothing;
  };
  site.commands.Register("E", c);
  browser::Command expert;
  expert.not_in_expert = true;
  // Both commands share one counter, so the final count of 1 means that E ran and U was refused
  // while ExpertMove was set.
  expert.run = c.run;
  site.commands.Register("U", expert);
  site.Run("e{Esc}");
  EXPECT_EQ(calls, 0);
  site.Index(ThreeEntries());
  site.b.state.ExpertMove = true;
  site.Run("eu{Esc}");
  EXPECT_EQ(calls, 1);
}

TEST_F(BrowserKeyLoop, PullDownMenuKeyIsHandledAsTyped) {
  site.Index(ThreeEntries());
  int menu_calls = 0;
  // The menu only returns a key, and the loop then treats it as if typed: End moves the cursor to
  // entry 3.
  site.commands.PullDownMenu = [&](browser::Browser&) {
    ++menu_calls;
    return std::string(video::kKeyEnd);
  };
  site.Run("/{Esc}");
  EXPECT_EQ(menu_calls, 1);
  EXPECT_EQ(site.b.state.CursorEntry, 3);
}

TEST_F(BrowserKeyLoop, HelpRunsZsetupWithTheBrowserTopic) {
  site.Index(ThreeEntries());
  site.Record("ZSETUP");
  int probes = 0;
  probe = [&] {
    ++probes;
    // The screen is back.
    ExpectRow(site.console, 3,
              "↑ A.ZIP        03-15-95 Alpha                                        ↓");
  };
  // Both help keys start the program, hence two recorded command lines, and F12 afterwards sees
  // the restored screen.
  site.Run("?{F1}{F12}{Esc}");
  ASSERT_EQ(site.ran.size(), 2u);
  EXPECT_EQ(site.ran[0], "ZSETUP ?ZOLT 11");
  EXPECT_EQ(probes, 1);
  // F1 is given back (untrapped: no handler in the program's hooks).
  EXPECT_EQ(site.console.traps().State(1), video::TrapState::kUntrapped);
}

TEST_F(BrowserKeyLoop, MenuItemNamingF1RunsTheHelp) {
  site.Index(ThreeEntries());
  site.Record("ZSETUP");
  // F1 comes from the menu as a returned key here rather than from a key press, and it must lead
  // to the same help call.
  site.commands.PullDownMenu = [&](browser::Browser&) { return video::Extended(video::scan::kF1); };
  site.Run("/{Esc}");
  ASSERT_EQ(site.ran.size(), 1u);
  EXPECT_EQ(site.ran[0], "ZSETUP ?ZOLT 11");
}

TEST_F(BrowserKeyLoop, NodeMonitorAndPictureViewer) {
  site.Index(ThreeEntries());
  site.Record("PCBMONI");
  site.Record("VIEWGIF");
  // With both settings empty the keys start nothing. The second run below uses the same keys after
  // the settings are filled in.
  site.Run("n{Ctrl+V}{Esc}");
  EXPECT_TRUE(site.ran.empty());  // neither is configured
  site.app.settings.NodeMonitorParam = "/C:\\PCB";
  site.app.settings.PictureViewer = "VIEWGIF";
  site.Index(ThreeEntries());
  site.Run("n{Ctrl+V}{Esc}");
  ASSERT_EQ(site.ran.size(), 2u);
  EXPECT_EQ(site.ran[0], "PCBMONI /C:\\PCB 20");
  // The viewer gets the download directory with a pattern that takes in every file.
  EXPECT_EQ(site.ran[1], "VIEWGIF C:\\FILES\\*.*");
}

TEST_F(BrowserKeyLoop, CloneKeyCopiesTheDescriptionAboveAndMovesDown) {
  site.Index(ThreeEntries());
  // Down puts the cursor on entry 2; K copies the description of entry 1 into it and moves on to
  // entry 3.
  site.Run("{Down}k{Esc}");
  EXPECT_EQ(site.b.state.CursorEntry, 3);
  const std::string l = site.Listing();
  const auto b = l.find("B.ZIP");
  ASSERT_NE(b, std::string::npos);
  // The description starts 33 characters after the start of the name in a listing line.
  EXPECT_EQ(l.substr(b + 33, 5), "Alpha");
  // The search starts at B.ZIP, so it finds the copied line and not the one that belongs to A.ZIP.
  EXPECT_NE(l.find("alpha two", b), std::string::npos);
  EXPECT_EQ(l.find("Beta"), std::string::npos);
}

TEST_F(BrowserKeyLoop, F5ClonesTheCursorEntryButNotTheFirst) {
  site.Index(ThreeEntries());
  // The first F5 has no entry above it to copy and must change nothing. After End the cursor is on
  // entry 3, which takes "Beta" from entry 2.
  site.Run("{F5}{End}{F5}{Esc}");
  const std::string l = site.Listing();
  EXPECT_NE(l.find("Alpha"), std::string::npos);  // entry 1 kept its own
  const auto c = l.find("C.ZIP");
  ASSERT_NE(c, std::string::npos);
  EXPECT_EQ(l.substr(c + 33, 4), "Beta");
  EXPECT_EQ(l.find("Gamma"), std::string::npos);
  EXPECT_EQ(site.BeepsAt(960), 2);
  EXPECT_EQ(site.console.traps().State(5), video::TrapState::kUntrapped);
}

TEST_F(BrowserKeyLoop, PictureTagGoesIntoTheFirstLine) {
  site.Index({Line("PIC.GIF", 13, "03-15-95", "A picture [old]"),
              Line("TEXT.ZIP", 10, "03-15-95", "Not a picture")});
  // The length is passed because the data contains zero bytes, where a plain string literal would
  // be cut short.
  site.dir.Write("FILES/PIC.GIF", std::string("GIF89a\x80\x02\xe0\x01\xf7\x00\x00", 13));
  site.dir.Write("FILES/TEXT.ZIP", "PK\x03\x04 not a gif");
  site.Run("={Down}i{Esc}");
  const std::string l = site.Listing();
  EXPECT_NE(l.find("A picture [640x480x256]\r\n"), std::string::npos) << l;
  EXPECT_NE(l.find("Not a picture\r\n"), std::string::npos);
  EXPECT_EQ(site.b.state.CursorEntry, 2);  // "=" keeps the cursor
}

TEST_F(BrowserKeyLoop, EntryKeysOnAnEmptyAreaAfterAFullOneWriteNothing) {
  site.Index({Line("PIC.GIF", 13, "03-15-95", "A picture")});
  site.dir.Write("FILES/PIC.GIF", std::string("GIF89a\x80\x02\xe0\x01\xf7\x00\x00", 13));
  site.Run("{Esc}");
  const auto stale = site.wi.Current;  // entry 1 of the area left
  ASSERT_EQ(stale.RecordNumber, 1);
  site.Index({});
  // Puts the entry of the area just left back as the current one. A key that trusted it without
  // checking the entry count would write PIC.GIF into the empty listing.
  site.wi.Current = stale;
  // Ctrl+S is pressed before leaving, so a wrongly made change would reach the file and show
  // below.
  site.Run("{F6}={F5}k {Ctrl+Z}{Ctrl+S}{F12}{Esc}");
  EXPECT_EQ(site.wi.EntryCount, 0);
  EXPECT_EQ(site.Listing(), "");
}

TEST_F(BrowserKeyLoop, BrowseAreaIndexesTheListingAndStartsOnEntry1) {
  site.Index(ThreeEntries());  // the area left before, cursor on its last entry
  site.b.state.CursorEntry = 3;
  // The second listing is only written, not indexed, because BrowseArea has to build the index
  // itself and reset the cursor from 3 to 1.
  site.dir.Write("DIR2.TXT", Line("NEW.ZIP", 5, "01-02-03", "New area") + "\r\n");
  site.conf.CurrentConfText = "4";
  site.conf.CurrentArea = 1;
  std::string dir_zlt;
  std::int64_t entries = 0;
  probe = [&] {
    // DIR.ZLT is read during the visit, as it is gone after leaving. Its first line is the
    // conference text set above.
    dir_zlt = site.dir.Read("ZLTWORK/DIR.ZLT");
    entries = site.wi.EntryCount;
    site.console.Present();
  };
  areas::SelectedArea area;
  area.ListingPath = "C:\\DIR2.TXT";
  area.DownloadDir = "C:\\FILES\\";
  site.console.Type("{F12}{Esc}");
  EXPECT_EQ(browser::BrowseArea(site.b, site.commands, area), browser::LeaveKind::kAreaScreen);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(dir_zlt.substr(0, 3), "4\r\n");
  EXPECT_EQ(site.b.state.CursorEntry, 1);
  EXPECT_FALSE(WorkFilesExist());
}

TEST_F(BrowserKeyLoop, ClockIsShownWhenTheMinuteChanges) {
  site.Index(ThreeEntries());
  std::string before;
  probe = [&] {
    site.console.Present();
    before = site.console.TextAt(25, 75, 5);
    // Moves the clock a full minute on, so the minute differs from the one already drawn. The loop
    // has no further key and must refresh the bar while it waits.
    site.clock.Advance(60'000);
  };
  site.console.Type("{F12}");
  site.console.SetIdleLimitMs(1000);
  // The script has no leaving key, so the idle limit ends the run and the last screen can be
  // inspected.
  EXPECT_THROW(browser::RunBrowser(site.b, site.commands), video::ScriptExhausted);
  site.console.Present();
  const std::string now = site.console.TextAt(25, 75, 5);
  // The bar shows hours and minutes only, the first five characters of the clock text.
  EXPECT_EQ(now, site.clock.TimeText().substr(0, 5));
  EXPECT_NE(now, before);
}

}  // namespace
}  // namespace browser_test
