/*
 * Runs the whole program start, Main, without a real screen, disk or clock and checks how it ends.
 * Each test writes configuration files into a temporary drive C:, installs hooks in place of the
 * run modes and calls Run, which builds the program and passes it the command line. The hooks
 * record which mode was chosen and inspect the App while it is live; afterwards the outcome and
 * the console text show the rest. The tests cover configuration failures, help, interactive, batch
 * and report starts, screen geometry, the error trap and the ways out.
 */
#include "startup/main_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/screen_rows.h"
#include "config_items.h"
#include "dos/error.h"
#include "dos/shell/shell.h"
#include "startup/geometry.h"
#include "temp_site.h"
#include "video/headless.h"
#include "video/keys.h"

namespace startup {
namespace {

using startup_test::GoodConfigItems;
using startup_test::JoinItems;
using startup_test::LabLines;
using startup_test::TempSite;

// A headless program: the site in a temporary drive C:, a virtual clock,
// and hooks that record what the run modes were asked to do.
class StartupMainTest : public ::testing::Test {
 protected:
  // The lab file is in place for each test by default; tests about its absence must remove it or
  // write it again.
  StartupMainTest() { site.WriteLines("VEVOREV.CFG", LabLines()); }

  void WriteConfig(const std::vector<std::string>& items) {
    site.Write("ZOLT.CFG", JoinItems(items));
  }
  // The indexes count from 0 while FailureCase counts items from 1, so items[35], the board type,
  // is item 36 there.
  void WriteGoodConfig(int conf_max = 3, int bbs_type = 1) {
    auto items = GoodConfigItems();
    items[58] = std::to_string(conf_max);
    items[35] = std::to_string(bbs_type);
    WriteConfig(items);
  }

  // Builds everything afresh, each object after those it refers to: the shell needs the file
  // system, and the Ui needs console, file system and shell. Hooks are copied into the App here,
  // so they must be set before the call. The site, the clock and the screen state are fixture
  // members that live on from one Run to the next.
  MainOutcome Run(const std::string& tail, int rows = 25, const std::string& dir = "\\") {
    dos::DriveMap map;
    map.drives['C'] = site.dir();
    fs = std::make_unique<dos::Fs>(map, 'C', dir);
    console = std::make_unique<video::HeadlessConsole>(clock, rows);
    shell = std::make_unique<dos::Shell>(*fs, clock);
    ui = std::make_unique<screen::Ui>(screen::Ui{*console, *fs, *shell, state});
    app = std::make_unique<App>(*ui);
    app->hooks = hooks;
    // Taken just before Main, so that only time spent inside it counts as waiting.
    start_ms = clock.NowMs();
    return Main(*app, tail);
  }

  std::string Screen() const { return console->Text(); }
  // A screen text made up of line breaks alone counts as blank; a single space would already count
  // as content.
  bool ScreenBlank() const { return Screen().find_first_not_of('\n') == std::string::npos; }
  bool ScreenHas(const std::string& text) const { return Screen().find(text) != std::string::npos; }

