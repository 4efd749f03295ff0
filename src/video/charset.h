// Which character set the terminal gets, and how one CP437 cell is sent in
// each of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "video/console.h"

namespace video {

// "--cp437", "--utf8" or "--ascii" (case-insensitive); nullopt otherwise.
std::optional<Charset> CharsetSwitch(std::string_view arg);

// The environment that decides the character set.
struct LocaleInfo {
  std::string codeset;  // nl_langinfo(CODESET) of the program's locale
  std::string lc_all, lc_ctype, lang;
};
LocaleInfo CurrentLocale();  // reads the environment and the C library

// A switch wins; a remote line gets raw CP437; otherwise UTF-8 when the
// codeset or the first set of LC_ALL, LC_CTYPE, LANG names UTF-8, else
// ASCII stand-ins.
Charset ChooseCharset(std::optional<Charset> forced, bool remote, const LocaleInfo& locale);

// MONO on the command line or a non-empty NO_COLOR: monochrome display.
bool MonochromeDisplay(bool mono_word, const char* no_color);

// The bytes that show CP437 byte c in the charset. Raw CP437 never sends
// a control code: 0x00-0x1F and 0x7F get printable stand-ins.
std::string_view GlyphBytes(unsigned char c, Charset charset);

// Plain ASCII stand-in of a CP437 byte (box lines as + - |, blocks as #,
// accented letters as their base letter).
char AsciiFallback(unsigned char c);

}  // namespace video
