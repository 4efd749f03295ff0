/*
 * Checks the conversion between UTF-8 and code page 437, both for literals at compile time and for
 * strings at run time.
 */
#include "dos/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, LiteralConvertsAtCompileTime) {
  constexpr auto lit = "« FILE INFO »"_cp;
  // One byte for each character, though « and » take two each in UTF-8.
  static_assert(lit.size == 13);
  std::string s = lit;
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xAE);
  EXPECT_EQ(static_cast<unsigned char>(s[12]), 0xAF);
  std::string z = "≡ ZΩLT v"_cp;
  EXPECT_EQ(z, std::string("\xF0 Z\xEALT v"));
  std::string boxes = "╔═╗║╚╝■√☺⌂"_cp;
  EXPECT_EQ(boxes, std::string("\xC9\xCD\xBB\xBA\xC8\xBC\xFE\xFB\x01\x7F"));
}

TEST(Cp437, RoundTripsEveryByte) {
  std::string all;
  // Byte 0 is left out: its glyph is a blank, the same as that of 0x20.
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  std::string utf8 = dos::Cp437ToUtf8(all);
  std::string back = dos::Utf8ToCp437(utf8);
  // CR, LF and tab stay control characters in both directions.
  EXPECT_EQ(back, all);
}

TEST(Cp437, GraphicGlyphsOfControlBytes) {
  EXPECT_EQ(dos::Cp437CharToUtf8(0x01), "☺");
  EXPECT_EQ(dos::Cp437CharToUtf8(0x7F), "⌂");
  EXPECT_EQ(dos::Cp437CharToUtf8(0x00), " ");
  EXPECT_EQ(dos::Cp437CharToUtf8(0xDB), "█");
  // A character the code page lacks turns into a question mark.
  EXPECT_EQ(dos::Utf8ToCp437("日"), "?");
}

}  // namespace
