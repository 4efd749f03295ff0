// A small program on the terminal console for the tmux tests: a window with
// a shadow and box characters, a line in three colours, a blinking message
// box, and the codes of every key it reads ("KEY 0;59 {F1}", and "LAST #n [0;59]"
// for the n-th key in the top right corner).
//
//   video_demo [REMOTE] [MONO] [--cp437|--utf8|--ascii] [--rows=N]
//
// Q ends it (with a last line on the normal screen); S runs a small shell
// dialogue on the normal screen and comes back; F7 is trapped and counts its
// presses on the screen.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dos/clock.h"
#include "dos/cp437.h"
#include "video/keys.h"
#include "video/terminal.h"

extern char** environ;

namespace {

using video::Video;

// A host program in the foreground: asks for a line on the normal screen.
void RunShellDialogue() {
  const char* argv[] = {"/bin/sh", "-c", "printf 'IN SHELL> '; read x; echo \"GOT $x\"", nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

void At(Video& v, int row, int col, int fg, int bg, std::string_view text) {
  v.Locate(row, col);
  v.Colour(fg, bg);
  v.PrintNoNewline(text);
}

// A framed window with a two-column shadow on the right and one row below,
// made by re-printing the characters already there in 8 on 0.
void Window(Video& v, int top, int left, int height, int width) {
  std::string bar;
  for (int i = 0; i < width - 2; ++i) bar += "═"_cp.str();
  At(v, top, left, 9, 0, "╒"_cp.str() + bar + "╕"_cp.str());
  for (int r = top + 1; r < top + height - 1; ++r) {
    At(v, r, left, 9, 0, "│"_cp);
    At(v, r, left + 1, 15, 1, std::string(static_cast<std::size_t>(width - 2), ' '));
    At(v, r, left + width - 1, 9, 0, "│"_cp);
  }
  At(v, top + height - 1, left, 9, 0, "╘"_cp.str() + bar + "╛"_cp.str());
  auto shade = [&](int r, int c) {
    int ch = v.ScreenChar(r, c);
    At(v, r, c, 8, 0, std::string(1, static_cast<char>(ch)));
  };
  for (int r = top + 1; r < top + height + 1; ++r) {
    shade(r, left + width);
    shade(r, left + width + 1);
  }
  for (int c = left + 2; c < left + width + 2; ++c) shade(top + height, c);
}

std::string Codes(const std::string& key) {
  if (video::IsExtended(key)) return "0;" + std::to_string(video::ScanCode(key));
  return std::to_string(static_cast<unsigned char>(key[0]));
}

void Draw(Video& v, int f7_presses, const std::string& rows_note) {
  v.Colour(7, 0);
  v.ClsScreen();
  At(v, 1, 1, 15, 3, std::string(80, ' '));
  At(v, 1, 3, 15, 3, "≡ VIDEO DEMO ≡"_cp);
  At(v, 1, 60, 0, 3, rows_note);
  for (int r = 3; r <= 24; ++r) At(v, r, 2, 7, 1, std::string(60, static_cast<char>(0xB0)));
  Window(v, 5, 12, 7, 40);
  At(v, 7, 20, 14, 1, "« WINDOW WITH SHADOW »"_cp);
  At(v, 9, 15, 15, 1, "┌─┬─┐ ╔═╦═╗ █▓▒░ ■ ↑↓"_cp);
  // A colour-coded line: white on blue, yellow on black, light red on red.
  At(v, 14, 5, 15, 1, "White on blue");
  At(v, 14, 19, 14, 0, "Yellow on black");
  At(v, 14, 35, 12, 4, "Light red on red");
  // Message box, blinking text as the program's message boxes have it.
  Window(v, 16, 25, 3, 32);
  At(v, 17, 27, 31, 1, "■ THIS IS A MESSAGE BOX ■"_cp);
  At(v, 25, 1, 0, 7, " Q=Quit  F7=Trap ");
  At(v, 25, 20, 0, 7, "F7 TRAPS " + std::to_string(f7_presses));
}

}  // namespace

int main(int argc, char** argv) {
  video::TerminalOptions opts = video::TerminalOptionsFromArgs(argc, argv);
  int rows = 25;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--rows=", 7) == 0) rows = std::atoi(argv[i] + 7);
  dos::RealClock clock;
  auto con = video::OpenTerminal(clock, opts);
  Video& v = con->video();
  std::string rows_note = "ROWS 25";
  if (rows != 25) {
    rows_note = v.SetRows(rows) ? "ROWS " + std::to_string(rows) : "ROWS REFUSED";
  }
  int f7 = 0;
  con->traps().Bind(7, [&] {
    ++f7;
    At(v, 25, 20, 0, 7, "F7 TRAPS " + std::to_string(f7));
  });
  con->traps().On(7);
  Draw(v, f7, rows_note);
  int line = 0, count = 0;
  try {
    for (;;) {
      std::string k = con->WaitKey();
      if (k == "Q") break;
      if (k == "R") Draw(v, f7, rows_note);
      if (k == "S") {
        con->SuspendForShell();
        RunShellDialogue();
        con->Resume();
        continue;
      }
      std::string text = "KEY " + Codes(k) + " " + video::KeyName(k);
      text.resize(30, ' ');
      At(v, 20 + line, 64 - 62, 15, 0, text);
      std::string last = "LAST #" + std::to_string(++count) + " [" + Codes(k) + "]";
      last.resize(18, ' ');  // columns 63-80
      At(v, 3, 63, 14, 0, last);
      line = (line + 1) % 4;
    }
  } catch (const video::LineDropped&) {
    con->Finish("video demo: line closed");
    return 0;
  }
  con->Finish("video demo ended");
  return 0;
}
