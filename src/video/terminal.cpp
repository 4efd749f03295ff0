#include "video/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/charset.h"
#include "video/decoder.h"
#include "video/renderer.h"

namespace video {

namespace {

// Signal handlers can reach only static data; this is the one place the
// layer keeps any, and only for the single open terminal.
volatile sig_atomic_t g_signal = 0;
volatile sig_atomic_t g_winch = 0;
volatile sig_atomic_t g_suspended = 0;
int g_out_fd = -1;
int g_tty_fd = -1;
struct termios g_saved_termios;
char g_restore[96];
std::size_t g_restore_len = 0;

void RestoreFromSignal() {
  if (g_out_fd >= 0 && g_restore_len > 0) {
    ssize_t r = write(g_out_fd, g_restore, g_restore_len);
    (void)r;
  }
  if (g_tty_fd >= 0) tcsetattr(g_tty_fd, TCSAFLUSH, &g_saved_termios);
}

void OnSignal(int sig) {
  if (sig == SIGWINCH) {
    g_winch = 1;
    return;
  }
  // A host program in the foreground gets Ctrl+C and Ctrl+\ itself.
  if (g_suspended && (sig == SIGINT || sig == SIGQUIT)) return;
  if (g_signal != 0) {
    RestoreFromSignal();
    _exit(128 + sig);
  }
  g_signal = sig;
}

// A door's line is raw (the BBS set it so, and so does the program): a
// shell or any program run on it needs the usual line discipline, or the
// caller sees no echo and every line starts where the last one ended.
termios ShellLineDiscipline(termios t) {
  t.c_iflag |= ICRNL | BRKINT | IXON;
  t.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
  t.c_oflag |= OPOST | ONLCR;
  t.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  return t;
}

constexpr int kHandled[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH};

class TerminalConsole final : public Console {
 public:
  TerminalConsole(dos::Clock& clock, const TerminalOptions& o, Charset charset)
      : Console(clock, 25, !o.mono, o.remote),
        options_(o),
        renderer_(RenderOptions{charset, o.remote ? Flavour::kRemote : Flavour::kLocal, o.mono,
                                o.ice && !o.remote}),
        decoder_(DecoderOptions{o.remote, o.remote, charset == Charset::kUtf8}),
        charset_(charset),
        esc_ms_(EscapeTimeoutMs(o.remote, std::getenv("ESCDELAY"))) {
    if (g_out_fd >= 0) throw std::logic_error("a terminal console is open already");
    tty_ = isatty(o.in_fd) != 0;
    if (tty_ && tcgetattr(o.in_fd, &saved_) != 0) tty_ = false;
    shell_mode_ = ShellLineDiscipline(saved_);
    BuildRestore();
    g_out_fd = o.out_fd;
    g_tty_fd = tty_ ? o.in_fd : -1;
    if (tty_) g_saved_termios = saved_;
    InstallSignals();
    Enter();
    UpdateSize();
    video().SetModeRequest([this](int rows) { return RequestRows(rows); });
    if (o.rows != 25) video().SetRows(o.rows);
  }

  ~TerminalConsole() override {
    Leave();
    RemoveSignals();
    g_out_fd = -1;
    g_tty_fd = -1;
    g_restore_len = 0;
  }

 protected:
  void ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) override {
    CheckResize();
    if (CheckSignals()) return;
    if (!too_small_ && !held_.empty()) {
      Emit(held_, out);
      held_.clear();
      return;
    }
    pollfd p{options_.in_fd, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(timeout_ms));
    CheckResize();
    if (CheckSignals() || r <= 0) return;
    std::vector<std::string> keys;
    if (!ReadInto(keys)) {
      EmitOrHold(keys, out);
      return;
    }
    // A read that ends inside a sequence (a lone ESC, say) waits a little
    // for the rest before it counts as the key on its own.
    while (decoder_.Pending()) {
      pollfd q{options_.in_fd, POLLIN, 0};
      if (poll(&q, 1, esc_ms_) > 0) {
        if (!ReadInto(keys)) break;
      } else {
        decoder_.Timeout(keys);
      }
    }
    EmitOrHold(keys, out);
  }

  // While the notice shows, the screen the keys are meant for is hidden:
  // they wait until the size is back.
  void EmitOrHold(std::vector<std::string>& keys, std::deque<std::string>& out) {
    CheckResize();
    if (too_small_) {
      for (auto& k : keys) held_.push_back(std::move(k));
      return;
    }
    Emit(held_, out);
    held_.clear();
    Emit(keys, out);
  }

  void Render(const Video& video, bool full) override {
    if (left_) return;
    CheckResize();
    if (too_small_) return;
    if (full) renderer_.Forget();
    WriteAll(renderer_.Frame(video, full));
  }

