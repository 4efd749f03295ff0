/*
 * Drives the console from a key script and a virtual clock instead of a terminal. Type turns
 * script text into DOS key strings through ParseKeyScript, and ReadKeys hands them to the base
 * class one by one. Once the script is empty, reads advance the clock, until too much idle time in
 * a row throws ScriptExhausted. Presents, tones and the last message are recorded, while the text
 * and attribute readers look directly at the visual page.
 */
#include "video/headless.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "dos/cp437.h"
#include "video/keys.h"

namespace video {

namespace {

// Ordinary keys by name; extended keys are named as KeyName writes them.
struct Named {
  const char* name;
  char ch;
};

constexpr Named kNamed[] = {
    {"enter", kEnter},         {"esc", kEsc},  {"tab", kTab}, {"bksp", kBackspace},
    {"backspace", kBackspace}, {"space", ' '},
};

std::string Lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool ParseNumber(std::string_view s, int& out) {
  // Three digits at most keep v within 999, so it cannot overflow; callers check their own upper
  // limit.
  if (s.empty() || s.size() > 3) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Function key F1..F10 with an optional S+/C+/A+ prefix.
bool ParseFunctionKey(std::string_view n, std::string& key) {
  // The name is already in lower case here: "s+f3" picks kShiftF1, drops the prefix and adds 2. On
  // failure key stays untouched, so ParseName can try other forms.
  int base = scan::kF1;
  if (n.size() > 2 && n[1] == '+') {
    switch (n[0]) {
      case 's':
        base = scan::kShiftF1;
        break;
      case 'c':
        base = scan::kCtrlF1;
        break;
      case 'a':
        base = scan::kAltF1;
        break;
      default:
        return false;
    }
    n.remove_prefix(2);
  }
  int num = 0;
  if (n.size() < 2 || n[0] != 'f' || !ParseNumber(n.substr(1), num) || num < 1 || num > 10)
    return false;
  key = Extended(base + num - 1);
  return true;
}

std::string ParseName(std::string_view raw) {
  std::string n = Lower(raw);
  if (n == "{") return "{";
  for (const auto& k : kNamed)
    if (n == k.name) return std::string(1, k.ch);
  if (int s = NamedKeyScan(n)) return Extended(s);
  std::string key;
  if (ParseFunctionKey(n, key)) return key;
  if (n.rfind("alt+", 0) == 0 && n.size() == 5) {
    char c = n[4];
    if (int s = AltLetterScan(c)) return Extended(s);
    if (c >= '1' && c <= '9') return Extended(scan::kAltDigit1 + (c - '1'));
    // The 0 key follows 9 in the scan codes, hence offset 9 from Alt+1.
    if (c == '0') return Extended(scan::kAltDigit1 + 9);
  }
  if (n.rfind("ctrl+", 0) == 0 && n.size() == 6 && n[5] >= 'a' && n[5] <= 'z') return CtrlKey(n[5]);
  int v = 0;
  // The number is the key's byte itself, with no UTF-8 conversion: "{chr 65}" gives "A". Values
  // over 255 fall through to the throw.
  if (n.rfind("chr ", 0) == 0 && ParseNumber(n.substr(4), v) && v <= 255)
    return std::string(1, static_cast<char>(v));
  if (n.rfind("scan ", 0) == 0 && ParseNumber(n.substr(5), v) && v <= 255) return Extended(v);
  throw std::invalid_argument("unknown key name in script: {" + std::string(raw) + "}");
}

}  // namespace

std::vector<std::string> ParseKeyScript(std::string_view script) {
  std::vector<std::string> keys;
  std::string plain;
  auto flush = [&] {
    // Conversion waits for the whole run of plain text, because a UTF-8 character may span several
    // script bytes; each resulting CP437 byte is one key.
    for (char c : dos::Utf8ToCp437(plain)) keys.emplace_back(1, c);
    plain.clear();
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      plain += script[i];
      continue;
    }
    // Text before the brace must be queued first to keep the keys in script order.
    flush();
    // "{{}" is a literal brace; otherwise the name runs to the next '}'.
    std::size_t close = script.find('}', i + 2);
    if (i + 2 < script.size() && script[i + 1] == '{' && script[i + 2] == '}') close = i + 2;
    if (close == std::string_view::npos)
      throw std::invalid_argument("unclosed key name in script: " + std::string(script.substr(i)));
    // For "{F10}" at i = 0, close is 4 and the name is the 3 characters between the braces.
    keys.push_back(ParseName(script.substr(i + 1, close - i - 1)));
    i = close;
  }
  flush();
  return keys;
}

HeadlessConsole::HeadlessConsole(dos::VirtualClock& clock, int rows, bool colour, bool remote)
    : Console(clock, rows, colour, remote), vclock_(clock) {
  // The request is granted unless the row count is in refused_, which is searched at each call, so
  // later changes to it count.
  video().SetModeRequest(
      [this](int r) { return std::find(refused_.begin(), refused_.end(), r) == refused_.end(); });
}

void HeadlessConsole::Type(std::string_view script) {
  for (auto& k : ParseKeyScript(script)) script_.push_back(std::move(k));
}

void HeadlessConsole::Keys(const std::vector<std::string>& keys) {
  for (const auto& k : keys) script_.push_back(k);
}

void HeadlessConsole::ReadKeys(std::deque<std::string>& out, std::int64_t timeout_ms) {
  if (!script_.empty()) {
    // One key per read, as a typist would: a trap handler that polls sees
    // the keys after its own.
    out.push_back(std::move(script_.front()));
    script_.pop_front();
    idle_ms_ = 0;
    return;
  }
  // Even a read with timeout 0 moves the clock by kIdleStepMs, so a loop that only polls also
  // reaches the idle limit. The base class holds the same clock, so WaitKey's timeouts expire too.
  std::int64_t step = std::max<std::int64_t>(timeout_ms, kIdleStepMs);
  vclock_.Advance(step);
  idle_ms_ += step;
  if (idle_ms_ > idle_limit_ms_) {
    // Reset before the throw, so a caller that catches it starts a new idle count.
    idle_ms_ = 0;
    throw ScriptExhausted("headless console: waited for a key the script does not hold (screen:\n" +
                          Text() + ")");
  }
}

void HeadlessConsole::Render(const Video&, bool) {
  ++presents_;
}

void HeadlessConsole::Bell(double frequency, double ticks) {
  beeps_.push_back(BeepRecord{frequency, ticks});
}

void HeadlessConsole::Shutdown(std::string_view last_message) {
  finished_ = true;
  last_message_ = std::string(last_message);
}

std::vector<std::string> HeadlessConsole::TextRows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= video().Rows(); ++r) rows.push_back(RowText(r));
  return rows;
}

