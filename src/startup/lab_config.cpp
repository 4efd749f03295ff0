/*
 * Reads the two lab files as plain text and derives a few typed values from the numbered lines.
 */
#include "startup/lab_config.h"

#include <cmath>

#include "dos/val.h"
#include "dos/cp437.h"
#include "dos/error.h"
#include "dos/files.h"
#include "screen/format.h"

namespace startup {

// Lines are stored as they arrive, so after a false return the array may already hold the start of
// a short file.
bool ReadLabConfig(const dos::Fs& fs, LabConfigLines& lines) {
  try {
    dos::TextReader in(fs, "VEVOREV.CFG");
    for (int i = 1; i <= kLabConfigLines; ++i)
      lines[static_cast<std::size_t>(i)] = in.ReadLineOrThrow();
    return true;
  } catch (const dos::Error&) {
    return false;
  }
}

std::string AllStepsOn() {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "√"_cp.str();
  return s;
}

std::string ReadLabOptions(const dos::Fs& fs) {
  try {
    dos::TextReader in(fs, "VEVOREV.OPT");
    return in.ReadLineOrThrow();
  } catch (const dos::Error&) {
    return AllStepsOn();
  }
}

double LabNumber(std::string_view t) {
  // A number too large for a double reads as none.
  const double v = dos::Val(t);
  return std::isfinite(v) ? v : 0;
}

namespace {
// CINT with its overflow error.
std::int16_t ToInt16(double v) {
  // Rounding comes before the range test: 32767.4 passes as 32767, while 32767.5 rounds to 32768
  // and throws.
  v = std::nearbyint(v);
  if (v < -32768 || v > 32767) throw dos::Error(dos::kOverflow, "Vevorev.cfg value");
  return static_cast<std::int16_t>(v);
}
}  // namespace

LabDerived DeriveFromLabConfig(LabConfigLines& lines) {
  LabDerived d;
  d.DateFormat = ToInt16(LabNumber(lines[24]));
  if (LabNumber(lines[34]) < 1) lines[34] = "20";
  d.MaxDescLines = ToInt16(LabNumber(lines[34]));
  d.BlankAfterMultiLine = lines[22] == "Y";
  return d;
}

}  // namespace startup
