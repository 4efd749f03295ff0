/*
 * Checks date arithmetic and date display formats, text case conversion, and the reading of
 * picture sizes from GIF and JPEG headers. The date and case tests compare converted strings with
 * fixed results, and the date formats are also converted back to show that nothing is lost. The
 * picture tests build small headers in memory with two helpers and pass them to the parser,
 * reusing one result object so that values left from an earlier call become visible.
 */
#include "screen/dates.h"

#include <gtest/gtest.h>

#include "dos/clock.h"
#include "screen/picture_info.h"
#include "screen/text_case.h"

namespace screen {
namespace {

// A day number is year * 365 plus the days before the month plus the day. February counts 28 days,
// so 02-29-96 (31 + 29) and 03-01-96 (59 + 1) fall on the same number. The numbers serve for
// ordering, not for exact spans across leap years.
TEST(DateToDays, CountsYearsMonthsAndDaysWithoutLeapDays) {
  EXPECT_EQ(DateToDays("03-01-95"), 95 * 365 + 59 + 1);
  EXPECT_EQ(DateToDays("03-01-95"), 34735);
  EXPECT_EQ(DateToDays("03-01-05"), 38385);  // below 70 is the next century
  EXPECT_EQ(DateToDays("02-29-96"), DateToDays("03-01-96"));
  EXPECT_EQ(DateToDays("12-31-69"), 169 * 365 + 334 + 31);
  EXPECT_EQ(DateToDays("01-01-70"), 70 * 365 + 0 + 1);
  EXPECT_LT(DateToDays("12-31-99"), DateToDays("01-01-00"));
}

TEST(DateToDays, MarkersAndShortTexts) {
  // 36500 is also the number of 12-31-99: 99 * 365 + 365.
  EXPECT_EQ(DateToDays("OFF-LINE"), 36500);
  EXPECT_EQ(DateToDays("1-01-95"), 0);  // 7 characters
  EXPECT_EQ(DateToDays(""), 0);
  EXPECT_EQ(DateToDays("13-05-95"), 95 * 365 + 5);  // no such month: no month days
}

// The second argument gives the direction: 1 turns the stored month-day-year into the display
// form, 0 turns it back. 01-02-03 has three different parts, so a swap of any two would show.
TEST(DateConvertFormat, DisplayAndBackForEachCountry) {
  struct {
    int format;
    const char* stored;
    const char* shown;
  } cases[] = {{0, "12-31-95", "12-31-95"},
               {1, "12-31-95", "31-12-95"},
               {2, "12-31-95", "95-12-31"},
               {2, "01-02-03", "03-01-02"}};
  for (const auto& c : cases) {
    std::string d = c.stored;
    ConvertDateFormat(d, 1, c.format);
    EXPECT_EQ(d, c.shown) << c.format;
    ConvertDateFormat(d, 0, c.format);
    EXPECT_EQ(d, c.stored) << c.format;
  }
}

TEST(DateConvertFormat, LongDatesMarkersAndOddLengths) {
  std::string d = "12-31-1995";
  ConvertDateFormat(d, 1, 0);
  EXPECT_EQ(d, "12-31-95");
  d = "12-31-1995";
  ConvertDateFormat(d, 1, 2);
  EXPECT_EQ(d, "95-12-31");
  d = "OFF-LINE";
  ConvertDateFormat(d, 1, 2);
  EXPECT_EQ(d, "OFF-LINE");
  d = "1-31-95";
  ConvertDateFormat(d, 1, 2);
  EXPECT_EQ(d, "1-31-95");
}

TEST(DateToday, SystemDateCutToTwoDigitYear) {
  dos::VirtualClock clock;
  clock.SetLocal(dos::DateTime{2003, 7, 4, 10, 30, 0, 0});
  EXPECT_EQ(TodayShort(clock), "07-04-03");
}

// Flag 1 shields colour codes from the case change; with 0 their letters are folded like other
// text. Bytes above ASCII keep their value, and an unknown mode such as 9 changes nothing.
TEST(DateConvertCase, ProperLowerUpper) {
  struct {
    const char* in;
    int flag;
    int mode;
    const char* out;
  } cases[] = {
      {"the quick-brown fox.txt", 0, 1, "The Quick-Brown Fox.Txt"},
      {"mcdonald's farm", 0, 1, "McDonald's Farm"},
      {"OLD MCDONALD", 0, 1, "Old McDonald"},
      {"a", 0, 1, "a"},
      {"@X0Fhello world", 1, 1, "@X0Fhello world"},
      {"@X0Fhello world", 0, 1, "@x0fhello World"},
      {"MiXeD \x84", 0, 2, "mixed \x84"},
      {"@X0FChess v3.0@X07 - Play", 1, 2, "@X0Fchess v3.0@X07 - play"},
      {"@X0FChess", 0, 2, "@x0fchess"},
      {"@X0fchess @X", 1, 3, "@X0fCHESS @X"},
      {"mixed \x84", 0, 3, "MIXED \x84"},
      {"keep", 0, 9, "keep"},
  };
  for (const auto& c : cases) {
    std::string t = c.in;
    ConvertCase(t, c.flag, c.mode);
    EXPECT_EQ(t, c.out) << c.in << " mode " << c.mode;
  }
}

// Builds the 13 bytes up to the end of the screen descriptor, sizes low byte first: 640 is stored
// as 80 02 hex. The low three bits n of the packed byte give 2^(n+1) colours, so 0xF7 means 256
// and 0x83 means 16.
std::string Gif(int w, int h, int packed) {
  std::string s = "GIF89a";
  s += static_cast<char>(w & 255);
  s += static_cast<char>(w >> 8);
  s += static_cast<char>(h & 255);
  s += static_cast<char>(h >> 8);
  s += static_cast<char>(packed);
  s += '\0';  // background colour index
  s += '\0';
  return s;
}

// The lengths are passed to std::string because the segments contain zero bytes, which would end a
// plain literal. A table segment stands before the frame, so the parser has to get past it to find
// the size. The frame stores height before width, high byte first, the reverse of the GIF order.
std::string Jpeg(int w, int h, bool with_frame) {
  std::string s =
      std::string("\xFF\xD8\xFF\xE0\x00\x10", 6) + "JFIF" + std::string("\x00\x01\x02", 3);
  s += std::string("\x01\x00\x48\x00\x48\x00\x00", 7);
  s += std::string("\xFF\xDB\x00\x04\x00\x00", 6);
  if (with_frame) {
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 255);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 255);
    s += std::string("\x03\x01\x22\x00", 4);
  }
  return s;
}

