#include "video/decoder.h"

#include <cstdlib>

#include "dos/cp437.h"
#include "video/keys.h"

namespace video {

namespace {

constexpr char kEscChar = '\x1b';
// A CSI longer than this without a final byte is garbage and dropped.
constexpr std::size_t kMaxSequence = 40;

enum class Base { kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF };

// DOS scan codes per modifier: plain, shift, ctrl, alt.
struct ScanRow {
  int plain, shift, ctrl, alt;
};
constexpr ScanRow kCursorScans[] = {
    {72, 72, 141, 152},  // Up
    {80, 80, 145, 160},  // Down
    {77, 77, 116, 157},  // Right
    {75, 75, 115, 155},  // Left
    {71, 71, 119, 151},  // Home
    {79, 79, 117, 159},  // End
    {73, 73, 132, 153},  // PgUp
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Ins
    {83, 83, 147, 163},  // Del
};

// xterm modifier parameter m: m - 1 is a bit set, 1 Shift, 2 Alt, 4 Ctrl
// (8 Meta counts as Alt).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

std::string Scan(int s) {
  return Extended(s);
}

// A cursor key or function key n (1..12) with modifiers as a DOS key.
std::string MapKey(Base base, int fn, int mods) {
  bool alt = (mods & (kAlt | kMeta)) != 0, ctrl = (mods & kCtrl) != 0, shift = (mods & kShift) != 0;
  if (base == Base::kF) {
    if (fn >= 11) {
      int b = alt ? 139 : ctrl ? 137 : shift ? 135 : 133;
      return Scan(b + (fn - 11));
    }
    int b = alt ? scan::kAltF1 : ctrl ? scan::kCtrlF1 : shift ? scan::kShiftF1 : scan::kF1;
    return Scan(b + fn - 1);
  }
  const ScanRow& r = kCursorScans[static_cast<int>(base)];
  return Scan(alt ? r.alt : ctrl ? r.ctrl : shift ? r.shift : r.plain);
}

// The finals CSI and SS3 share: the arrows, Home, End and F1..F4 with
// xterm modifiers, and rxvt's arrows a..d with the one modifier rxvt_mods
// (Shift after CSI, Ctrl after SS3); "" for any other final.
std::string SharedFinalKey(unsigned char fin, int mods, int rxvt_mods) {
  static constexpr Base kArrows[] = {Base::kUp, Base::kDown, Base::kRight, Base::kLeft};
  if (fin >= 'A' && fin <= 'D') return MapKey(kArrows[fin - 'A'], 0, mods);
  if (fin >= 'a' && fin <= 'd') return MapKey(kArrows[fin - 'a'], 0, rxvt_mods);
  if (fin >= 'P' && fin <= 'S') return MapKey(Base::kF, fin - 'P' + 1, mods);
  if (fin == 'H') return MapKey(Base::kHome, 0, mods);
  if (fin == 'F') return MapKey(Base::kEnd, 0, mods);
  return {};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Alt + an ordinary character, as the PC keyboard gives it.
std::string AltOf(unsigned char c) {
  if (int s = AltLetterScan(static_cast<char>(c))) return Scan(s);
  if (c >= '1' && c <= '9') return Scan(scan::kAltDigit1 + (c - '1'));
  switch (c) {
    case '0':
      return Scan(scan::kAltDigit1 + 9);
    case '-':
      return Scan(130);
    case '=':
      return Scan(131);
    case '[':
      return Scan(26);
    case ']':
      return Scan(27);
    case ';':
      return Scan(39);
    case '\'':
      return Scan(40);
    case '`':
      return Scan(41);
    case '\\':
      return Scan(43);
    case ',':
      return Scan(51);
    case '.':
      return Scan(52);
    case '/':
      return Scan(53);
    case '\r':
      return Scan(28);
    case '\t':
      return Scan(165);
    case 8:
    case 127:
      return Scan(14);
    default:
      return {};
  }
}

// A character code with modifiers (modifyOtherKeys and CSI u forms).
std::string CharWithMods(int code, int mods) {
  if (code <= 0 || code > 255) return {};
  auto c = static_cast<unsigned char>(code);
  if ((mods & (kAlt | kMeta)) != 0) {
    std::string k = AltOf(c);
    if (!k.empty()) return k;
  }
  if ((mods & kCtrl) != 0) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CtrlKey(static_cast<char>(c));
  }
  if (c == 127) c = kBackspace;
  return std::string(1, static_cast<char>(c));
}

// The "~" keys of VT220, xterm, rxvt and the Linux console.
std::string TildeKey(int n, int mods) {
  switch (n) {
    case 1:
    case 7:
      return MapKey(Base::kHome, 0, mods);
    case 2:
      return MapKey(Base::kIns, 0, mods);
    case 3:
      return MapKey(Base::kDel, 0, mods);
    case 4:
    case 8:
      return MapKey(Base::kEnd, 0, mods);
    case 5:
      return MapKey(Base::kPgUp, 0, mods);
    case 6:
      return MapKey(Base::kPgDn, 0, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return MapKey(Base::kF, n - 10, mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return MapKey(Base::kF, n - 11, mods);
    case 23:
      return MapKey(Base::kF, 11, mods);
    case 24:
      return MapKey(Base::kF, 12, mods);
    // rxvt sends Shift+F3..F10 as 25..34 (with gaps).
    case 25:
    case 26:
      return MapKey(Base::kF, n - 22, mods | kShift);
    case 28:
    case 29:
      return MapKey(Base::kF, n - 23, mods | kShift);
    case 31:
    case 32:
    case 33:
    case 34:
      return MapKey(Base::kF, n - 24, mods | kShift);
    default:
      return {};
  }
}

}  // namespace

int EscapeTimeoutMs(bool remote, const char* escdelay) {
  if (escdelay && *escdelay) {
    char* end = nullptr;
    long v = std::strtol(escdelay, &end, 10);
    if (end && *end == '\0' && v >= 0 && v <= 10000) return static_cast<int>(v);
  }
  return remote ? 250 : 50;
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<std::string>& out) {
  held_.append(bytes);
  std::size_t pos = 0;
  while (pos < held_.size()) {
    std::size_t n = DecodeOne(std::string_view(held_).substr(pos), false, out);
    if (n == 0) break;
    pos += n;
  }
  held_.erase(0, pos);
}

void KeyDecoder::Timeout(std::vector<std::string>& out) {
  if (held_.empty()) return;
  if (held_ == "\x1b") {
    out.emplace_back(1, kEsc);
  } else if (held_ == "\x1b[" || held_ == "\x1bO") {
    out.push_back(AltOf(static_cast<unsigned char>(held_[1])));
  } else if (held_.size() == 1 && held_[0] == '\0') {
    out.push_back(Scan(3));  // Ctrl+@ / Ctrl+Space
  }
  // Anything else held is a sequence cut short: dropped.
  held_.clear();
}

std::size_t KeyDecoder::DecodeOne(std::string_view s, bool, std::vector<std::string>& out) {
  auto c = static_cast<unsigned char>(s[0]);
  if (after_cr_) {
    after_cr_ = false;
    if (c == '\0' || c == '\n') return 1;  // the second half of a remote Enter
  }
  if (c == kEscChar) return DecodeEscape(s, out);
  if (c == 0) {
    if (!options_.doorway) {
      out.push_back(Scan(3));
      return 1;
    }
    if (s.size() < 2) return 0;
    auto sc = static_cast<unsigned char>(s[1]);
    out.push_back(Scan(sc == 0 ? 3 : sc));
    return 2;
  }
  if (c == '\r') {
    out.emplace_back(1, kEnter);
    after_cr_ = options_.remote;
    return 1;
  }
  if (c == '\n' && options_.remote) {
    out.emplace_back(1, kEnter);
    return 1;
  }
  if (c == 127) {
    out.emplace_back(1, kBackspace);
    return 1;
  }
  if (c >= 0x80 && options_.utf8) return DecodeUtf8(s, out);
  out.emplace_back(1, static_cast<char>(c));
  return 1;
}

std::size_t KeyDecoder::DecodeEscape(std::string_view s, std::vector<std::string>& out) {
  if (s.size() < 2) return 0;
  auto c = static_cast<unsigned char>(s[1]);
  if (c == '[') return DecodeCsi(s, out);
  if (c == 'O') return DecodeSs3(s, out);
  if (c == kEscChar) {
    // ESC ESC [ ... and ESC ESC O ...: Alt with a cursor or function key
    // (rxvt, old xterm); ESC ESC alone is Esc at once.
    if (s.size() >= 3 && (s[2] == '[' || s[2] == 'O')) {
      std::vector<std::string> inner;
      std::size_t n = DecodeEscape(s.substr(1), inner);
      if (n == 0) return 0;
      for (auto& k : inner) {
        int sc = ScanCode(k);
        for (int b = 0; b < 10 && sc != 0; ++b)
          if (kCursorScans[b].plain == sc) k = Scan(kCursorScans[b].alt);
        if (sc >= scan::kF1 && sc <= scan::kF10) k = Scan(scan::kAltF1 + sc - scan::kF1);
        out.push_back(k);
      }
      return n + 1;
    }
    out.emplace_back(1, kEsc);
    return 2;
  }
  if (c == 0) {
    out.emplace_back(1, kEsc);
    return 1;
  }
  std::string k = AltOf(c);
  if (k.empty()) {
    // Not an Alt key of the PC: Esc, then the byte on its own.
    out.emplace_back(1, kEsc);
    return 1;
  }
  out.push_back(std::move(k));
  return 2;
}

std::size_t KeyDecoder::DecodeCsi(std::string_view s, std::vector<std::string>& out) {
  if (s.size() < 3) return 0;
  // Linux console F1..F5: ESC [ [ A..E.
  if (s[2] == '[') {
    if (s.size() < 4) return 0;
    char f = s[3];
    if (f >= 'A' && f <= 'E') out.push_back(MapKey(Base::kF, f - 'A' + 1, 0));
    return 4;
  }
  // X10 mouse report: ESC [ M and three bytes; never asked for, dropped.
  if (s[2] == 'M') {
    if (s.size() < 6) return 0;
    return 6;
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  std::string_view params = s.substr(2, i - 2);
  bool priv = !params.empty() && (params[0] < '0' || params[0] > ';');
  // rxvt puts "$" (Shift) where a final byte would be.
  if (i < s.size() && s[i] == '$' && !priv && !params.empty()) {
    // handled below as a final byte
  } else {
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  }
  if (i >= s.size()) return s.size() > kMaxSequence ? s.size() : 0;
  auto fin = static_cast<unsigned char>(s[i]);
  if (fin < 0x20 || fin > 0x7E) return i;  // broken off: drop what came so far
  std::size_t used = i + 1;
  if (priv) return used;  // reports and private forms: not keys

  // Numbers separated by ";" (a ":" sub-parameter keeps only its first part).
  int p[4] = {0, 0, 0, 0};
  bool given[4] = {false, false, false, false};
  int np = 0;
  bool sub = false;
  for (char ch : params) {
    if (ch == ';') {
      if (++np >= 4) break;
      sub = false;
    } else if (ch == ':') {
      sub = true;
    } else if (IsDigit(ch) && !sub) {
      if (p[np] < 100000) p[np] = p[np] * 10 + (ch - '0');
      given[np] = true;
    }
  }
  int mods = given[1] && p[1] > 0 ? p[1] - 1 : 0;
  bool bare = params.empty();

  std::string key;
  switch (fin) {
    case 'Z':
      key = Scan(scan::kShiftTab);
      break;
    // SyncTERM and other ANSI-BBS clients.
    case 'V':
      key = MapKey(Base::kPgUp, 0, mods);
      break;
    case 'U':
      key = MapKey(Base::kPgDn, 0, mods);
      break;
    case 'K':
      if (bare) key = MapKey(Base::kEnd, 0, 0);
      break;
    case '@':
      // ESC[@ is Ins; rxvt's ESC[n@ is key n with Ctrl+Shift.
      key = bare ? MapKey(Base::kIns, 0, 0) : TildeKey(p[0], kCtrl | kShift);
      break;
    case '~':
      if (p[0] == 27 && given[2]) {
        key = CharWithMods(p[2], mods);  // xterm modifyOtherKeys
      } else {
        key = TildeKey(p[0], mods);
      }
      break;
    case '^':
      key = TildeKey(p[0], kCtrl);
      break;  // rxvt Ctrl
    case '$':
      key = TildeKey(p[0], kShift);
      break;  // rxvt Shift
    case 'u':
      key = CharWithMods(p[0], mods);
      break;  // CSI u
    default:
      key = SharedFinalKey(fin, mods, kShift);  // rxvt: a..d are Shift+arrows
      break;
  }
  if (!key.empty()) out.push_back(std::move(key));
  return used;
}

std::size_t KeyDecoder::DecodeSs3(std::string_view s, std::vector<std::string>& out) {
  if (s.size() < 3) return 0;
  std::size_t i = 2;
  int mods = 0;
  // Old xterm puts the modifier between O and the final: ESC O 2 P.
  while (i < s.size() && IsDigit(s[i])) {
    mods = mods * 10 + (s[i] - '0');
    ++i;
    if (i > 4) break;
  }
  if (i >= s.size()) return 0;
  if (mods > 0) mods -= 1;
  auto fin = static_cast<unsigned char>(s[i]);
  std::string key;
  switch (fin) {
    // Application keypad.
    case 'M':
      key = std::string(1, kEnter);
      break;
    case 'X':
      key = "=";
      break;
    case 'j':
      key = "*";
      break;
    case 'k':
      key = "+";
      break;
    case 'l':
      key = ",";
      break;
    case 'm':
      key = "-";
      break;
    case 'n':
      key = ".";
      break;
    case 'o':
      key = "/";
      break;
    default:
      if (fin >= 'p' && fin <= 'y') {
        key = std::string(1, static_cast<char>('0' + fin - 'p'));
      } else {
        key = SharedFinalKey(fin, mods, kCtrl);  // rxvt: a..d are Ctrl+arrows
      }
      break;
  }
  if (fin < 0x20 || fin > 0x7E) return i;
  if (!key.empty()) out.push_back(std::move(key));
  return i + 1;
}

std::size_t KeyDecoder::DecodeUtf8(std::string_view s, std::vector<std::string>& out) {
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0) return 1;  // a stray continuation or invalid byte: dropped
  char32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    if (k >= s.size()) return 0;  // the rest comes with the next read
    auto cb = static_cast<unsigned char>(s[k]);
    if ((cb & 0xC0) != 0x80) return k;  // broken: drop the lead bytes
    cp = (cp << 6) | (cb & 0x3F);
  }
  int c = dos::UnicodeToCp437(cp);
  if (c >= 0x80) out.emplace_back(1, static_cast<char>(c));
  return len;
}

}  // namespace video
