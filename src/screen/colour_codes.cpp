/*
 * Turns colour codes inside a text into screen colours, or takes them out. Printing walks from
 * code to code, sets the colours each one names, fills the rest of the line in the last colours
 * and then strips the codes from the caller's text. Pipe codes are not recognised there, so they
 * must be converted to the "@X" form beforehand.
 */
#include "screen/colour_codes.h"

#include "dos/val.h"
#include "screen/format.h"
#include "video/video.h"

namespace screen {

void ColourCodeColours(std::string_view code, int& background, int& foreground) {
  static constexpr std::string_view kDigits = "123456789ABCDEF";
  background = code.size() > 2 ? static_cast<int>(dos::Val(code.substr(2, 1))) : 0;
  foreground = 0;
  if (code.size() > 3) {
    auto at = kDigits.find(code[3]);
    foreground = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  }
}

void PrintColourCoded(video::Video& video, int& start, std::string& text, int limit) {
  if (start < 1) start = 1;
  std::size_t p = static_cast<std::size_t>(start) - 1;
  bool any = false;
  while (true) {
    auto at = p <= text.size() ? text.find("@X", p) : std::string::npos;
    if (at == std::string::npos) break;
    any = true;
    video.PrintNoNewline(std::string_view(text).substr(p, at - p));
    int bg = 0, fg = 0;
    ColourCodeColours(std::string_view(text).substr(at, 4), bg, fg);
    video.Colour(fg, bg);
    // A code cut short by the end of the text leaves p past the end: "AB@X" has its code at 2, so
    // p becomes 6 with a size of 4. The bounds tests on p here and below allow for that.
    p = at + 4;
  }
  start = static_cast<int>(p) + 1;
  if (!any) return;
  // The rest goes through a field that ends at column limit + 1; a field
  // of negative width is an invalid call and ends this text's output.
  int width = limit - video.CursorColumn() + 2;
  // With limit 79 and the cursor at column 11 the width is 70, which fills columns 11 to 80; a
  // longer rest is cut to that.
  if (width >= 0) {
    std::string rest = p < text.size() ? text.substr(p) : std::string();
    rest.resize(static_cast<std::size_t>(width), ' ');
    video.PrintNoNewline(rest);
  }
  StripColourCodes(text);
}

void StripColourCodes(std::string& text) {
  std::size_t c = text.find('@');
  while (c != std::string::npos) {
    // 1-based position c + 1 must satisfy 0 < pos < length - 2.
    std::size_t pos = c + 1;
    // The length test also keeps text[c + 3] inside the text.
    if (pos + 2 < text.size() && (text[c + 1] == 'X' || text[c + 3] == '@')) {
      text.erase(c, 4);
      // The text after the code has moved down to c, so searching from c finds a code that
      // followed directly.
      c = text.find('@', c);
    } else {
      c = text.find('@', c + 1);
    }
  }
}

void ConvertPipeCodes(std::string& text, std::string_view mode) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::size_t p = 0;
  while (true) {
    p = text.find('|', p);
    if (p == std::string::npos || p + 2 >= text.size()) return;
    double n = dos::Val(std::string_view(text).substr(p + 1, 2));
    if (n >= 1 && n <= 15 && n == static_cast<int>(n)) {
      // "|14" becomes "@X0E": background 0, foreground digit E.
      std::string code =
          mode == "C" ? std::string() : "@X0" + std::string(1, kHex[static_cast<std::size_t>(n)]);
      text.replace(p, 3, code);
    } else {
      ++p;
    }
  }
}

}  // namespace screen
