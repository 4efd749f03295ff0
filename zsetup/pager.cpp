/*
 * Splits a text into lines and writes them a screenful at a time, reading a key between pages.
 * Each key read puts the input terminal into raw mode and restores it before returning, so page
 * text is written in the mode the terminal had. Screen clearing depends on the output being a
 * terminal, raw key reads on the input being one.
 */
#include "pager.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zsetup {
namespace {

// Raw mode for the lifetime of the object, on a terminal only.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {
    if (isatty(fd) && tcgetattr(fd, &saved_) == 0) {
      termios raw = saved_;
      // Only line buffering and echo go; ISIG stays as it was, so Ctrl-C can still interrupt.
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
    }
  }
  ~RawMode() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  bool active() const { return active_; }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

void WriteAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

int TerminalRows(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row >= 5) return ws.ws_row;
  return 25;
}

}  // namespace

int ReadKey(int in_fd) {
  RawMode raw(in_fd);
  unsigned char c = 0;
  for (;;) {
    ssize_t n = read(in_fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    break;
  }
  // A lone Esc and an arrow key both begin with byte 27. Reads that give up after a tenth of a
  // second tell them apart: Esc alone returns 27, Esc [ A returns 0, which ShowPaged takes as an
  // ordinary key.
  if (raw.active() && c == 27) {
    // Swallow the rest of a key sequence (arrows, function keys).
    termios t{};
    tcgetattr(in_fd, &t);
    termios quick = t;
    quick.c_cc[VMIN] = 0;
    quick.c_cc[VTIME] = 1;
    tcsetattr(in_fd, TCSANOW, &quick);
    unsigned char rest[16];
    bool sequence = false;
    while (read(in_fd, rest, sizeof rest) > 0) sequence = true;
    tcsetattr(in_fd, TCSANOW, &t);
    if (sequence) return 0;
  }
  return c;
}

void ShowPaged(const std::string& text, int in_fd, int out_fd, bool wait_at_end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  bool terminal = isatty(out_fd) != 0;
  // On 25 rows this gives 24 lines plus the prompt, or 23 when the caller needs a row.
  // TerminalRows returns at least 5, so the step is never zero.
  std::size_t page = static_cast<std::size_t>(TerminalRows(out_fd) - (wait_at_end ? 1 : 2));
  // The top == 0 case lets an empty text through once, so its closing prompt still appears.
  for (std::size_t top = 0; top < lines.size() || top == 0; top += page) {
    std::string out = terminal && wait_at_end ? "\x1b[H\x1b[2J" : "";
    for (std::size_t i = top; i < lines.size() && i < top + page; ++i) out += lines[i] + "\r\n";
    bool last = top + page >= lines.size();
    if (last && !wait_at_end) {
      WriteAll(out_fd, out);
      return;
    }
    out += last ? "-- Press any key to return --" : "-- More: any key, Esc or Q ends --";
    WriteAll(out_fd, out);
    int key = ReadKey(in_fd);
    WriteAll(out_fd, "\r\n");
    if (last || key < 0 || key == 27 || key == 'q' || key == 'Q') break;
  }
  // The help is gone once read: zolt ends on a clear screen after "?".
  if (terminal && wait_at_end) WriteAll(out_fd, "\x1b[H\x1b[2J");
}

}  // namespace zsetup
