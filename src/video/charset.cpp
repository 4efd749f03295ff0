#include "video/charset.h"

#include <langinfo.h>

#include <array>
#include <cctype>
#include <cstdlib>

#include "dos/cp437.h"

namespace video {

namespace {

// ASCII stand-ins of 0x00-0x1F, then of 0x80-0xFF; 0x7F (the house) is '^'.
// 0x08 (the scroll thumb) is 'O', so it stands out of its track (0xB2, '#').
constexpr char kLow[] = " oo*****Oo#mfdd*><|!PS_|^v><L-^v";
static_assert(sizeof kLow == 33);
constexpr char kHigh[] =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--24!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0 (0xCD double line as =)
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFTOd8fen"   // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0
static_assert(sizeof kHigh == 129);

std::string Lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool NamesUtf8(std::string_view s) {
  std::string l = Lower(s);
  return l.find("utf-8") != std::string::npos || l.find("utf8") != std::string::npos;
}

struct Tables {
  std::array<std::string, 256> utf8;
  std::array<std::string, 256> cp437;
  std::array<std::string, 256> ascii;
  Tables() {
    for (int i = 0; i < 256; ++i) {
      auto c = static_cast<unsigned char>(i);
      utf8[c] = dos::Cp437CharToUtf8(c);
      ascii[c] = std::string(1, AsciiFallback(c));
      bool control = c < 0x20 || c == 0x7F;
      cp437[c] = control ? ascii[c] : std::string(1, static_cast<char>(c));
    }
    // Closer CP437 stand-ins for the few control glyphs the screens use.
    cp437[0x07].assign(1, '\xF9');  // bullet
    cp437[0x08].assign(1, '\xFE');  // inverse bullet (scroll thumb)
    cp437[0x0A].assign(1, '\xFE');
    cp437[0x16].assign(1, '\xDC');
  }
};

const Tables& GlyphTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

char AsciiFallback(unsigned char c) {
  if (c < 0x20) return kLow[c];
  if (c == 0x7F) return '^';
  if (c >= 0x80) return kHigh[c - 0x80];
  return static_cast<char>(c);
}

std::optional<Charset> CharsetSwitch(std::string_view arg) {
  std::string a = Lower(arg);
  if (a == "--cp437") return Charset::kCp437;
  if (a == "--utf8" || a == "--utf-8") return Charset::kUtf8;
  if (a == "--ascii") return Charset::kAscii;
  return std::nullopt;
}

LocaleInfo CurrentLocale() {
  LocaleInfo info;
  auto env = [](const char* n) {
    const char* v = std::getenv(n);
    return std::string(v ? v : "");
  };
  info.lc_all = env("LC_ALL");
  info.lc_ctype = env("LC_CTYPE");
  info.lang = env("LANG");
  if (const char* cs = nl_langinfo(CODESET)) info.codeset = cs;
  return info;
}

Charset ChooseCharset(std::optional<Charset> forced, bool remote, const LocaleInfo& locale) {
  if (forced) return *forced;
  if (remote) return Charset::kCp437;
  if (NamesUtf8(locale.codeset)) return Charset::kUtf8;
  // The first of LC_ALL, LC_CTYPE, LANG that is set decides, as the C
  // library would.
  for (const std::string* v : {&locale.lc_all, &locale.lc_ctype, &locale.lang}) {
    if (!v->empty()) return NamesUtf8(*v) ? Charset::kUtf8 : Charset::kAscii;
  }
  return Charset::kAscii;
}

bool MonochromeDisplay(bool mono_word, const char* no_color) {
  return mono_word || (no_color != nullptr && *no_color != '\0');
}

std::string_view GlyphBytes(unsigned char c, Charset charset) {
  const Tables& t = GlyphTables();
  switch (charset) {
    case Charset::kUtf8:
      return t.utf8[c];
    case Charset::kCp437:
      return t.cp437[c];
    case Charset::kAscii:
      return t.ascii[c];
  }
  return t.ascii[c];
}

}  // namespace video