  TempSite site;
  dos::VirtualClock clock;
  std::int64_t start_ms = 0;
  std::unique_ptr<dos::Fs> fs;
  std::unique_ptr<video::HeadlessConsole> console;
  std::unique_ptr<dos::Shell> shell;
  screen::ScreenState state;
  std::unique_ptr<screen::Ui> ui;
  std::unique_ptr<App> app;
  RunHooks hooks;
  std::vector<std::string> calls;
};

// ZOLT.CFG is good, so the missing lab file is the only reason to stop. The hook would leave
// "conf" in calls if the start went on to the selection.
TEST_F(StartupMainTest, WithoutVevorevCfgShowsItsMessageAndEnds) {
  std::remove(site.Path("VEVOREV.CFG").c_str());
  WriteGoodConfig();
  hooks.SelectConference = [this](App&) -> RunEnd {
    calls.push_back("conf");
    return RunEnd::kQuit;
  };
  MainOutcome out = Run("");
  EXPECT_EQ(out.status, kExitLabConfig);
  EXPECT_FALSE(out.chain_setup);
  EXPECT_TRUE(out.keep_screen);
  EXPECT_EQ(console->RowText(1).substr(0, 46), kLabConfigMessage);
  EXPECT_EQ(console->AttrAt(1, 1), video::MakeAttr(12, 0));
  EXPECT_EQ(console->Beeps().size(), 1u);
  EXPECT_TRUE(calls.empty());
  // A door's caller keeps this screen: the cursor is shown below the line.
  EXPECT_TRUE(console->video().CursorVisible());
  EXPECT_EQ(console->video().CursorRow(), 2);
}

TEST_F(StartupMainTest, ShortVevorevCfgIsAnError) {
  auto lines = LabLines();
  lines.resize(30);
  site.WriteLines("VEVOREV.CFG", lines);
  EXPECT_EQ(Run("").status, kExitLabConfig);
}

struct FailureCase {
  const char* what;
  // Items count from 1, so the test writes to index item - 1.
  int item;  // 0: no ZOLT.CFG at all
  const char* value;
  int code;
  const char* message;
};
inline void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

class StartupConfigFailureTest : public StartupMainTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

// These failures hand over to setup and give it the code as the reason, instead of ending with the
// fatal exit status. The second of waiting passes on the virtual clock, so the test itself does
// not sleep.
TEST_P(StartupConfigFailureTest, ShowsTheScreenWaitsASecondAndChainsToSetup) {
  const FailureCase& c = GetParam();
  if (c.item > 0) {
    auto items = GoodConfigItems();
    items[static_cast<std::size_t>(c.item - 1)] = c.value;
    WriteConfig(items);
  }
  hooks.SelectConference = [this](App&) -> RunEnd {
    calls.push_back("conf");
    return RunEnd::kQuit;
  };
  MainOutcome out = Run("");
  EXPECT_TRUE(out.chain_setup);
  EXPECT_EQ(out.setup_reason, c.code);
  EXPECT_TRUE(out.keep_screen);
  EXPECT_EQ(app->start.ErrorCode, c.code);
  test_common::ExpectRow(*console, 3, "│  ░▀████▀█   FATAL ERROR!");
  test_common::ExpectRow(*console, 4, std::string("│  ▀▄▄▀▀▄▄▀   ■ ") + c.message);
  EXPECT_GE(clock.NowMs() - start_ms, 1000);
  EXPECT_TRUE(calls.empty());
  // zsetup goes on below the screen: the cursor is shown there.
  EXPECT_TRUE(console->video().CursorVisible());
  // Positive codes add the memory and disk report on rows 8 and 9, which pushes the cursor down:
  // code 15 leaves it on row 11, code -2 on row 8.
  EXPECT_EQ(console->video().CursorRow(), c.code > 0 ? 11 : 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupConfigFailureTest,
                         ::testing::Values(FailureCase{"missing", 0, "", 15,
                                                       "CAN'T FIND CONFIG FILE (ZOLT.CFG)"},
                                           FailureCase{"unreadable", 36, "ONE", -2,
                                                       "CONFIG FILE ERROR...LOADING ZSETUP"},
                                           FailureCase{"another release", 2, "1.04 x", -1,
                                                       "ZOLT UPDATED!...LOADING SETUP"}));

// Neither configuration file exists here, so the help has to be handled before either of them is
// needed. Otherwise the start would end with kExitLabConfig or chain to setup.
TEST_F(StartupMainTest, QuestionMarkRunsTheHelpAndEndsAtOnce) {
  std::remove(site.Path("VEVOREV.CFG").c_str());
  hooks.RunCommand = [this](App&, const std::string& line) { calls.push_back(line); };
  MainOutcome out = Run("?");
  EXPECT_EQ(out.status, kExitNormal);
  EXPECT_FALSE(out.chain_setup);
  EXPECT_EQ(calls, std::vector<std::string>{"ZSETUP ?ZOLT"});
  EXPECT_TRUE(ScreenBlank());
  calls.clear();
  Run("help");
  EXPECT_EQ(calls, std::vector<std::string>{"ZSETUP ?ZOLT"});
}

// The expected text lists the hooks in the order they ran, for example "reuse area".
struct InteractiveCase {
  int conf_max;
  int bbs_type;
  bool reuse;
  const char* expected;
};

// Reuse of the work indexes is offered first, and a returned RunEnd stops the start there, while
// an empty result lets it go on. The area selection is chosen only for conf_max 0 with board type
// 1; the same maximum with type 3 goes to the conferences, as does a maximum of 3.
TEST_F(StartupMainTest, InteractiveStartChoosesTheSelection) {
  const InteractiveCase cases[] = {
      {3, 1, false, "reuse conf"}, {0, 1, false, "reuse area"}, {0, 3, false, "reuse conf"},
      {0, 1, true, "reuse"},       {2, 4, true, "reuse"},
  };
  for (const auto& c : cases) {
    WriteGoodConfig(c.conf_max, c.bbs_type);
    std::string seen;
    hooks.ReuseWorkIndexes = [&](App&) -> std::optional<RunEnd> {
      seen += "reuse";
      if (c.reuse) return RunEnd::kQuit;
      return std::nullopt;
    };
    hooks.SelectMainBoardArea = [&](App&) -> RunEnd {
      seen += " area";
      return RunEnd::kQuit;
    };
    hooks.SelectConference = [&](App&) -> RunEnd {
      seen += " conf";
      return RunEnd::kQuit;
    };
    MainOutcome out = Run("");
    EXPECT_EQ(out.status, kExitNormal);
    EXPECT_EQ(seen, c.expected) << c.conf_max << " " << c.bbs_type;
  }
}

// A hook that is not set must be skipped without an error in each of the three modes.
TEST_F(StartupMainTest, EmptyHooksEndNormally) {
  WriteGoodConfig();
  for (const char* tail : {"", "SORT", "STATS"}) {
    MainOutcome out = Run(tail);
    EXPECT_EQ(out.status, kExitNormal) << tail;
    EXPECT_FALSE(out.keep_screen) << tail;
    EXPECT_TRUE(ScreenBlank()) << tail;
  }
}

// The list "0,2-3,5(1,4-6)" expands to conferences 0, 2, 3 and 5. The brackets belong to
// conference 5 alone and limit it to areas 1, 4, 5 and 6, hence YNNYYY out of six areas, while the
// others get all six. The word is typed in lower case to show that case does not matter.
TEST_F(StartupMainTest, BatchRunsTheSelectedConferences) {
  WriteGoodConfig(5);
  std::vector<int> confs;
  bool batch_mode = false;
  hooks.BatchConference = [&](App& a, int c) {
    confs.push_back(c);
    batch_mode = a.start.BatchMode;
    EXPECT_EQ(BatchAreaFlags(a.start.CommandLine, a.start.Selection, c, 6, 0),
              c == 5 ? "YNNYYY" : "YYYYYY");
  };
  hooks.LogReport = [&](App&, const std::string&, const std::string&, double, double) {
    calls.push_back("report");
  };
  hooks.SelectConference = [&](App&) -> RunEnd {
    calls.push_back("conf");
    return RunEnd::kQuit;
  };
  EXPECT_EQ(Run("sort 0,2-3,5(1,4-6)").status, kExitNormal);
  EXPECT_EQ(confs, (std::vector<int>{0, 2, 3, 5}));
  EXPECT_TRUE(batch_mode);
  EXPECT_TRUE(calls.empty());
}

// The command line holds both SORT and a report word, and only the report may run. Its text
// arrives in upper case with one blank at the end, and NodeCount carries the same text.
TEST_F(StartupMainTest, ReportWordWinsOverBatch) {
  WriteGoodConfig();
  std::string text, mode;
  hooks.LogReport = [&](App& a, const std::string& t, const std::string& m, double, double) {
    text = t;
    mode = m;
    EXPECT_EQ(a.settings.NodeCount, t);
  };
  hooks.BatchConference = [&](App&, int) { calls.push_back("batch"); };
  EXPECT_EQ(Run("SORT list stats").status, kExitNormal);
  EXPECT_EQ(text, "SORT LIST STATS ");
  EXPECT_EQ(mode, "F");
  EXPECT_TRUE(calls.empty());
}

TEST_F(StartupMainTest, DescriptionLinesTakeTheFirstLinesLayout) {
  site.WriteLines("VEVOREV.CFG", LabLines("0"));
  WriteGoodConfig();
  hooks.SelectConference = [](App& a) -> RunEnd {
    const auto& l = a.layout;
    EXPECT_EQ(a.start.MaxDescLines, 20);
    EXPECT_EQ(a.start.LabConfig[34], "20");
    EXPECT_EQ(a.start.DescRecordSize, 47 * 19);
    EXPECT_EQ(l.FieldLabel[1], "Filename");
    EXPECT_EQ(l.FieldLabel[2], "File Size");
    EXPECT_EQ(l.FieldLabel[3], "Date Sent");
    EXPECT_EQ(l.FieldLabel[4], "[01]");
    EXPECT_EQ(l.FieldLabel[13], "[10]");
    EXPECT_EQ(l.FieldLabel[24], "[21]");
    EXPECT_EQ(l.FieldLabel[25], "");
    EXPECT_EQ(l.FieldColumn[24], 34);
    EXPECT_EQ(l.FieldWidth[24], 45);
    EXPECT_EQ(l.FieldColumn[25], 0);
    EXPECT_EQ(a.start.DriveFree[2], -1);
    EXPECT_EQ(a.start.StatusWords[2], "Xfer");
    EXPECT_EQ(a.start.UploaderKeywords[1], "Uploaded by: ");
    EXPECT_EQ(a.start.UploaderKeywords[4], "BY ");
    // The length is given explicitly because the key code starts with a zero byte, which would
    // otherwise end the string at once.
    EXPECT_EQ(a.start.KeyPgDn, std::string("\0\x51", 2));
    return RunEnd::kQuit;
  };
  EXPECT_EQ(Run("").status, kExitNormal);
}

// Sixty is a usable number, so it is not replaced by 20 as "0" is. The start ends on the fatal
// screen with code 9 and does not chain to setup.
TEST_F(StartupMainTest, TooManyDescriptionLinesIsASubscriptError) {
  site.WriteLines("VEVOREV.CFG", LabLines("60"));
  WriteGoodConfig();
  MainOutcome out = Run("");
  EXPECT_EQ(out.status, kExitFatalError);
  EXPECT_EQ(app->start.ErrorCode, 9);
  test_common::ExpectRow(*console, 4,
                         "│  ▀▄▄▀▀▄▄▀   ■ SUBSCRIPT OUT OF RANGE - NOTIFY THE ZOLT MAINTAINERS");
}

// An empty drive item means the current drive and directory, so a start in \ZOLT gives
// C:\ZOLT\ZLTWORK\. In the root no second backslash may appear. With a drive given, the path is
// put together for that drive, although only C: is mapped here.
TEST_F(StartupMainTest, WorkDirectory) {
  std::filesystem::create_directory(site.Path("ZOLT"));
  struct {
    const char* drive;
    const char* dir;
    const char* expected;
  } cases[] = {{"", "\\", "C:\\ZLTWORK\\"},
               {"", "\\ZOLT", "C:\\ZOLT\\ZLTWORK\\"},
               {"D", "\\", "D:\\ZLTWORK\\"}};
  for (const auto& c : cases) {
    auto items = GoodConfigItems();
    items[23] = c.drive;
    // Both configuration files are looked for in the current directory, so the start in \ZOLT
    // needs its own copies. The root already has its lab file from the fixture.
    if (std::string(c.dir) == "\\") {
      site.Write("ZOLT.CFG", JoinItems(items));
    } else {
      site.Write("ZOLT/ZOLT.CFG", JoinItems(items));
      site.WriteLines("ZOLT/VEVOREV.CFG", LabLines());
    }
    std::string work;
    hooks.SelectConference = [&](App& a) -> RunEnd {
      work = a.start.WorkDir;
      return RunEnd::kQuit;
    };
    Run("", 25, c.dir);
    EXPECT_EQ(work, c.expected) << c.drive << c.dir;
  }
}

// Flags run from conference 0 to the maximum of 3, so "1,3" becomes NYNY, and the first listed
// conference becomes the start. The second Run reads the file again and shows that the override
// was not saved.
TEST_F(StartupMainTest, ConfsWordReplacesTheConferenceFlags) {
  WriteGoodConfig(3);
  std::string flags, start;
  hooks.SelectConference = [&](App& a) -> RunEnd {
    flags = a.settings.ConfFlags;
    start = a.start.Selection.StartConf;
    return RunEnd::kQuit;
  };
  Run("CONFS 1,3");
  EXPECT_EQ(flags, "NYNY");
  EXPECT_EQ(start, "1");
  Run("");
  EXPECT_EQ(flags, "YYNY");  // as configured
}

TEST_F(StartupMainTest, DisplayWordsAndSwitches) {
  WriteGoodConfig();
  screen::ScreenState seen;
  Switches switches;
  hooks.SelectConference = [&](App& a) -> RunEnd {
    seen = a.ui.state;
    switches = a.start.SwitchFlags;
    return RunEnd::kQuit;
  };
  // Remote mode moves the status row up by one, from 24 to 23. Comparing the whole Switches value
  // also proves that -ND set no other switch.
  Run("MONO REMOTE -ND");
  EXPECT_EQ(seen.ColourFlag, 0);
  EXPECT_EQ(seen.RemoteMode, 1);
  EXPECT_EQ(seen.StatusRow, 23);
  EXPECT_EQ(seen.ListRows, 21);
  EXPECT_TRUE(switches == Switches{.NoDelete = true});
  // Run does not rebuild this member, so it is reset by hand before the second start.
  state = screen::ScreenState{};
  Run("");
  EXPECT_EQ(seen.ColourFlag, 1);
  EXPECT_EQ(seen.RemoteMode, 0);
  EXPECT_EQ(seen.StatusRow, 24);
  EXPECT_TRUE(switches == Switches{});
}

// Both starts get a 50-row console, and only the second has text on its command line. MONO says
// nothing about rows, yet the screen drops to 25 and the status row moves from 49 to 24.
TEST_F(StartupMainTest, AnyCommandLineTextForces25Rows) {
  WriteGoodConfig();
  int rows = 0;
  int state_rows = 0;
  int status_row = 0;
  hooks.SelectConference = [&](App& a) -> RunEnd {
    rows = a.ui.video().Rows();
    state_rows = a.ui.state.ScreenRows;
    status_row = a.ui.state.StatusRow;
    return RunEnd::kQuit;
  };
  Run("", 50);
  EXPECT_EQ(rows, 50);
  EXPECT_EQ(state_rows, 50);
  EXPECT_EQ(status_row, 49);
  Run("MONO", 50);
  EXPECT_EQ(rows, 25);
  EXPECT_EQ(state_rows, 25);
  EXPECT_EQ(status_row, 24);
}

// A handler is set for both keys, but only F1 may be trapped. Both keys are queued before WaitKey,
// which must run the F1 handler and then return F2, not F1.
TEST_F(StartupMainTest, FunctionKeysAreTrappedWhenTheirHandlersExist) {
  WriteGoodConfig();
  int f1 = 0;
  hooks.FunctionKeys[1] = [&] { ++f1; };
  hooks.FunctionKeys[2] = [&] { ADD_FAILURE() << "F2 is never trapped"; };
  std::string other;
  hooks.SelectConference = [&](App& a) -> RunEnd {
    EXPECT_EQ(a.ui.console.traps().State(1), video::TrapState::kOn);
    EXPECT_EQ(a.ui.console.traps().State(2), video::TrapState::kUntrapped);
    console->Type("{F1}{F2}");
    other = a.ui.console.WaitKey();  // F1 runs its handler, F2 arrives as a key
    return RunEnd::kQuit;
  };
  Run("");
  EXPECT_EQ(f1, 1);
  EXPECT_EQ(other, video::Extended(video::scan::kF2));
  EXPECT_EQ(console->traps().State(1), video::TrapState::kOff);  // turned off at the exit
}

// A DOS error keeps its own code. Other standard exceptions become 51 with their text in upper
// case, and a thrown value of another type becomes 51 with a fixed text. std::bad_alloc is a
// standard exception as well, so it has to be told apart before the general case to give 7.
TEST_F(StartupMainTest, GeneralErrorTrap) {
  struct Case {
    std::function<void()> raise;
    double code;
    const char* message;
    const char* detail;
  };
  const Case cases[] = {
      {[] { throw dos::Error(53, "C:\\X"); }, 53, "FILE NOT FOUND!", ""},
      {[] { throw dos::Error(61, ""); }, 61, "DISK FULL!!!", ""},
      {[] { throw std::runtime_error("bad state"); }, 51, "INTERNAL ERROR!!!", "BAD STATE"},
      {[] { throw 3; }, 51, "INTERNAL ERROR!!!", "UNKNOWN EXCEPTION"},
      {[] { throw std::bad_alloc(); }, 7, "OUT OF MEMORY!!!", ""},
  };
  WriteGoodConfig();
  for (const auto& c : cases) {
    hooks.SelectConference = [&](App&) -> RunEnd {
      c.raise();
      return RunEnd::kQuit;
    };
    hooks.LoadedRecords = [](App&) { return 12.0; };
    MainOutcome out = Run("");
    EXPECT_EQ(out.status, kExitFatalError);
    EXPECT_TRUE(out.keep_screen);
    EXPECT_FALSE(out.chain_setup);
    EXPECT_EQ(app->start.ErrorCode, c.code);
    // Column 17 is where the message starts, right after the mark and one blank.
    EXPECT_EQ(console->TextAt(4, 17, static_cast<int>(std::string(c.message).size())), c.message);
    // An empty detail is found in any text, so this line matters for the two cases that carry one.
    EXPECT_TRUE(ScreenHas(c.detail)) << Screen();
    EXPECT_TRUE(ScreenHas("MEMORY INFO:")) << Screen();
    EXPECT_TRUE(ScreenHas("Dir: C:\\  Free Space:")) << Screen();
    EXPECT_EQ(console->video().CursorRow(), 24);  // StatusRow
    EXPECT_EQ(console->video().CursorColumn(), 1);
    // Shown, so a door's caller gets the cursor back on that row.
    EXPECT_TRUE(console->video().CursorVisible());
  }
}

// A detail is enough to turn an ordinary quit into a fatal end, even though no error code was set.
TEST_F(StartupMainTest, DetailAloneShowsTheScreen) {
  WriteGoodConfig();
  hooks.SelectConference = [](App& a) -> RunEnd {
    a.start.ErrorDetail = "ERROR BACKING UP C:\\BBS\\DIR1";
    return RunEnd::kQuit;
  };
  MainOutcome out = Run("");
  EXPECT_EQ(out.status, kExitFatalError);
  test_common::ExpectRow(*console, 5, "│    ▀▀▀▀     ■ ERROR BACKING UP C:\\BBS\\DIR1");
  test_common::ExpectRow(*console, 8, "");
  EXPECT_FALSE(ScreenHas("MEMORY INFO"));  // code 0: no report
}

TEST_F(StartupMainTest, QuitIsAnOrdinaryEnd) {
  WriteGoodConfig();
  hooks.SelectConference = [](App&) { return RunEnd::kQuit; };
  MainOutcome out = Run("");
  EXPECT_EQ(out.status, kExitNormal);
  EXPECT_TRUE(ScreenBlank());
}

// The status row is the number of rows minus 1, the list gets 3 rows fewer than the screen, and
// the prompt offset is half the rows beyond 25, rounded down: 43 gives 9 and 50 gives 12. The
// order of the cases matters, since 7 must leave the 50-row geometry of the case before it
// unchanged.
TEST_F(StartupMainTest, ScreenModesAndTheirGeometry) {
  WriteGoodConfig();
  hooks.SelectConference = [](App& a) -> RunEnd {
    struct {
      int chosen;
      bool refuse_50;
      int rows;
      int offset;
      int list_rows;
      int status_row;
    } cases[] = {{43, false, 43, 9, 40, 42},
                 {50, false, 50, 12, 47, 49},
                 {7, false, 50, 12, 47, 49},  // not a mode: no change
                 {25, false, 25, 0, 22, 24}};
    for (const auto& c : cases) {
      ChooseScreenMode(a.ui, [&] { return c.chosen; });
      EXPECT_EQ(a.ui.video().Rows(), c.rows) << c.chosen;
      EXPECT_EQ(a.ui.state.ScreenRows, c.rows) << c.chosen;
      EXPECT_EQ(a.ui.state.PromptRowOffset, c.offset) << c.chosen;
      EXPECT_EQ(a.ui.state.ListRows, c.list_rows) << c.chosen;
      EXPECT_EQ(a.ui.state.StatusRow, c.status_row) << c.chosen;
      EXPECT_EQ(a.ui.state.LastRow, c.status_row + 1) << c.chosen;
    }
    return RunEnd::kQuit;
  };
  Run("");
}

// The console is told to refuse 43 rows, so the state must follow the 25 rows really in force and
// not those asked for.
TEST_F(StartupMainTest, RefusedModeFallsBackTo25Rows) {
  WriteGoodConfig();
  hooks.SelectConference = [this](App& a) -> RunEnd {
    console->RefuseRows({43});
    ApplyConfiguredRows(a.ui, 43);
    EXPECT_EQ(a.ui.video().Rows(), 25);
    EXPECT_EQ(a.ui.state.ScreenRows, 25);
    a.ui.state.RemoteMode = 1;
    ApplyConfiguredRows(a.ui, 50);  // a remote sysop always gets 25
    EXPECT_EQ(a.ui.video().Rows(), 25);
    EXPECT_EQ(a.ui.state.StatusRow, 23);
    return RunEnd::kQuit;
  };
  Run("");
}

// The detail and the LoadedRecords hook are both tripwires: the exit path would draw the fatal
// screen for the first and call the second. The reason stays 0 because setup was asked for and no
// configuration failure led to it.
TEST_F(StartupMainTest, SetupEndChainsWithoutTheExitPath) {
  WriteGoodConfig();
  hooks.SelectConference = [](App& a) -> RunEnd {
    a.start.ErrorDetail = "set";  // the exit path would show the fatal screen
    return RunEnd::kSetup;
  };
  hooks.LoadedRecords = [](App&) -> double {
    ADD_FAILURE() << "the exit path ran";
    return 0;
  };
  MainOutcome out = Run("");
  EXPECT_TRUE(out.chain_setup);
  EXPECT_EQ(out.setup_reason, 0);
  EXPECT_FALSE(out.keep_screen);
  EXPECT_TRUE(ScreenBlank());
}

}  // namespace
}  // namespace startup