// Row and column count from 1, and n counts cells, not bytes: one cell can become several UTF-8
// bytes. The range is cut at the right edge.
std::string HeadlessConsole::TextAt(int row, int col, int n) const {
  std::string s;
  const Video& v = video();
  for (int c = col; c < col + n && c <= kColumns; ++c)
    s += dos::Cp437CharToUtf8(v.At(v.VisualPage(), row, c).ch);
  return s;
}

std::string HeadlessConsole::RowText(int row) const {
  return TextAt(row, 1, kColumns);
}

std::string HeadlessConsole::Text() const {
  std::string all;
  for (int r = 1; r <= video().Rows(); ++r) {
    std::string row = RowText(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // Blank rows stay as empty lines, so line r of the text is screen row r.
    all += row;
    if (r < video().Rows()) all += '\n';
  }
  return all;
}

int HeadlessConsole::AttrAt(int row, int col) const {
  const Video& v = video();
  return v.At(v.VisualPage(), row, col).attr;
}

std::string HeadlessConsole::AttrRow(int row) const {
  std::string s;
  char buf[3];
  for (int c = 1; c <= kColumns; ++c) {
    // Each cell gives two hex digits, so column c starts at offset 2 * (c - 1); attribute 7 reads
    // "07".
    std::snprintf(buf, sizeof buf, "%02X", AttrAt(row, c));
    s += buf;
  }
  return s;
}

}  // namespace video
