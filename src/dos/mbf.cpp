// Microsoft Binary Format reals (MKS$/CVS, MKD$/CVD).
//
//   single: m0 m1 s|m2 exp        double: m0 .. m5 s|m6 exp
// The value is 1.m * 2^(exp - 129); the top bit of the byte before the
// exponent is the sign; exponent 0 is the number 0 whatever the rest says.
#include <cmath>
#include <cstdint>

#include "dos/binary.h"
#include "dos/error.h"

namespace dos {

namespace {

// n mantissa bytes (3 or 7) and the exponent byte.
double FromMbf(std::string_view b, std::size_t n) {
  if (b.size() < n + 1) throw Error(kIllegalFunctionCall, "MBF value too short");
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(b[i]));
  };
  std::uint64_t exp = byte(n);
  if (exp == 0) return 0.0;
  bool negative = (byte(n - 1) & 0x80) != 0;
  std::uint64_t mant = byte(n - 1) | 0x80;  // hidden leading bit
  for (std::size_t i = n - 1; i-- > 0;) mant = (mant << 8) | byte(i);
  int bits = static_cast<int>(8 * n);
  // mant / 2^bits is 0.1m..., so the value is that times 2^(exp - 128).
  double v = std::ldexp(static_cast<double>(mant), static_cast<int>(exp) - 128 - bits);
  return negative ? -v : v;
}

std::string ToMbf(double v, std::size_t n) {
  if (!std::isfinite(v)) throw Error(kOverflow, "not a number");
  std::string out(n + 1, '\0');
  if (v == 0.0) return out;
  bool negative = v < 0;
  int e = 0;
  double f = std::frexp(std::fabs(v), &e);  // f in [0.5, 1)
  int bits = static_cast<int>(8 * n);
  double scaled = std::nearbyint(std::ldexp(f, bits));  // round to nearest, ties to even
  auto mant = static_cast<std::uint64_t>(scaled);
  if (mant >> bits) {  // rounding carried into a new bit
    mant >>= 1;
    ++e;
  }
  int exp = e + 128;
  if (exp > 255) throw Error(kOverflow, "value out of MBF range");
  if (exp < 1) return out;  // too small: 0, as the classic run time gives
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>((mant >> (8 * i)) & 0xFF);
  out[n - 1] = static_cast<char>((out[n - 1] & 0x7F) | (negative ? 0x80 : 0));
  out[n] = static_cast<char>(exp);
  return out;
}

}  // namespace

double MbfSingleToDouble(std::string_view four_bytes) {
  return FromMbf(four_bytes, 3);
}
std::string DoubleToMbfSingle(double v) {
  return ToMbf(v, 3);
}
double MbfDoubleToDouble(std::string_view eight_bytes) {
  return FromMbf(eight_bytes, 7);
}
std::string DoubleToMbfDouble(double v) {
  return ToMbf(v, 7);
}

}  // namespace dos
