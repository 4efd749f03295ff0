/*
 * Tests the key notation, the headless console, the choice of character set and the terminal's
 * command line and input handling. Most console tests queue keys with Type and then read them with
 * InKey, PeekKey or WaitKey; function key traps are served during those same reads or by Poll.
 * Time comes from a virtual clock, so waits and timeouts cost no real time. The last test is
 * different: it opens a real terminal on two pipes and uses the real clock.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "dos/cp437.h"
#include "video/charset.h"
#include "video/headless.h"
#include "video/key_names.h"
#include "video/keys.h"
#include "video/terminal.h"

namespace video {
namespace {

using video_test::Names;

TEST(VideoScript, ParsesNotation) {
  // Names turns the parsed keys back into notation, so one string serves as both input and
  // expected result.
  EXPECT_EQ(Names(ParseKeyScript("{F1}{Down}Y{Enter}{Esc}{Alt+X}{Ctrl+S}{PgDn}{S+F5}")),
            "{F1}{Down}Y{Enter}{Esc}{Alt+X}{Ctrl+S}{PgDn}{S+F5}");
  EXPECT_EQ(ParseKeyScript("{F10}")[0], Extended(68));
  // Plain F1 to F10 are 59 to 68, while the shifted ones start at 84, so Shift+F5 is 84 + 4 = 88.
  EXPECT_EQ(ParseKeyScript("{S+F5}")[0], Extended(88));
  EXPECT_EQ(ParseKeyScript("{alt+q}")[0], Extended(16));
  EXPECT_EQ(ParseKeyScript("{Alt+L}")[0], Extended(38));
  EXPECT_EQ(ParseKeyScript("{Alt+M}")[0], Extended(50));
  EXPECT_EQ(ParseKeyScript("{Ctrl+A}")[0], std::string(1, '\x01'));
  EXPECT_EQ(ParseKeyScript("{Bksp}")[0], std::string(1, '\x08'));
  EXPECT_EQ(ParseKeyScript("{Chr 200}")[0], std::string(1, '\xc8'));
  // A literal opening brace is written "{{}", because a single one starts a key name.
  EXPECT_EQ(Names(ParseKeyScript("a{{}b")), "a{{}b");
  // The two UTF-8 bytes of the letter must become one key of one CP437 byte.
  EXPECT_EQ(ParseKeyScript("é")[0], std::string(1, '\x82'));  // typed as CP437
  EXPECT_EQ(ParseKeyScript("").size(), 0u);
}

// Every named extended key reads back as the key its name stands for, in
// either case.
TEST(VideoScript, NamedExtendedKeysRoundTrip) {
  const struct {
    const char* name;
    int scan;
  } cases[] = {
      {"Home", scan::kHome},       {"Up", scan::kUp},           {"PgUp", scan::kPgUp},
      {"Left", scan::kLeft},       {"Right", scan::kRight},     {"End", scan::kEnd},
      {"Down", scan::kDown},       {"PgDn", scan::kPgDn},       {"Ins", scan::kIns},
      {"Del", scan::kDel},         {"F11", scan::kF11},         {"F12", scan::kF12},
      {"S+Tab", scan::kShiftTab},  {"C+Left", scan::kCtrlLeft}, {"C+Right", scan::kCtrlRight},
      {"C+Home", scan::kCtrlHome}, {"C+End", scan::kCtrlEnd},   {"C+PgUp", scan::kCtrlPgUp},
      {"C+PgDn", scan::kCtrlPgDn}, {"C+Up", scan::kCtrlUp},     {"C+Down", scan::kCtrlDown},
  };
  for (const auto& c : cases) {
    const std::string braced = std::string("{") + c.name + "}";
    EXPECT_EQ(ParseKeyScript(braced), std::vector<std::string>{Extended(c.scan)}) << c.name;
    EXPECT_EQ(KeyName(Extended(c.scan)), braced);
    std::string lower = braced;
    // tolower is undefined for negative values, which a plain char may hold, hence the step
    // through unsigned char.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(ParseKeyScript(lower), std::vector<std::string>{Extended(c.scan)}) << lower;
  }
  // A name has to match in full: one letter too many or too few gives 0, the value for no key.
  EXPECT_EQ(NamedKeyScan("PgDnX"), 0);
  EXPECT_EQ(NamedKeyScan("PgD"), 0);
  EXPECT_EQ(NamedKeyScan(""), 0);
}

TEST(VideoScript, RejectsUnknownNames) {
  EXPECT_THROW(ParseKeyScript("{F13}"), std::invalid_argument);
  EXPECT_THROW(ParseKeyScript("{Hyper+X}"), std::invalid_argument);
  EXPECT_THROW(ParseKeyScript("{Enter"), std::invalid_argument);
}

// The letters stand in the order of the keyboard rows, so the codes run on within a row and jump
// between rows: P is 25 and A is 30, L is 38 and Z is 44. Both arrays share one index and must
// keep the same 26 entries in the same order.
TEST(VideoKeys, AltLetterScanCodes) {
  const char* letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const int scans[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(AltLetterScan(letters[i]), scans[i]) << letters[i];
    EXPECT_EQ(AltScanLetter(scans[i]), letters[i]);
  }
  EXPECT_EQ(AltLetterScan('1'), 0);
  EXPECT_EQ(FunctionKeyNumber(Extended(59)), 1);
  EXPECT_EQ(FunctionKeyNumber(Extended(68)), 10);
  // 88 is Shift+F5, which does not count as a function key number, so the result is 0 and not 5.
  EXPECT_EQ(FunctionKeyNumber(Extended(88)), 0);
  EXPECT_EQ(FunctionKeyNumber("A"), 0);
}

class VideoConsole : public ::testing::Test {
 protected:
  dos::VirtualClock clock;
  // The console is built from the clock, so the clock must stay declared above it: members are
  // initialised in the order of their declaration.
  HeadlessConsole con{clock};
};

TEST_F(VideoConsole, InKeyReturnsScriptedKeysThenEmpty) {
  con.Type("a{Up}");
  EXPECT_EQ(con.InKey(), "a");
  EXPECT_EQ(con.InKey(), kKeyUp);
  EXPECT_EQ(con.InKey(), "");
}

// A peek leaves the key for the next read.
TEST_F(VideoConsole, PeekKeyLeavesTheKey) {
  EXPECT_EQ(con.PeekKey(), "");
  con.Type("a{Esc}");
  EXPECT_EQ(con.PeekKey(), "a");
  EXPECT_EQ(con.PeekKey(), "a");
  EXPECT_EQ(con.InKey(), "a");
  EXPECT_EQ(con.PeekKey(), "\x1b");
  EXPECT_EQ(con.InKey(), "\x1b");
  EXPECT_EQ(con.PeekKey(), "");
}

TEST_F(VideoConsole, WaitKeyTimesOutOnVirtualClock) {
  auto start = clock.NowMs();
  EXPECT_EQ(con.WaitKey(3000), "");
  EXPECT_GE(clock.NowMs() - start, 3000);
  // The wait may overshoot its timeout a little, but by less than 200 ms of virtual time.
  EXPECT_LT(clock.NowMs() - start, 3200);
}

TEST_F(VideoConsole, WaitingForUnscriptedKeyThrows) {
  // A wait without a timeout would otherwise have nothing to end it once the script is used up.
  // After the idle limit it throws, so a test that typed too few keys fails instead of hanging.
  con.SetIdleLimitMs(60 * 1000);
  con.Type("x");
  EXPECT_EQ(con.WaitKey(), "x");
  EXPECT_THROW(con.WaitKey(), ScriptExhausted);
  // An InKey polling loop ends the same way.
  EXPECT_THROW(
      {
        for (;;)
          if (!con.InKey().empty()) break;
      },
      ScriptExhausted);
}

TEST_F(VideoConsole, TrapOnRunsHandlerWherePolled) {
  int runs = 0;
  con.traps().Bind(1, [&] { ++runs; });
  con.traps().On(1);
  con.Type("{F1}x");
  // WaitKey meets F1 first, runs the handler and goes on waiting, so the trapped key itself is
  // never returned.
  EXPECT_EQ(con.WaitKey(), "x");
  EXPECT_EQ(runs, 1);
}

TEST_F(VideoConsole, UntrappedFunctionKeyArrivesAsKey) {
  con.traps().Bind(1, [] {});
  con.Type("{F1}{F2}");
  EXPECT_EQ(con.InKey(), Extended(59));  // bound but never turned on
  EXPECT_EQ(con.InKey(), Extended(60));
}

// A press made while the trap is off is neither delivered as a key nor remembered, so turning the
// trap on later and polling runs nothing.
TEST_F(VideoConsole, TrapOffDropsPress) {
  int runs = 0;
  con.traps().Bind(3, [&] { ++runs; });
  con.traps().On(3);
  con.traps().Off(3);
  con.Type("{F3}y");
  EXPECT_EQ(con.WaitKey(), "y");
  con.traps().On(3);
  con.Poll();
  EXPECT_EQ(runs, 0);
}

TEST_F(VideoConsole, TrapStopHoldsPressUntilOn) {
  int runs = 0;
  con.traps().Bind(9, [&] { ++runs; });
  // Stop works here without an earlier On: the presses are already kept from the reader and held.
  con.traps().Stop(9);
  con.Type("{F9}{F9}z");
  EXPECT_EQ(con.WaitKey(), "z");
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(con.traps().Held(9));
  con.traps().On(9);
  EXPECT_EQ(runs, 0) << "runs where input is polled, not at ON";
  con.Poll();
  EXPECT_EQ(runs, 1) << "one held press, as the PC remembers one";
}

// The outer WaitKey takes the first F1 and enters the handler, whose own WaitKey meets the second
// F1, holds it and returns "a". Once the handler has ended, the held press runs it again; this
// time it reads nothing, and the outer wait gets Enter. That gives two runs at a depth of one.
TEST_F(VideoConsole, HandlerNeverNestsWithItself) {
  int depth = 0, max_depth = 0, runs = 0;
  std::vector<std::string> seen;
  con.traps().Bind(1, [&] {
    ++runs;
    max_depth = std::max(max_depth, ++depth);
    // The handler reads keys itself; its own key pressed meanwhile waits.
    if (runs == 1) seen.push_back(con.WaitKey());
    --depth;
  });
  con.traps().On(1);
  con.Type("{F1}{F1}a{Enter}");
  EXPECT_EQ(con.WaitKey(), std::string(1, kEnter));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(max_depth, 1);
  EXPECT_EQ(Names(seen), "a");
}

TEST_F(VideoConsole, BeepsRecordedSilentWhenFrequencyZero) {
  con.Beep(960, 0.2);
  con.Beep(0, 0.3);  // sound off
  ASSERT_EQ(con.Beeps().size(), 1u);
  EXPECT_EQ(con.Beeps()[0].frequency, 960);
  EXPECT_DOUBLE_EQ(con.Beeps()[0].ticks, 0.2);
}

TEST_F(VideoConsole, ScreenAsTextAndAttributes) {
  Video& v = con.video();
  v.Locate(2, 3);
  v.Colour(15, 1);
  v.PrintNoNewline("╒═╕ OK"_cp);
  EXPECT_EQ(con.TextAt(2, 3, 6), "╒═╕ OK");
  EXPECT_EQ(con.RowText(2).size(), 80u + 2 * 3);  // three 3-byte glyphs
  // The attribute holds the background in the high four bits and the foreground in the low four: 1
  // * 16 + 15 = 0x1F.
  EXPECT_EQ(con.AttrAt(2, 3), 0x1F);
  // Each column takes two hex digits, so columns 1 and 2 still show the default 07 and the printed
  // text starts with the third pair.
  EXPECT_EQ(con.AttrRow(2).substr(0, 8), "07071F1F");
  // The blank first row leaves just its newline; then come two blanks and a glyph of three bytes,
  // six bytes in all.
  EXPECT_EQ(con.Text().substr(0, 6), "\n  ╒");
}

TEST_F(VideoConsole, PresentOnlyWhenSomethingChanged) {
  // The first read brings the display up to date, so the count taken next starts from a screen
  // with nothing pending.
  con.InKey();
  int before = con.Presents();
  con.InKey();
  EXPECT_EQ(con.Presents(), before);
  con.video().Locate(5, 5);
  con.video().PrintNoNewline("x");
  con.InKey();
  EXPECT_EQ(con.Presents(), before + 1);
  // The cursor alone is a change too (the exit path shows it where a door's
  // caller goes on); showing it again is not.
  con.video().ShowCursor(!con.video().CursorVisible());
  con.InKey();
  EXPECT_EQ(con.Presents(), before + 2);
  con.video().ShowCursor(con.video().CursorVisible());
  con.InKey();
  EXPECT_EQ(con.Presents(), before + 2);
}

TEST_F(VideoConsole, RefusedRowsFallBack) {
  con.RefuseRows({43, 50});
  EXPECT_FALSE(con.video().SetRows(50));
  EXPECT_EQ(con.video().Rows(), 25);
  // The refusal belongs to the console it was set on; another one can still open with 50 rows.
  HeadlessConsole big(clock, 50);
  EXPECT_EQ(big.video().Rows(), 50);
}

TEST_F(VideoConsole, HangUpDeliversReadKeysThenThrows) {
  con.Type("q");
  con.Poll();  // "q" is now type-ahead
  con.HangUp();
  EXPECT_TRUE(con.HungUp());
  EXPECT_EQ(con.InKey(), "q");
  EXPECT_THROW(con.InKey(), LineDropped);
  EXPECT_THROW(con.WaitKey(), LineDropped);
}

// A backend without colours of its own keeps the last screen as its text:
// trailing blanks and the blank rows at the bottom are dropped.
TEST_F(VideoConsole, FinishShowingScreenHandsOverThePageText) {
  con.video().Locate(2, 3);
  con.video().PrintNoNewline("FATAL ERROR!  ");
  con.video().Locate(4, 1);
  con.video().PrintNoNewline("x");
  con.FinishShowingScreen();
  EXPECT_TRUE(con.Finished());
  // Row 1 is empty and leaves only its line end, row 2 loses the two blanks after the exclamation
  // mark, row 3 is empty again, and the last used row gets no line end.
  EXPECT_EQ(con.LastMessage(), "\r\n  FATAL ERROR!\r\n\r\nx");
}

TEST_F(VideoConsole, SuspendAndFinish) {
  con.SuspendForShell();
  con.Resume();
  EXPECT_EQ(con.Suspends(), 1);
  con.Finish("bye");
  EXPECT_TRUE(con.Finished());
  EXPECT_EQ(con.LastMessage(), "bye");
}

struct LocaleCase {
  std::optional<Charset> forced;
  bool remote;
  LocaleInfo locale;
  Charset expected;
};

// The cases fix an order of precedence. A forced set wins even on a remote line, a remote line
// otherwise gets CP437 whatever the locale says, and then a UTF-8 codeset decides. After that the
// locale names count, and an lc_all of "C" hides a lang that asks for UTF-8.
TEST(VideoCharset, ChooseCharset) {
  const LocaleCase cases[] = {
      {Charset::kAscii, false, {"UTF-8", "", "", ""}, Charset::kAscii},
      {Charset::kUtf8, true, {"", "", "", ""}, Charset::kUtf8},
      {std::nullopt, true, {"UTF-8", "", "", "en_US.UTF-8"}, Charset::kCp437},
      {std::nullopt, false, {"UTF-8", "", "", ""}, Charset::kUtf8},
      {std::nullopt, false, {"ANSI_X3.4-1968", "", "", "de_DE.utf8"}, Charset::kUtf8},
      {std::nullopt, false, {"ANSI_X3.4-1968", "C", "", "de_DE.UTF-8"}, Charset::kAscii},
      {std::nullopt, false, {"ANSI_X3.4-1968", "", "C.UTF-8", ""}, Charset::kUtf8},
      {std::nullopt, false, {"ANSI_X3.4-1968", "", "", ""}, Charset::kAscii},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseCharset(c.forced, c.remote, c.locale), c.expected)
        << c.locale.codeset << "/" << c.locale.lc_all << "/" << c.locale.lang;
  EXPECT_EQ(CharsetSwitch("--CP437"), Charset::kCp437);
  EXPECT_EQ(CharsetSwitch("--utf8"), Charset::kUtf8);
  EXPECT_EQ(CharsetSwitch("--ascii"), Charset::kAscii);
  EXPECT_EQ(CharsetSwitch("MONO"), std::nullopt);
}

TEST(VideoCharset, MonochromeAndFallbacks) {
  EXPECT_TRUE(MonochromeDisplay(true, nullptr));
  EXPECT_TRUE(MonochromeDisplay(false, "1"));
  // An empty string counts as unset, just like a null pointer.
  EXPECT_FALSE(MonochromeDisplay(false, ""));
  EXPECT_FALSE(MonochromeDisplay(false, nullptr));
  EXPECT_EQ(AsciiFallback(0xC4), '-');  // ─
  EXPECT_EQ(AsciiFallback(0xB3), '|');  // │
  EXPECT_EQ(AsciiFallback(0xBA), '|');  // ║
  EXPECT_EQ(AsciiFallback(0xCE), '+');  // ╬
  EXPECT_EQ(AsciiFallback(0xDA), '+');  // ┌
  EXPECT_EQ(AsciiFallback(0x82), 'e');  // é
  EXPECT_EQ(AsciiFallback(0x18), '^');
  // The scroll thumb (◘) and its track (▓) must not look alike.
  EXPECT_NE(AsciiFallback(0x08), AsciiFallback(0xB2));
  EXPECT_EQ(AsciiFallback('A'), 'A');
  EXPECT_EQ(GlyphBytes(0xC9, Charset::kUtf8), "╔");
  // Byte 0 has no visible glyph and must still fill its cell, so it is sent as a blank.
  EXPECT_EQ(GlyphBytes(0x00, Charset::kUtf8), " ");
  EXPECT_EQ(GlyphBytes(0xC9, Charset::kCp437), "\xc9");
}

}  // namespace
}  // namespace video

namespace video {
namespace {

TEST(VideoTerminalArgs, ReadsConsoleWords) {
  const char* plain[] = {"zolt", "SORT"};
  // The first argument is the program name, and a word such as SORT, which is no console word,
  // leaves the options at their defaults.
  TerminalOptions o = TerminalOptionsFromArgs(2, plain);
  EXPECT_FALSE(o.remote);
  EXPECT_FALSE(o.charset.has_value());
  const char* door[] = {"zolt", "remote", "MONO", "--ascii"};
  o = TerminalOptionsFromArgs(4, door);
  EXPECT_TRUE(o.remote);
  EXPECT_TRUE(o.mono);
  EXPECT_EQ(o.charset, Charset::kAscii);
  const char* dash_r[] = {"zolt", "-R", "--utf8"};
  o = TerminalOptionsFromArgs(3, dash_r);
  EXPECT_TRUE(o.remote);
  EXPECT_EQ(o.charset, Charset::kUtf8);
}

// A door's line after a file transfer: what the other side still sends
// is dropped until the line is quiet, each closing header it repeats is
// answered, and a key typed after that is a key.
TEST(VideoTerminalDiscard, DropsInputUntilTheLineIsQuietAndAnswers) {
  int in[2], out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  // The output pipe does not block, so the read loop in drain ends when the pipe is empty instead
  // of waiting forever.
  ASSERT_EQ(pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
  dos::RealClock clock;
  TerminalOptions o;
  o.remote = true;
  o.in_fd = in[0];
  o.out_fd = out[1];
  {
    // The inner block destroys the console before the pipe ends it uses are closed below.
    auto con = OpenTerminal(clock, o);
    auto drain = [&] {
      std::string got;
      char buf[4096];
      for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
      return got;
    };
    // Whatever the terminal writes on opening is thrown away, so the later drain sees the answers
    // alone.
    drain();
    // Hex digits, CR LF, XON, the header asked about twice, a cut sequence.
    const std::string residue =
        "0d6b\r\n\x11**\x18"
        "B08x**\x18"
        "B08\x1b[";
    ASSERT_EQ(write(in[1], residue.data(), residue.size()), static_cast<ssize_t>(residue.size()));
    // The header strings are split after \x18 because B, 0 and 8 are hex digits and would
    // otherwise be read as part of the escape.
    con->DiscardInput(50, 2000,
                      "\x18"
                      "B08",
                      "OO");
    // The header came twice and each one is answered with "OO".
    EXPECT_EQ(drain(), "OOOO");
    ASSERT_EQ(write(in[1], "x", 1), 1);
    // The residue ended inside an escape sequence; if that start were kept, this key could be
    // taken as its continuation.
    EXPECT_EQ(con->WaitKey(2000), "x");
  }
  for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
}

}  // namespace
}  // namespace video
