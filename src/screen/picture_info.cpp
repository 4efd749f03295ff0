/*
 * Reads size and colours straight from fixed header positions of a GIF, or from the frame marker
 * of a JPEG. Positions are 1-based and go through ByteAt, so a truncated header yields zeros
 * instead of a read past the end.
 */
#include "screen/picture_info.h"

#include "screen/format.h"

namespace screen {
namespace {

// Byte at a 1-based position, 0 past the end.
int ByteAt(std::string_view h, std::size_t pos1) {
  return pos1 >= 1 && pos1 <= h.size() ? static_cast<unsigned char>(h[pos1 - 1]) : 0;
}

std::string Num(double v) {
  return NumberTextTrimmed(v);
}

}  // namespace

void PictureInfo(std::string_view h, PictureData& data) {
  data.width = "0";
  data.height = "0";
  data.colours = "0";
  if (h.size() >= 10 && h.substr(6, 4) == "JFIF") {
    auto at = h.find("\xFF\xC0");
    if (at != std::string_view::npos) {
      std::size_t p = at + 1;  // 1-based position of the marker
      // JPEG stores the high byte first, height before width: bytes 3 and 32 make 3 * 256 + 32 =
      // 800.
      data.width = Num(ByteAt(h, p + 7) * 256 + ByteAt(h, p + 8));
      data.height = Num(ByteAt(h, p + 5) * 256 + ByteAt(h, p + 6));
      data.tag = "[" + data.width + "x" + data.height + "]";
      data.colours = "16m";
    }
    data.version = "JPEG v" + Num(ByteAt(h, 12)) + "." + Num(ByteAt(h, 13));
    return;
  }
  if (h.substr(0, 3) == "GIF") {
    data.width = Num(ByteAt(h, 7) + ByteAt(h, 8) * 256);
    data.height = Num(ByteAt(h, 9) + ByteAt(h, 10) * 256);
    int packed = ByteAt(h, 11) + ByteAt(h, 12) * 256;
    // The low three bits hold the colour depth less one, so 7 gives 1 << 8 = 256.
    data.colours = packed == 0 ? "2" : Num(1 << (1 + (packed & 7)));
    data.tag = "[" + data.width + "x" + data.height + "x" + data.colours + "]";
    std::string v(h.substr(3, 3));
    data.version = "GIF v." + v;
  }
}

}  // namespace screen
