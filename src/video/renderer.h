// Turns the visual page of a Video into terminal bytes, by difference: it
// remembers what the terminal shows and writes only the cells that
// changed, with the fewest colour changes and cursor moves, as one string
// per frame.
//
// Colours: PC colour n is ANSI colour [0,4,2,6,1,5,3,7][n & 7]. Locally a
// bright foreground is 90-97, blink 5 (or a bright background 100-107 in
// the iCE mode); for a BBS client (the remote flavour) a bright foreground
// is 1;3x and bit 7 is 5;4x, and every SGR starts with 0;. A monochrome
// display gets bold, reverse and blink only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "video/console.h"
#include "video/video.h"

namespace video {

enum class Flavour { kLocal, kRemote };

struct RenderOptions {
  Charset charset = Charset::kUtf8;
  Flavour flavour = Flavour::kLocal;
  bool mono = false;
  bool ice = false;  // local only: bit 7 is a bright background, not blink
};

// The SGR sequence that selects a PC attribute.
std::string Sgr(std::uint8_t attr, const RenderOptions& options);

// The visual page again as lines for the normal screen after the program
// has ended, in its colours: each row up to its last cell that shows
// something (a glyph or a background), rows up to the last such row, each
// ending in "ESC[0m CR LF". Empty for a blank screen.
// With `through_row`, blank rows are printed down to that row too (so the
// terminal's cursor ends below it, as the program's did).
std::string ScreenReprint(const Video& video, const RenderOptions& options, int through_row = 0);

// The notice shown while the terminal is smaller than the screen.
std::string SizeNotice(int need_rows, int columns, int rows, Charset charset);

class Renderer {
 public:
  explicit Renderer(RenderOptions options) : options_(options) {}

  // The bytes that bring the terminal to the video's visual page and
  // cursor; empty when nothing changed. full: clear and redraw all.
  std::string Frame(const Video& video, bool full);
  // The terminal content is unknown (resize, shell, notice): the next
  // frame redraws everything.
  void Forget() { valid_ = false; }
  const RenderOptions& Options() const { return options_; }

 private:
  void MoveTo(std::string& out, int row, int col);

  RenderOptions options_;
  std::vector<Cell> shown_;
  int rows_ = 0;
  bool valid_ = false;
  int attr_ = -1;                  // SGR in effect on the terminal, -1 unknown
  int cur_row_ = 0, cur_col_ = 0;  // terminal cursor, 0 unknown
  int cursor_visible_ = -1;        // -1 unknown
  int cursor_shape_ = -1;
};

}  // namespace video
