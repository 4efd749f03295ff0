/*
 * Checks the conversions between C++ numbers and the byte strings of DOS records: little-endian
 * integers, packed file dates and times, and Microsoft Binary Format floats of four and eight
 * bytes. Many expected bytes are spelled out by hand, so a mistake made alike in packing and
 * unpacking still shows; round trips come on top of that. Bad input is reported as a DOS error
 * whose number ErrorOf hands back: 5 for a string of the wrong size, 6 for a value the format
 * cannot hold.
 */
#include "dos/binary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dos/test_util.h"

namespace {

using dos_test::ErrorOf;

// Takes ints because a value such as 0xFF in braces would be a narrowing error for a signed char.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

TEST(DosBinary, LittleEndianIntegers) {
  std::string rec = Bytes({0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12});
  EXPECT_EQ(dos::GetU16(rec, 0), 0x1234);
  EXPECT_EQ(dos::GetI16(rec, 2), -1);
  EXPECT_EQ(dos::GetU16(rec, 2), 0xFFFF);
  EXPECT_EQ(dos::GetU32(rec, 4), 0x12345678u);
  EXPECT_EQ(dos::GetI32(rec, 0), static_cast<std::int32_t>(0xFFFF1234u));
  // The record has 8 bytes, so two bytes from offset 7 would need a ninth: an error, not a read
  // past the end.
  EXPECT_EQ(ErrorOf([&] { dos::GetU16(rec, 7); }), 5);
  EXPECT_EQ(ErrorOf([&] { dos::GetU32(rec, 100); }), 5);

  std::string out(4, '\0');
  dos::PutU16(out, 1, 0xABCD);
  EXPECT_EQ(out, Bytes({0, 0xCD, 0xAB, 0}));
  // Four bytes from offset 2 need a length of 6, so the string grows from 4 and the old 0xAB at
  // offset 2 is overwritten.
  dos::PutU32(out, 2, 0x01020304);  // grows the record
  EXPECT_EQ(out, Bytes({0, 0xCD, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(dos::U16Bytes(0x0102), Bytes({2, 1}));
  EXPECT_EQ(dos::U32Bytes(0xDEADBEEF), Bytes({0xEF, 0xBE, 0xAD, 0xDE}));
}

TEST(DosBinary, PackedDateAndTime) {
  struct Case {
    dos::DosDateTime t;
    std::uint16_t date, time;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
      {{1995, 3, 15, 13, 45, 30},
       static_cast<std::uint16_t>((15 << 9) | (3 << 5) | 15),
       static_cast<std::uint16_t>((13 << 11) | (45 << 5) | 15)},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9F, 0xBF7D},
  };
  // A date word is (year - 1980) << 9 | month << 5 | day, so 2107 is the last year that fits in
  // its seven bits. The cases use even seconds, as the time word stores them halved and an odd one
  // would not come back.
  for (const auto& c : cases) {
    EXPECT_EQ(dos::PackDosDate(c.t), c.date) << c.t.year;
    EXPECT_EQ(dos::PackDosTime(c.t), c.time) << c.t.year;
    dos::DosDateTime u = dos::UnpackDosDateTime(c.date, c.time);
    EXPECT_EQ(u.year, c.t.year);
    EXPECT_EQ(u.month, c.t.month);
    EXPECT_EQ(u.day, c.t.day);
    EXPECT_EQ(u.hour, c.t.hour);
    EXPECT_EQ(u.minute, c.t.minute);
    EXPECT_EQ(u.second, c.t.second);
  }
  EXPECT_EQ(dos::PackDosTime({1990, 1, 1, 0, 0, 59}) & 0x1F, 29);  // two-second steps
}

TEST(Mbf, SingleKnownValues) {
  struct Case {
    double v;
    std::string bytes;
  } cases[] = {
      {0.0, Bytes({0, 0, 0, 0})},
      {1.0, Bytes({0, 0, 0x00, 0x81})},
      {-1.0, Bytes({0, 0, 0x80, 0x81})},
      {0.5, Bytes({0, 0, 0x00, 0x80})},
      {2.0, Bytes({0, 0, 0x00, 0x82})},
      {10.0, Bytes({0, 0, 0x20, 0x84})},
      {1234567.0, Bytes({0x38, 0xB4, 0x16, 0x95})},
      {0.1, Bytes({0xCD, 0xCC, 0x4C, 0x7D})},
  };
  // The last byte is the exponent plus 0x80 for a mantissa from 0.5 up to 1, whose leading 1 bit
  // gives its place to the sign. 10 is 0.625 * 2^4: exponent 0x84, top mantissa byte 0xA0, stored
  // as 0x20.
  for (const auto& c : cases) {
    EXPECT_EQ(dos::DoubleToMbfSingle(c.v), c.bytes) << c.v;
    EXPECT_FLOAT_EQ(static_cast<float>(dos::MbfSingleToDouble(c.bytes)), static_cast<float>(c.v))
        << c.v;
  }
  // Exponent 0 is zero whatever the mantissa holds.
  EXPECT_EQ(dos::MbfSingleToDouble(Bytes({0xFF, 0xFF, 0xFF, 0})), 0.0);
  EXPECT_EQ(ErrorOf([] { dos::MbfSingleToDouble("abc"); }), 5);
}

TEST(Mbf, DoubleKnownValues) {
  struct Case {
    double v;
    std::string bytes;
  } cases[] = {
      {0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0})},
      {1.0, Bytes({0, 0, 0, 0, 0, 0, 0x00, 0x81})},
      {-1.0, Bytes({0, 0, 0, 0, 0, 0, 0x80, 0x81})},
      {0.5, Bytes({0, 0, 0, 0, 0, 0, 0x00, 0x80})},
      {1234567.0, Bytes({0, 0, 0, 0, 0x38, 0xB4, 0x16, 0x95})},
      {-3.25, Bytes({0, 0, 0, 0, 0, 0, 0xD0, 0x82})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::DoubleToMbfDouble(c.v), c.bytes) << c.v;
    // Compared exactly: the 56-bit mantissa has room for the 53 bits of a C++ double.
    EXPECT_EQ(dos::MbfDoubleToDouble(c.bytes), c.v) << c.v;
  }
  EXPECT_EQ(ErrorOf([] { dos::MbfDoubleToDouble("1234567"); }), 5);
}

TEST(Mbf, RangeLimits) {
  // Largest and smallest MBF magnitudes: 2^127 * (1 - eps) and 2^-128.
  double large = 1.7e38, tiny = std::ldexp(1.0, -128);
  // 1.7e38 lies just under 2^127, so it takes the highest exponent byte.
  EXPECT_EQ(static_cast<unsigned char>(dos::DoubleToMbfDouble(large)[7]), 0xFF);
  EXPECT_DOUBLE_EQ(dos::MbfDoubleToDouble(dos::DoubleToMbfDouble(large)), large);
  EXPECT_EQ(dos::DoubleToMbfDouble(tiny), Bytes({0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(dos::MbfDoubleToDouble(dos::DoubleToMbfDouble(tiny)), tiny);
  // Too small becomes zero without an error, while too large, NaN and infinity raise error 6.
  EXPECT_EQ(dos::DoubleToMbfSingle(std::ldexp(1.0, -140)), Bytes({0, 0, 0, 0}));  // underflow
  EXPECT_EQ(ErrorOf([] { dos::DoubleToMbfDouble(1e39); }), 6);
  EXPECT_EQ(ErrorOf([] { dos::DoubleToMbfSingle(-1e300); }), 6);
  EXPECT_EQ(ErrorOf([] { dos::DoubleToMbfSingle(NAN); }), 6);
  EXPECT_EQ(ErrorOf([] { dos::DoubleToMbfDouble(INFINITY); }), 6);
  // Rounding up to the next power of two moves the exponent.
  EXPECT_EQ(dos::DoubleToMbfSingle(std::nextafter(2.0, 0.0)), Bytes({0, 0, 0, 0x82}));
}

TEST(Mbf, RoundTrip) {
  for (double v : {3.14159265358979, -2.5e-20, 6.02214076e23, 123456789.125, -0.001, 1e-38}) {
    EXPECT_EQ(dos::MbfDoubleToDouble(dos::DoubleToMbfDouble(v)), v) << v;
    double single = dos::MbfSingleToDouble(dos::DoubleToMbfSingle(v));
    // A 24-bit mantissa rounds by at most 2^-24 of the value, about 5.96e-8.
    EXPECT_NEAR(single, v, std::fabs(v) * 6e-8) << v;
  }
}

}  // namespace