TEST(DatePictureInfo, GifHeader) {
  PictureData d;
  PictureInfo(Gif(640, 480, 0xF7), d);
  EXPECT_EQ(d.width, "640");
  EXPECT_EQ(d.height, "480");
  EXPECT_EQ(d.colours, "256");
  EXPECT_EQ(d.tag, "[640x480x256]");
  EXPECT_EQ(d.version, "GIF v.89a");
  PictureInfo(Gif(320, 200, 0x83), d);
  EXPECT_EQ(d.colours, "16");
  PictureInfo(Gif(1, 1, 0), d);
  EXPECT_EQ(d.colours, "2");
  EXPECT_EQ(d.tag, "[1x1x2]");
}

TEST(DatePictureInfo, JpegHeader) {
  PictureData d;
  PictureInfo(Jpeg(1024, 768, true), d);
  EXPECT_EQ(d.width, "1024");
  EXPECT_EQ(d.height, "768");
  EXPECT_EQ(d.colours, "16m");
  EXPECT_EQ(d.tag, "[1024x768]");
  EXPECT_EQ(d.version, "JPEG v1.2");
}

// Size and colours are reset to "0" on each call, but the tag changes only when a size was found
// and the version only when the format was recognised. A caller reusing the object can therefore
// still hold an old tag.
TEST(DatePictureInfo, JpegWithoutFrameAndUnknownData) {
  PictureData d;
  d.tag = "old";
  d.version = "old";
  PictureInfo(Jpeg(1, 1, false), d);
  EXPECT_EQ(d.width, "0");
  EXPECT_EQ(d.colours, "0");
  EXPECT_EQ(d.tag, "old");
  EXPECT_EQ(d.version, "JPEG v1.2");
  d.width = "9";
  d.version = "old";
  PictureInfo("PK\x03\x04", d);
  EXPECT_EQ(d.width, "0");
  EXPECT_EQ(d.tag, "old");
  EXPECT_EQ(d.version, "old");
  PictureInfo("GIF8", d);  // cut short: missing bytes count as 0
  EXPECT_EQ(d.width, "0");
  EXPECT_EQ(d.version, "GIF v.8");
}

}  // namespace
}  // namespace screen