  void Bell(double, double) override { WriteAll("\a"); }

  int EndingSignal() const override { return g_signal; }

  void Suspend() override {
    WriteAll(std::string(g_restore, g_restore_len));
    // Drain, not flush: keys typed ahead belong to what runs next.
    if (tty_) tcsetattr(options_.in_fd, TCSADRAIN, options_.remote ? &shell_mode_ : &saved_);
    g_suspended = 1;
  }

  void SuspendShowingScreen(const Video& video) override {
    Suspend();
    // Locally the alternate screen is gone: show the program's screen again
    // on the normal one, down to the row above the cursor (blank rows the
    // program printed included), so what runs next starts at its cursor. A
    // remote caller still has the screen: the cursor is put there.
    if (!options_.remote) {
      WriteAll(ScreenReprint(video, renderer_.Options(), video.CursorRow() - 1));
    } else {
      WriteAll("\x1b[" + std::to_string(video.CursorRow()) + ";" +
               std::to_string(video.CursorColumn()) + "H");
    }
  }

  void DropInput(std::int64_t quiet_ms, std::int64_t limit_ms, std::string_view when,
                 std::string_view reply) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    std::string seen;  // the dropped bytes not yet matched against `when`
    std::vector<std::string> unused;
    decoder_.Timeout(unused);  // a sequence begun before is dropped too
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{options_.in_fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(quiet_ms)) <= 0) break;
      char buf[4096];
      ssize_t n = read(options_.in_fd, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        if (CheckSignals()) break;
        continue;
      }
      if (n <= 0) {  // EOF or EIO: the line is gone
        SetHungUp();
        break;
      }
      if (when.empty()) continue;
      seen.append(buf, static_cast<std::size_t>(n));
      for (std::size_t at; (at = seen.find(when)) != std::string::npos;) {
        WriteAll(reply);
        seen.erase(0, at + when.size());
      }
      if (seen.size() > when.size()) seen.erase(0, seen.size() - when.size());
    }
  }

  void Restore() override {
    g_suspended = 0;
    Enter();
    UpdateSize();
  }

  void ShutdownShowingScreen(const Video& video) override {
    Leave();
    // A remote caller has no alternate screen: the last screen is still
    // there, and printing it again would scroll it away.
    if (!options_.remote) WriteAll(ScreenReprint(video, renderer_.Options()));
    if (isatty(options_.out_fd)) tcdrain(options_.out_fd);
  }

  void Shutdown(std::string_view last_message) override {
    Leave();
    if (!last_message.empty()) {
      std::string text;
      for (unsigned char c : last_message) {
        if (c == '\r' || c == '\n') {
          text += static_cast<char>(c);
        } else {
          text += GlyphBytes(c, charset_);
        }
      }
      text += "\r\n";
      WriteAll(text);
    }
    // Wait until the terminal has taken everything: a pty's reader may stop
    // reading once the program is gone.
    if (isatty(options_.out_fd)) tcdrain(options_.out_fd);
  }

 private:
  void BuildRestore() {
    std::string r = "\x1b[0m\x1b[?25h\x1b[?7h";
    if (options_.remote) {
      r += "\x1b[=255l\x1b[?33l";
    } else {
      r += "\x1b[0 q\x1b[?1049l";
    }
    std::memcpy(g_restore, r.data(), r.size());
    g_restore_len = r.size();
  }

  void InstallSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < std::size(kHandled); ++i) sigaction(kHandled[i], &sa, &old_[i]);
    if (options_.remote) {
      // A closed line shows as EPIPE on write, not as a killed process.
      struct sigaction ign {};
      ign.sa_handler = SIG_IGN;
      sigemptyset(&ign.sa_mask);
      sigaction(SIGPIPE, &ign, &old_pipe_);
      pipe_set_ = true;
    }
  }

  void RemoveSignals() {
    for (std::size_t i = 0; i < std::size(kHandled); ++i) sigaction(kHandled[i], &old_[i], nullptr);
    if (pipe_set_) sigaction(SIGPIPE, &old_pipe_, nullptr);
    g_signal = 0;
    g_winch = 0;
    g_suspended = 0;
  }

  void Enter() {
    if (tty_) {
      termios raw = saved_;
      raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                            ICRNL | IXON | IXOFF);
      raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
      raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
      raw.c_cflag |= CS8;
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      // TCSANOW: keys typed while the program starts (or while a shell ran)
      // are kept, not thrown away.
      tcsetattr(options_.in_fd, TCSANOW, &raw);
    }
    std::string s;
    if (options_.remote) {
      s = "\x1b[?33h\x1b[=255h";  // iCE colours, DOORWAY keys
    } else {
      s = "\x1b[?1049h";
    }
    s += "\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J\x1b[H";
    WriteAll(s);
    renderer_.Forget();
    left_ = false;
  }

  void Leave() {
    if (left_) return;
    left_ = true;
    WriteAll(std::string(g_restore, g_restore_len));
    if (tty_) tcsetattr(options_.in_fd, TCSADRAIN, &saved_);
  }

  // SIGWINCH came: the next Present draws for the new size (or the notice).
  void CheckResize() {
    if (!g_winch || left_) return;
    g_winch = 0;
    UpdateSize();
  }

  bool CheckSignals() {
    if (g_signal != 0 && !HungUp()) SetHungUp();
    return HungUp();
  }

  // Reads what is there into the decoder; false when the line is gone.
  bool ReadInto(std::vector<std::string>& keys) {
    char buf[4096];
    for (;;) {
      ssize_t n = read(options_.in_fd, buf, sizeof buf);
      if (n > 0) {
        decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), keys);
        return true;
      }
      if (n < 0 && errno == EINTR) {
        if (CheckSignals()) return false;
        continue;
      }
      if (n < 0 && errno == EAGAIN) return true;
      // EOF or an I/O error (EIO on a pty whose other side closed).
      decoder_.Timeout(keys);
      SetHungUp();
      return false;
    }
  }

  template <typename Keys>
  static void Emit(Keys& keys, std::deque<std::string>& out) {
    for (auto& k : keys) out.push_back(std::move(k));
  }

  bool TerminalSize(int& cols, int& rows) const {
    winsize ws{};
    if (ioctl(options_.out_fd, TIOCGWINSZ, &ws) != 0 && ioctl(options_.in_fd, TIOCGWINSZ, &ws) != 0)
      return false;
    if (ws.ws_col == 0 || ws.ws_row == 0) return false;
    cols = ws.ws_col;
    rows = ws.ws_row;
    return true;
  }

  // Shows the notice while the terminal is too small; a size that fits
  // again gets a full redraw.
  void UpdateSize() {
    int cols = 0, rows = 0;
    bool known = TerminalSize(cols, rows);
    bool small = known && (cols < kColumns || rows < video().Rows());
    if (small) {
      WriteAll(SizeNotice(video().Rows(), cols, rows, charset_));
      renderer_.Forget();
    } else if (too_small_ || known) {
      renderer_.Forget();
      Invalidate();
    }
    too_small_ = small;
  }

  bool RequestRows(int rows) {
    if (rows == 25) {
      Invalidate();
      return true;
    }
    if (options_.remote) return false;  // a BBS client cannot be asked
    int cols = 0, have = 0;
    if (!TerminalSize(cols, have)) return false;
    if (have < rows) {
      std::string ask = "\x1b[8;" + std::to_string(rows) + ";" +
                        std::to_string(cols < kColumns ? kColumns : cols) + "t";
      WriteAll(ask);
      // The terminal answers with a new size, or ignores the request.
      for (int i = 0; i < 25 && have < rows; ++i) {
        clock().Sleep(20);
        TerminalSize(cols, have);
      }
      if (have < rows) return false;
    }
    Invalidate();
    return true;
  }

  void WriteAll(std::string_view s) {
    std::size_t done = 0;
    while (done < s.size()) {
      ssize_t n = write(options_.out_fd, s.data() + done, s.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd p{options_.out_fd, POLLOUT, 0};
        poll(&p, 1, 1000);
        continue;
      }
      SetHungUp();  // EPIPE, EIO: the line is gone
      return;
    }
  }

  TerminalOptions options_;
  Renderer renderer_;
  KeyDecoder decoder_;
  Charset charset_;
  int esc_ms_;
  bool tty_ = false;
  termios saved_{};
  termios shell_mode_{};  // a door's line while a program runs on it
  bool left_ = true;
  bool too_small_ = false;
  std::vector<std::string> held_;  // keys typed while the notice showed
  struct sigaction old_[std::size(kHandled)]{};
  struct sigaction old_pipe_ {};
  bool pipe_set_ = false;
};

}  // namespace

TerminalOptions TerminalOptionsFromArgs(int argc, const char* const* argv) {
  TerminalOptions o;
  bool mono = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    for (auto& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (a == "REMOTE" || a == "-R") o.remote = true;
    if (a == "MONO") mono = true;
    if (auto cs = CharsetSwitch(argv[i])) o.charset = cs;
  }
  o.mono = MonochromeDisplay(mono, std::getenv("NO_COLOR"));
  return o;
}

std::unique_ptr<Console> OpenTerminal(dos::Clock& clock, const TerminalOptions& options) {
  Charset cs = ChooseCharset(options.charset, options.remote, CurrentLocale());
  return std::make_unique<TerminalConsole>(clock, options, cs);
}

}  // namespace video
